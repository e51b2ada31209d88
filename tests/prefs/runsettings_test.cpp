/*
 * Tests settings given on the command line as name=value, and the reading of a preferences file
 * given with --prefs. parseRunSetting turns one assignment into a RunSettingValue or a fault text,
 * and applyRunSettings lays the values over a Preferences in order. readPreferencesFile reads a
 * file into Preferences or an error text. The tests check the table of settings against the stored
 * keys, each setting's effect on its field, the wording of each fault, and that a saved file reads
 * the same way loadPreferences reads it.
 */
#include "prefs/runsettings.h"

#include "prefs/preferencekeys.h"
#include "prefs/preferencelines.h"
#include "prefs/savepreferences.h"
#include "shell/userfolders.h"
#include "support/testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parses each assignment, reporting any fault as a test failure and skipping it, then applies the
// rest in order to a copy of the given preferences, so a later assignment to the same setting
// wins.
Preferences applied(const QStringList &assignments, Preferences preferences = {})
{
    std::vector<RunSettingValue> values;
    for (const QString &assignment : assignments) {
        auto parsed = parseRunSetting(assignment);
        if (const auto *fault = std::get_if<QString>(&parsed)) {
            ADD_FAILURE() << qPrintable(*fault);
            continue;
        }
        values.push_back(std::get<RunSettingValue>(parsed));
    }
    applyRunSettings(preferences, values);
    return preferences;
}

// Returns an assignment's fault text, or an empty string when it parses.
QString faultOf(const QString &assignment)
{
    const auto parsed = parseRunSetting(assignment);
    const auto *fault = std::get_if<QString>(&parsed);
    return fault ? *fault : QString();
}

}  // namespace

// A name of the table that stood for no stored key, or for a key of another type,
// would be a setting that silently does nothing.
TEST(RunSettings, EachNameStandsForAStoredKeyOfItsKind)
{
    QSet<QString> names;
    // Each name must be lower-case words joined by one dot, appear only once, and name a stored
    // key whose field has the type its kind of value needs.
    for (const RunSetting &setting : runSettings()) {
        SCOPED_TRACE(qPrintable(setting.name));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]+\\.[a-z0-9_]+$")).match(setting.name).hasMatch());
        EXPECT_FALSE(names.contains(setting.name)) << "twice";
        names << setting.name;
        const auto keys = preferenceKeys();
        // A font's fields are stored after its key's name and a backslash.
        const QString recordName = setting.key.section(u'\\', 0, 0);
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const PreferenceKey &k) { return k.name == recordName; });
        ASSERT_NE(key, keys.end()) << "no stored key " << qPrintable(setting.key);
        // A key with a backslash names a field of a font record. The record's field must then hold
        // a font, and the part after the backslash must be one of the five listed font fields.
        if (recordName != setting.key) {
            EXPECT_TRUE(std::holds_alternative<InlayFont Preferences::*>(key->field));
            EXPECT_TRUE(QStringList({kFontNameField, kFontSizeField, kFontColorField, kFontBoldField, kFontItalicField})
                            .contains(setting.key.section(u'\\', 1)));
            continue;
        }
        // For a whole key the kind must match the field type. On/off needs a bool; a number needs
        // an int32 with a non-empty range; a word needs a list of choices and anything but a bool;
        // text, pattern and folder need a string. A colour can only be a font's field.
        switch (setting.value) {
        case RunValue::kOnOff:
            EXPECT_TRUE(std::holds_alternative<bool Preferences::*>(key->field));
            break;
        case RunValue::kNumber:
            EXPECT_TRUE(std::holds_alternative<int32_t Preferences::*>(key->field));
            EXPECT_LT(setting.minimum, setting.maximum);
            break;
        case RunValue::kWord:
            EXPECT_FALSE(setting.words.isEmpty());
            EXPECT_FALSE(std::holds_alternative<bool Preferences::*>(key->field));
            break;
        case RunValue::kText:
        case RunValue::kPattern:
        case RunValue::kFolder:
            EXPECT_TRUE(std::holds_alternative<QString Preferences::*>(key->field));
            break;
        case RunValue::kColor:
            ADD_FAILURE() << "a colour is a font's field";
            break;
        }
        // Each setting must carry a description.
        EXPECT_FALSE(setting.meaning.isEmpty());
    }
    // These names must stay in the table.
    for (const char *name : {"share.container", "share.quality", "share.speed", "share.burn_in", "share.square_pixels",
                             "inlay.kind", "rename.template", "destination.folder"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST(RunSettings, AValueGivesTheFieldItsKeyStores)
{
    QTemporaryDir dir;
    // Each case applies one assignment to default preferences and checks the field it must set.
    // The value is everything after the first '=', so inlay.text2 keeps 'a=b, %D' whole and
    // inlay.text1 accepts an empty text. Word values become stored numbers, and colours are
    // accepted as #rrggbb or by name.
    const struct {
        const char *assignment;
        std::function<bool(const Preferences &)> holds;
    } cases[] = {
        {"share.container=mkv", [](const Preferences &p) { return p.shareContainer == 1; }},
        {"share.container=MP4", [](const Preferences &p) { return p.shareContainer == 0; }},
        {"share.quality=28", [](const Preferences &p) { return p.shareQuality == 28; }},
        {"share.quality=0", [](const Preferences &p) { return p.shareQuality == 0; }},
        {"share.speed=veryslow", [](const Preferences &p) { return p.shareSpeed == QStringLiteral("veryslow"); }},
        {"share.burn_in=on", [](const Preferences &p) { return p.shareInlay; }},
        {"share.square_pixels=no", [](const Preferences &p) { return !p.shareSquarePixels; }},
        {"inlay.kind=text", [](const Preferences &p) { return p.whatInlay == 2; }},
        {"inlay.when=day", [](const Preferences &p) { return p.whenInlay == 3; }},
        {"inlay.alignment=subtitle", [](const Preferences &p) { return p.inlayAlignment == 3; }},
        {"inlay.duration=12", [](const Preferences &p) { return p.durationOfInlay == 12; }},
        {"inlay.text1=", [](const Preferences &p) { return p.personalText1.isEmpty(); }},
        {"inlay.text2=a=b, %D", [](const Preferences &p) { return p.personalText2 == QStringLiteral("a=b, %D"); }},
        {"rename.template=tape'%D.avi", [](const Preferences &p) { return p.templateRename == QStringLiteral("tape'%D.avi"); }},
        {"display.datecode_format=yyyy-mm-dd", [](const Preferences &p) { return p.formatDisplayDatecode == QStringLiteral("yyyy-mm-dd"); }},
        {"destination.same_folder=off", [](const Preferences &p) { return !p.saveInSameFolder; }},
        {"inlay.font=DejaVu Sans", [](const Preferences &p) { return p.inlayFont.name == QStringLiteral("DejaVu Sans"); }},
        {"inlay.font_size=30", [](const Preferences &p) { return p.inlayFont.size == 30; }},
        {"inlay.color=#ff8000", [](const Preferences &p) { return p.inlayFont.color == QColor(255, 128, 0); }},
        {"inlay.color=yellow", [](const Preferences &p) { return p.inlayFont.color == QColor(255, 255, 0); }},
        {"inlay.bold=on", [](const Preferences &p) { return p.inlayFont.bold && !p.inlayFont.italic; }},
        {"inlay.italic=yes", [](const Preferences &p) { return p.inlayFont.italic; }},
        {"wav.sound_pairs=two_files", [](const Preferences &p) { return p.wavSoundPairs == 1; }},
        {"wav.sound_pairs=four_channels", [](const Preferences &p) { return p.wavSoundPairs == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.assignment);
        EXPECT_TRUE(c.holds(applied({QString::fromUtf8(c.assignment)})));
    }
    // A destination folder is used instead of the video's own; a later setting wins.
    const Preferences folder = applied({"destination.folder=" + dir.path()});
    EXPECT_EQ(folder.folderWhereToSave, dir.path() + u'/') << "with its '/', as the destinations take it";
    EXPECT_FALSE(folder.saveInSameFolder);
    // A later destination.same_folder=on turns saveInSameFolder back on after the folder setting
    // cleared it.
    EXPECT_TRUE(applied({"destination.folder=" + dir.path(), "destination.same_folder=on"}).saveInSameFolder);
    EXPECT_EQ(applied({"share.quality=10", "share.quality=30"}).shareQuality, 30);
    // A font's field leaves the record's others as they were.
    const Preferences font = applied({"inlay.font_size=40"});
    EXPECT_EQ(font.inlayFont.name, Preferences().inlayFont.name);
    EXPECT_EQ(font.inlayFont.color, Preferences().inlayFont.color);
    // What no setting names stays as it was.
    Preferences mine;
    mine.templateRename = QStringLiteral("mine'%D.avi");
    mine.timeDifference = 0.25;
    const Preferences kept = applied({"share.quality=30"}, mine);
    EXPECT_EQ(kept.templateRename, mine.templateRename);
    EXPECT_DOUBLE_EQ(kept.timeDifference, 0.25);
}

// Each fault names the setting and the form its value takes.
TEST(RunSettings, AValueOfTheWrongFormIsNamedWithTheFormItTakes)
{
    // Each case checks one part of the fault text. The full texts show its form: --set and the
    // assignment, then the setting and the values it takes. An unknown name is followed by the
    // list of all settings.
    const struct {
        const char *assignment;
        const char *says;
    } cases[] = {
        {"share.qualty=20", "--set share.qualty=20: share.qualty is no setting; the settings are share.container, "},
        {"=20", "is no setting"},
        {"share.quality", "--set share.quality: give the value after \"=\" (share.quality=VALUE, VALUE being a whole number from 0 to 51)."},
        {"share.quality=52", "--set share.quality=52: share.quality takes a whole number from 0 to 51."},
        {"share.quality=abc", "share.quality takes a whole number from 0 to 51."},
        {"share.quality=2.5", "share.quality takes a whole number from 0 to 51."},
        {"share.container=webm", "--set share.container=webm: share.container takes mp4 or mkv."},
        {"share.speed=quick", "share.speed takes ultrafast, superfast, veryfast, faster, fast, medium, slow, slower or veryslow."},
        {"share.burn_in=maybe", "share.burn_in takes on or off."},
        {"inlay.x=1001", "inlay.x takes a whole number from 0 to 1000."},
        {"rename.template=", "rename.template takes a text that is not empty."},
        {"destination.folder=/no/such/folder", "destination.folder takes an existing folder, and /no/such/folder is none."},
        {"inlay.color=#12", "inlay.color takes a colour as #rrggbb or by its name (white, yellow…)."},
        {"inlay.font_size=2", "inlay.font_size takes a whole number from 4 to 200."},
    };
    // Matching with contains lets a case check only part of a longer text, such as the start of
    // the list of settings.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.assignment);
        const QString fault = faultOf(QString::fromUtf8(c.assignment));
        EXPECT_TRUE(fault.contains(QString::fromUtf8(c.says))) << qPrintable(fault);
    }
}

// A file the window saved reads as the window reads it; one written by hand in UTF-8
// gives what it names and the defaults for the rest; what cannot be a preferences file
// is refused, naming it.
TEST(RunSettings, APreferencesFileIsReadAsTheWindowReadsItsOwn)
{
    // XDG_CONFIG_HOME is pointed into the temporary directory so the platform's configuration
    // lookups stay inside it; it is set back at the end of the test.
    QTemporaryDir dir;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // The places start from the program's own, then the executable and configuration folder are
    // moved into the temporary directory.
    PreferencesPlaces places = PreferencesPlaces::ofThisProgram();
    places.executable = dir.filePath(QStringLiteral("bin/morvik"));
    places.configFolder = dir.filePath(QStringLiteral("config"));
    Preferences saved;
    saved.shareQuality = 33;
    saved.templateRename = QStringLiteral("été'%D.avi");
    saved.timeDifference = 1.5;
    saved.inlayFont.size = 22;
    // The saved preferences include a non-ASCII template, a real and a font field, so the
    // comparison covers text encoding, decimals and font records.
    ASSERT_TRUE(savePreferences(saved, StorageMode::kRegistry, places));
    const PreferenceEnvironment environment{QSize(1024, 768), getVideoFolder(), getDocumentsFolder()};
    // readPreferencesFile on the saved file must give the same Preferences as loadPreferences
    // gives for the same 1024×768 screen size.
    const auto fromStore = readPreferencesFile(preferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places), environment);
    ASSERT_TRUE(std::holds_alternative<Preferences>(fromStore)) << qPrintable(std::get<QString>(fromStore));
    EXPECT_EQ(std::get<Preferences>(fromStore), loadPreferences(places, QSize(1024, 768)).settings);

    const QString byHand = dir.filePath(QStringLiteral("run.ini"));
    // The hand-written file is UTF-8 with no mark and LF endings. The misspelt 'Sahre speed'
    // should come back as unknown, and the Share speed under [Elsewhere] should be ignored.
    ASSERT_TRUE(testsupport::writeWholeFile(byHand, "[\\Software\\Quenlor\\Morvik]\n"
                                                    "Share container=1\n"
                                                    "Share quality=28\n"
                                                    "template renommer=tape'%D.avi\n"
                                                    "IncrustFont\\FontSize=30\n"
                                                    "Sahre speed=slow\n"
                                                    "[Elsewhere]\n"
                                                    "Share speed=fast\n"));
    QStringList unknown;
    // unknown receives the names in our section that match no stored key; the font field key
    // counts as known.
    const auto fromHand = readPreferencesFile(byHand, environment, &unknown);
    ASSERT_TRUE(std::holds_alternative<Preferences>(fromHand)) << qPrintable(std::get<QString>(fromHand));
    const Preferences &read = std::get<Preferences>(fromHand);
    EXPECT_EQ(read.shareContainer, 1);
    EXPECT_EQ(read.shareQuality, 28);
    EXPECT_EQ(read.templateRename, QStringLiteral("tape'%D.avi"));
    EXPECT_EQ(read.inlayFont.size, 30);
    EXPECT_EQ(read.shareSpeed, Preferences().shareSpeed) << "another section's key is not this one's";
    EXPECT_EQ(read.formatRename, Preferences().formatRename) << "a key not written keeps its default";
    EXPECT_EQ(unknown, QStringList{QStringLiteral("Sahre speed")});

    const QString noSection = dir.filePath(QStringLiteral("flat.ini"));
    // A file whose entries sit outside any section is refused, with a message naming the file and
    // the missing section.
    ASSERT_TRUE(testsupport::writeWholeFile(noSection, "Share quality=28\n"));
    const auto flat = readPreferencesFile(noSection, environment);
    ASSERT_TRUE(std::holds_alternative<QString>(flat));
    EXPECT_EQ(std::get<QString>(flat), "--prefs " + noSection +
                                           ": the file holds no section [\\Software\\Quenlor\\Morvik], where the preferences are.");
    // A missing file gives an error that starts with --prefs and the path; the rest is the
    // reader's own reason and is not checked.
    const auto missing = readPreferencesFile(dir.filePath(QStringLiteral("none.ini")), environment);
    ASSERT_TRUE(std::holds_alternative<QString>(missing));
    EXPECT_TRUE(std::get<QString>(missing).startsWith("--prefs " + dir.filePath(QStringLiteral("none.ini")) + ": "))
        << qPrintable(std::get<QString>(missing));
    qputenv("XDG_CONFIG_HOME", savedConfig);
}
