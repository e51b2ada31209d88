/*
 * Loads, saves, deletes and switches the store of the program's preferences. At start,
 * loadPreferences asks chooseStorageMode which store to read, reads every key, moves the portable
 * paths to the current program folder when the ini file is used, and then applies the start rules.
 * savePreferences writes the Exename, version and Last saving keys before the preference keys. The
 * Exename it writes is what chooseStorageMode later compares with the executable. setStorageMode
 * and deletePreferences both remove stores through deletePreferencesFile. The member-pointer
 * tables let one loop treat several Preferences folder fields alike.
 */
#include "prefs/savepreferences.h"

#include "base/datetimeformat.h"
#include "base/localtime.h"
#include "base/paths.h"
#include "base/textformat.h"
#include "prefs/preferencekeys.h"
#include "shell/pathnames.h"
#include "shell/userfolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Written at every save and compared, ignoring letter case, at the next start to decide whether
// the registry store belongs to this executable.
const QString kExenameKey = QStringLiteral("Exename");
const QString kVersionKey = QStringLiteral("version");
const QString kLastSavingKey = QStringLiteral("Last saving");

// The paths that move with the program folder when it runs from a removable drive.
QString Preferences::*const kPortablePaths[] = {
    &Preferences::folderToOpenFiles, &Preferences::folderToOpenAuto, &Preferences::folderWhereToSave,
    &Preferences::folderForPlaylists, &Preferences::fileF3, &Preferences::fileF4,
    &Preferences::pelnixFile,
};

// The folders portable mode keeps inside the program's folder.
QString Preferences::*const kPortableFolders[] = {
    &Preferences::folderToOpenFiles, &Preferences::folderForPlaylists, &Preferences::folderWhereToSave,
    &Preferences::folderToOpenAuto,
};

// The same four folders as kPortableFolders in another order; applyStartRules gives each a
// trailing delimiter.
QString Preferences::*const kFoldersWithDelimiter[] = {
    &Preferences::folderToOpenFiles, &Preferences::folderWhereToSave, &Preferences::folderForPlaylists,
    &Preferences::folderToOpenAuto,
};

}  // namespace

QSize screenSizeForDefaults()
{
    // When there is no application object, or it is not a QGuiApplication (a command-line run), no
    // screen is asked for and the fallback size below is used.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->size() : QSize(1920, 1080);
}

StorageMode chooseStorageMode(const PreferencesPlaces &places)
{
    // The ini file wins whenever it exists, even if the registry also holds preferences.
    if (QFileInfo(preferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, places)).isFile())
        return StorageMode::kIniFile;
    const ReadPreferences registry(kPreferencesKeyPath, StorageMode::kRegistry, places);
    // A registry store without Exename reads as empty, which gives kNone below, so nothing is read
    // from it.
    const QString exename = registry.readString(kExenameKey, QString());
    return !exename.isEmpty() && exename.compare(places.executable, Qt::CaseInsensitive) == 0
               ? StorageMode::kRegistry
               : StorageMode::kNone;
}

LoadedPreferences loadPreferences(const PreferencesPlaces &places, QSize screen)
{
    LoadedPreferences loaded;
    loaded.mode = chooseStorageMode(places);
    const ReadPreferences reader(kPreferencesKeyPath, loaded.mode, places);
    const PreferenceEnvironment environment{screen, getVideoFolder(), getDocumentsFolder()};
    Preferences &settings = loaded.settings;
    // The environment provides the defaults that depend on the machine: the screen size for
    // centring the window, and the video and documents folders.
    settings = readPreferenceKeys(reader.values(), environment);
    // Set after reading, so the next save stores "Return" as 1 whatever was read.
    settings.returnCount = 1;
    // Paths are moved from portablePath (the folder at the last save) to the current program
    // folder. For example, a folder saved under E:/Morvik/ while the program now runs from
    // F:/Morvik/ moves under F:/Morvik/.
    if (loaded.mode == StorageMode::kIniFile) {
        const QString programFolder = places.programFolder();
        for (QString Preferences::*path : kPortablePaths)
            settings.*path = rebasePath(settings.*path, settings.portablePath, programFolder);
    }
    // Runs after the rebasing, so the existence check in applyStartRules tests the destination as
    // moved.
    applyStartRules(settings);
    return loaded;
}

void applyStartRules(Preferences &settings)
{
    for (QString Preferences::*folder : kFoldersWithDelimiter)
        settings.*folder = includeTrailingPathDelimiter(settings.*folder);
    // A destination that is not an existing folder is never offered; files are saved beside their
    // source instead.
    if (!QFileInfo(settings.folderWhereToSave).isDir())
        settings.saveInSameFolder = true;
    settings.inlaySlidersVisible = false;
}

QString preferredPlaylistFile(const Preferences &settings)
{
    // Adds the delimiter again, so the name is right even for settings that never passed through
    // applyStartRules.
    return includeTrailingPathDelimiter(settings.folderForPlaylists) + kPlaylistFileName;
}

bool savePreferences(Preferences &settings, StorageMode mode, const PreferencesPlaces &places,
                     std::optional<DateTime> savedAt)
{
    // With no store, nothing is written, portablePath is left alone, and the save counts as done.
    if (mode == StorageMode::kNone)
        return true;
    // Changes the caller's settings, and the value is written with the keys. In ini mode, the next
    // load rebases the paths from this folder.
    settings.portablePath = places.programFolder();
    WritePreferences writer(kPreferencesKeyPath, mode, places);
    writer.writeString(kVersionKey, kPreferencesVersion);
    // A given savedAt fixes the stored time; otherwise the current time is used.
    writer.writeString(kLastSavingKey, formatDateTime(kLastSavingFormat, savedAt.value_or(currentDateTime())));
    writer.writeString(kExenameKey, places.executable);
    writePreferenceKeys(writer.values(), settings);
    // Only this result tells whether the store holds the keys; the writes above report nothing.
    return writer.save();
}

QString deletionQuestion()
{
    return formatText(QCoreApplication::translate("SavePreferences", "Do you really want to delete the Preferences of %s"),
                      {kProgramName});
}

QString deletionMessage(Deletion deletion)
{
    switch (deletion) {
    case Deletion::kDeclined:
        break;
    case Deletion::kDeleted:
        return formatText(QCoreApplication::translate("SavePreferences", "The preferences of %s have been deleted."),
                          {kProgramName});
    case Deletion::kNotFound:
        return formatText(
            QCoreApplication::translate("SavePreferences", "The preferences of %s were not found on your system."),
            {kProgramName});
    }
    // kDeclined reaches here and gives the empty text.
    return QString();
}

Deletion deletePreferences(const std::function<bool(const QString &question)> &confirm,
                            const PreferencesPlaces &places)
{
    if (!confirm(deletionQuestion()))
        return Deletion::kDeclined;
    // Both stores are deleted in separate statements, so the registry is removed even when the ini
    // file was found; either one found counts as deleted.
    const bool portableFound = deletePreferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, places);
    const bool registryFound = deletePreferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places);
    return portableFound || registryFound ? Deletion::kDeleted : Deletion::kNotFound;
}

StorageModeEffects setStorageMode(StorageMode &mode, StorageMode newMode, Preferences &settings,
                                   const PreferencesPlaces &places)
{
    // The mode changes first; the stores it does not use are then removed, so kNone removes both.
    mode = newMode;
    if (mode != StorageMode::kIniFile)
        deletePreferencesFile(kPreferencesKeyPath, StorageMode::kIniFile, places);
    if (mode != StorageMode::kRegistry)
        deletePreferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places);

    StorageModeEffects effects;
    effects.saveListEnabled = mode != StorageMode::kNone;
    effects.sendToEnabled = mode == StorageMode::kRegistry;
    effects.preferenceButtonsEnabled = mode != StorageMode::kNone;
    // The two panel options and the stored settings are kept equal.
    settings.saveListWhenQuit = effects.saveListEnabled;
    settings.sendTo = effects.sendToEnabled;

    const QString programFolder = places.programFolder();
    // The folders move only in ini mode and only when the program folder is known.
    if (mode == StorageMode::kIniFile && !programFolder.isEmpty()) {
        for (QString Preferences::*folder : kPortableFolders) {
            // A folder already under the program folder, in any letter case, stays. Any other
            // folder is set to the program folder itself, not to a folder inside it.
            if (!(settings.*folder).startsWith(programFolder, Qt::CaseInsensitive)) {
                settings.*folder = programFolder;
                // Tells the panel that its folder fields no longer match the settings.
                effects.foldersMoved = true;
            }
        }
    }
    return effects;
}
