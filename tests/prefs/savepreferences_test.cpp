/*
 * Tests the saving and loading of preferences against a temporary folder: the fixture points
 * XDG_CONFIG_HOME into it and gives the program an executable in a subfolder, so the user store
 * (kRegistry) and the portable file (kIniFile) both land inside that tree. Each test writes with
 * savePreferences or a raw file, then reads back through loadPreferences, ReadPreferences or
 * chooseStorageMode. Together they check the defaults, the rules applied at load, the order of the
 * header keys, a round trip of every key, portable paths following a moved program folder, and the
 * deletions and mode changes that remove stores. TearDown puts the environment variable back as it
 * was.
 */
#include "prefs/savepreferences.h"

#include "prefs/preferencekeys.h"
#include "shell/userfolders.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::readWholeFile;
using testsupport::writeWholeFile;

// A program folder on a "drive" and the user's configuration in a temporary folder,
// found through XDG_CONFIG_HOME as at run time.
class PreferencesLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both values are kept because qgetenv gives an empty array whether the variable is unset
        // or set empty; only the flag lets TearDown tell the two apart.
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
        // This must be set before any preferencesFile call, since the user path is derived from
        // it, as the next test checks.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        places = placesOf(QStringLiteral("usb/Morvik/morvik"));
    }
    void TearDown() override
    {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // Replaces only the executable of the program's own places and makes its parent folder, not
    // the file; a failed mkpath marks the test failed but still returns the places.
    PreferencesPlaces placesOf(const QString &executable)
    {
        PreferencesPlaces p = PreferencesPlaces::ofThisProgram();
        p.executable = dir.filePath(executable);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(p.executable).absolutePath()));
        return p;
    }
    // The two paths use the same key path and differ only by storage mode.
    QString userPath() const { return preferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places); }
    QString portablePath() const { return preferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, places); }
    // The trailing slash matches the slash-terminated folders that the preferences hold.
    QString folder(const QString &name)
    {
        EXPECT_TRUE(QDir().mkpath(dir.filePath(name)));
        return dir.filePath(name) + u'/';
    }

    QTemporaryDir dir;
    bool hadConfigHome = false;
    QByteArray savedConfigHome;
    PreferencesPlaces places;
};

TEST_F(PreferencesLife, ConfigurationFolderComesFromXdg)
{
    EXPECT_EQ(userPath(), dir.filePath(QStringLiteral("config/Quenlor/Morvik.ini")));
}

TEST_F(PreferencesLife, FirstStartGivesTheDefaults)
{
    // With a 1024x768 screen the default 596x546 window is centred: left (1024-596)/2 = 214, top
    // (768-546)/2 = 111.
    const LoadedPreferences loaded = loadPreferences(places, QSize(1024, 768));
    const Preferences &s = loaded.settings;
    // kNone means no store was found, so every value is a default.
    EXPECT_EQ(loaded.mode, StorageMode::kNone);
    EXPECT_EQ(s.width, 596);
    EXPECT_EQ(s.height, 546);
    EXPECT_EQ(s.left, (1024 - 596) / 2);
    EXPECT_EQ(s.top, (768 - 546) / 2);
    EXPECT_EQ(s.sortIndex, QStringLiteral("alpha"));
    EXPECT_TRUE(s.deinterlace);
    EXPECT_EQ(s.inlayFont.name, QStringLiteral("arial"));
    EXPECT_EQ(s.inlayFont.size, 16);
    EXPECT_EQ(colorToCode(s.inlayFont.color), 0x00FFFFFF);
    EXPECT_FALSE(s.inlayFont.bold || s.inlayFont.italic || s.inlayFont.underline || s.inlayFont.strikeOut);
    EXPECT_EQ(s.whenInlay, 2);
    EXPECT_EQ(inlaySettingsFromPreferences(s), InlaySettings());
    EXPECT_EQ(s.returnCount, 1);
    EXPECT_EQ(s.folderToOpenFiles, getVideoFolder() + u'/');
    EXPECT_EQ(s.folderToOpenAuto, getVideoFolder() + u'/');
    EXPECT_EQ(s.folderWhereToSave, getVideoFolder() + u'/');
    EXPECT_EQ(s.folderForPlaylists, getDocumentsFolder() + u'/');
    EXPECT_EQ(preferredPlaylistFile(s), getDocumentsFolder() + QStringLiteral("/playlist.txt"));
    EXPECT_EQ(s.pelnixFile, QString());
    EXPECT_TRUE(s.saveInSameFolder);
}

TEST_F(PreferencesLife, StoredSizeCentresTheWindowAndReturnBecomesOne)
{
    // Width 800 gives left (1024-800)/2 = 112; the empty Top falls back to centring the 601-high
    // window, (768-601)/2 = 83. Return=0 is raised to 1, and the stored sliders flag of 1 still
    // loads as false.
    ASSERT_TRUE(writeWholeFile(portablePath(),
                               "[\\Software\\Quenlor\\Morvik]\nWidth=800\nHeight=601\nReturn=0\nTop=\nIncrust Sliders Visible=1\n"));
    // With only the portable file present, its mode is reported.
    const LoadedPreferences loaded = loadPreferences(places, QSize(1024, 768));
    EXPECT_EQ(loaded.mode, StorageMode::kIniFile);
    EXPECT_EQ(loaded.settings.left, 112);
    EXPECT_EQ(loaded.settings.top, 83);  // an empty value is no integer: the default
    EXPECT_EQ(loaded.settings.returnCount, 1);
    EXPECT_FALSE(loaded.settings.inlaySlidersVisible);
}

TEST_F(PreferencesLife, MissingDestinationFolderWritesBesideTheSources)
{
    Preferences settings;
    settings.saveInSameFolder = false;
    settings.folderWhereToSave = folder(QStringLiteral("out"));
    ASSERT_TRUE(savePreferences(settings, StorageMode::kRegistry, places));
    // While the destination folder exists, the stored false is kept.
    EXPECT_FALSE(loadPreferences(places).settings.saveInSameFolder);

    ASSERT_TRUE(QDir(settings.folderWhereToSave).removeRecursively());
    // Once the folder is gone, loading turns saveInSameFolder back on but leaves the path as
    // stored.
    const Preferences loaded = loadPreferences(places).settings;
    EXPECT_TRUE(loaded.saveInSameFolder);
    EXPECT_EQ(loaded.folderWhereToSave, settings.folderWhereToSave);
}

TEST_F(PreferencesLife, SavesTheHeaderKeysFirst)
{
    Preferences settings;
    // A fixed time makes the "Last saving" line predictable; hour 15 is written in 12-hour form
    // with pm.
    ASSERT_TRUE(savePreferences(settings, StorageMode::kRegistry, places, encodeDateTime(2024, 7, 8, 15, 4, 5)));
    const ReadPreferences reader(kPreferencesKeyPath, StorageMode::kRegistry, places);
    const QStringList lines = reader.values().lines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(1), QStringLiteral("version=Morvik 7.2.1 en by Quenlor"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Last saving=2024/07/08 03:04:05 pm"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Exename=") + places.executable);
    EXPECT_EQ(lines.at(4), QStringLiteral("Top=") + QString::number(settings.top));
    // savePreferences writes Portable Path and also stores the program folder into the settings it
    // was given.
    EXPECT_EQ(reader.readString(QStringLiteral("Portable Path"), QString()), places.programFolder());
    EXPECT_EQ(settings.portablePath, places.programFolder());
}

TEST_F(PreferencesLife, EveryKeyRoundTrips)
{
    // A value unlike the default for every key of the table.
    Preferences settings;
    // Counting from 1 gives every int and string key a different value, so swapped keys would not
    // round trip.
    int n = 0;
    for (const PreferenceKey &key : preferenceKeys()) {
        ++n;
        std::visit(
            [&](auto member) {
                // Each key's field is a pointer to a member of Preferences, so the visit reaches
                // the matching member whatever its type.
                auto &value = settings.*member;
                using Value = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>)
                    value = !value;
                else if constexpr (std::is_same_v<Value, int32_t>)
                    value = value + 1000 + n;
                else if constexpr (std::is_same_v<Value, QString>)
                    value = QStringLiteral("v%1 = [\u00e9\u00a7\u20ac] ").arg(n);
                else if constexpr (std::is_same_v<Value, double>)
                    value = -1.0 / 3 + n;
                else
                    value = InlayFont{QStringLiteral("DejaVu Serif"), 31, QColor(1, 2, 3), true, true, true, true};
            },
            key.field);
    }
    // The values the start rules would change stay as they are.
    settings.folderToOpenFiles = folder(QStringLiteral("videos"));
    // These folders must exist, because a missing one is changed at load, as the previous test
    // shows.
    settings.folderToOpenAuto = folder(QStringLiteral("auto"));
    settings.folderForPlaylists = folder(QStringLiteral("lists"));
    settings.folderWhereToSave = folder(QStringLiteral("out"));
    // Loading resets these: the sliders flag to false, a returnCount of 0 to 1, and presumably an
    // empty personalText2 to a template unless it was saved empty.
    settings.inlaySlidersVisible = false;
    settings.returnCount = 1;
    settings.personalText2.clear();
    ASSERT_TRUE(savePreferences(settings, StorageMode::kRegistry, places));

    const LoadedPreferences loaded = loadPreferences(places);
    EXPECT_EQ(loaded.mode, StorageMode::kRegistry);
    // Every field has to match after the round trip, including the ones the load rules would
    // otherwise change.
    EXPECT_TRUE(loaded.settings == settings);
    EXPECT_EQ(loaded.settings.personalText2, QString());  // saved empty, not the default template
    EXPECT_EQ(loaded.settings.inlayFont, settings.inlayFont);
    EXPECT_EQ(loaded.settings.timeDifference, settings.timeDifference);
}

TEST_F(PreferencesLife, UserPreferencesOfAnotherCopyAreIgnored)
{
    Preferences settings;
    settings.volume = 1234;
    ASSERT_TRUE(savePreferences(settings, StorageMode::kRegistry, places));
    EXPECT_EQ(chooseStorageMode(places), StorageMode::kRegistry);

    PreferencesPlaces sameInOtherCase = places;
    // The same path in upper case still finds the user store, so the executable is compared
    // without regard to case.
    sameInOtherCase.executable = places.executable.toUpper();
    EXPECT_EQ(chooseStorageMode(sameInOtherCase), StorageMode::kRegistry);

    // A copy at another path sees no store and gets the default volume of 5000.
    const LoadedPreferences other = loadPreferences(placesOf(QStringLiteral("elsewhere/morvik")));
    EXPECT_EQ(other.mode, StorageMode::kNone);
    EXPECT_EQ(other.settings.volume, 5000);
}

TEST_F(PreferencesLife, PortablePathsFollowTheProgramFolder)
{
    // Both calls make their program folders, so the rename below has a destination.
    const PreferencesPlaces before = placesOf(QStringLiteral("E/Morvik/morvik"));
    const PreferencesPlaces after = placesOf(QStringLiteral("F/Morvik/morvik"));
    Preferences settings;
    settings.folderToOpenFiles = before.programFolder() + QStringLiteral("videos/");
    settings.fileF3 = before.programFolder() + QStringLiteral("tools/player");
    settings.folderForPlaylists = dir.filePath(QStringLiteral("elsewhere/"));
    ASSERT_TRUE(savePreferences(settings, StorageMode::kIniFile, before));
    // Moving the portable file stands for the program moving to another drive.
    ASSERT_TRUE(QDir().rename(preferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, before),
                              preferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, after)));

    const LoadedPreferences loaded = loadPreferences(after);
    EXPECT_EQ(loaded.mode, StorageMode::kIniFile);
    // Paths under the old program folder are rebased onto the new one; the playlist folder
    // elsewhere is left as it was.
    EXPECT_EQ(loaded.settings.folderToOpenFiles, after.programFolder() + QStringLiteral("videos/"));
    EXPECT_EQ(loaded.settings.fileF3, after.programFolder() + QStringLiteral("tools/player"));
    EXPECT_EQ(loaded.settings.folderForPlaylists, dir.filePath(QStringLiteral("elsewhere/")));
}

TEST_F(PreferencesLife, DeletingAsksThenRemovesBothStores)
{
    // deletePreferences asks through this callback and deletes only on true.
    const auto no = [](const QString &) { return false; };
    QString asked;
    const auto yes = [&](const QString &question) {
        asked = question;
        return true;
    };
    Preferences settings;
    ASSERT_TRUE(savePreferences(settings, StorageMode::kRegistry, places));
    ASSERT_TRUE(savePreferences(settings, StorageMode::kIniFile, places));

    EXPECT_EQ(deletePreferences(no, places), Deletion::kDeclined);
    EXPECT_TRUE(QFileInfo::exists(userPath()));

    EXPECT_EQ(deletePreferences(yes, places), Deletion::kDeleted);
    EXPECT_EQ(asked, QStringLiteral("Do you really want to delete the Preferences of Morvik"));
    EXPECT_FALSE(QFileInfo::exists(userPath()));
    EXPECT_FALSE(QFileInfo::exists(portablePath()));
    // Removing the user store also removes its now empty parent folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("config/Quenlor"))));

    // With both stores gone, a further call reports nothing found.
    EXPECT_EQ(deletePreferences(yes, places), Deletion::kNotFound);
    EXPECT_EQ(deletionMessage(Deletion::kDeleted), QStringLiteral("The preferences of Morvik have been deleted."));
    EXPECT_EQ(deletionMessage(Deletion::kNotFound),
              QStringLiteral("The preferences of Morvik were not found on your system."));
}

TEST_F(PreferencesLife, ChangingTheModeRemovesTheOtherStores)
{
    Preferences settings;
    settings.folderToOpenFiles = places.programFolder() + QStringLiteral("videos/");
    settings.folderForPlaylists = folder(QStringLiteral("lists"));
    ASSERT_TRUE(savePreferences(settings, StorageMode::kRegistry, places));

    StorageMode mode = StorageMode::kRegistry;
    // Switching to portable deletes the user store, turns saving the list on and sendTo off, and
    // moves folders: the one already under the program folder stays, while the others, including
    // the defaults, become the program folder.
    const StorageModeEffects portable = setStorageMode(mode, StorageMode::kIniFile, settings, places);
    EXPECT_EQ(mode, StorageMode::kIniFile);
    EXPECT_FALSE(QFileInfo::exists(userPath()));
    EXPECT_TRUE(portable.saveListEnabled && settings.saveListWhenQuit);
    EXPECT_FALSE(portable.sendToEnabled || settings.sendTo);
    EXPECT_TRUE(portable.preferenceButtonsEnabled);
    EXPECT_TRUE(portable.foldersMoved);
    EXPECT_EQ(settings.folderToOpenFiles, places.programFolder() + QStringLiteral("videos/"));
    EXPECT_EQ(settings.folderForPlaylists, places.programFolder());
    EXPECT_EQ(settings.folderWhereToSave, places.programFolder());
    EXPECT_EQ(settings.folderToOpenAuto, places.programFolder());

    ASSERT_TRUE(savePreferences(settings, mode, places));
    ASSERT_TRUE(QFileInfo::exists(portablePath()));
    // Leaving portable mode for kNone deletes the portable file, and every effect is off.
    const StorageModeEffects none = setStorageMode(mode, StorageMode::kNone, settings, places);
    EXPECT_FALSE(QFileInfo::exists(portablePath()));
    EXPECT_FALSE(none.saveListEnabled || none.sendToEnabled || none.preferenceButtonsEnabled || none.foldersMoved);
    // Saving in kNone succeeds but writes neither store.
    EXPECT_TRUE(savePreferences(settings, mode, places));
    EXPECT_FALSE(QFileInfo::exists(portablePath()) || QFileInfo::exists(userPath()));

    // Index 0 gives a mode that turns sendTo back on in both the effects and the settings.
    const StorageModeEffects normal = setStorageMode(mode, storageModeFromIndex(0), settings, places);
    EXPECT_TRUE(normal.sendToEnabled && settings.sendTo);
}

}  // namespace
