/*
 * Lets a script set chosen preferences by short dotted names, and reads a preferences file named
 * on the command line. Each RunSetting in a static table ties a script name to the key the window
 * stores, the form its value must take and a translatable meaning. parseRunSetting checks one
 * "name=value" assignment against the table and turns the value into the text its key stores.
 * applyRunSettings writes a Preferences and those texts into a fresh section and reads it back, so
 * the values pass through the same parsing as a saved file. readPreferencesFile loads a file's
 * program section, can list the names in it that no key knows, and applies the start rules.
 */
#include "prefs/runsettings.h"

#include "base/fileio/textfile.h"
#include "base/paths.h"
#include "prefs/inilines.h"
#include "prefs/preferencelines.h"
#include "prefs/preferences.h"
#include "prefs/savepreferences.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

using V = RunValue;

QStringList presets()
{
    return shareSpeedPresets();
}

// The names a script author reads, each for the key the window stores; the words of a
// key stored as a number are in the order of their codes.
const std::vector<RunSetting> &table()
{
    // Built once on first call and kept for the whole run, so the pointers that parseRunSetting
    // returns stay valid. Minimum and maximum matter only for kNumber rows; the other rows leave
    // them at 0.
    static const std::vector<RunSetting> settings = {
        {"share.container", "Share container", V::kWord, {"mp4", "mkv"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the container of Export for sharing")},
        {"share.quality", "Share quality", V::kNumber, {}, 0, kMaxShareQuality,
         QT_TRANSLATE_NOOP("RunSettings", "its H.264 quality (x264's CRF: lower is better)")},
        {"share.speed", "Share speed", V::kWord, presets(), 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "its encoding speed (x264's preset)")},
        {"share.burn_in", "Share inlay", V::kOnOff, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the inlay burnt into its picture")},
        {"share.square_pixels", "Share square pixels", V::kOnOff, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "its picture widened to square pixels")},
        {"inlay.kind", "What Incrust", V::kWord, {"datecode", "timecode", "text"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "what the inlay shows")},
        {"inlay.when", "When Incrust", V::kWord, {"always", "once", "scene", "day"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "when it shows: always, once, at each scene, at each new day")},
        {"inlay.duration", "Duration of overlay", V::kNumber, {}, 1, 3600,
         QT_TRANSLATE_NOOP("RunSettings", "the seconds it stays when timed")},
        {"inlay.format1", "formatdate1", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the date pattern of its first line")},
        {"inlay.format2", "formatdate2", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the date pattern of its second line")},
        {"inlay.text1", "texte1", V::kText, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the first line of a text inlay")},
        {"inlay.text2", "texte2", V::kText, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the second line of a text inlay")},
        {"inlay.alignment", "Alignement", V::kWord, {"left", "centred", "right", "subtitle"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "how its lines sit")},
        {"inlay.x", "Incrust positionX", V::kNumber, {}, 0, 1000,
         QT_TRANSLATE_NOOP("RunSettings", "its position across, in thousandths of the width")},
        {"inlay.y", "Incrust positionY", V::kNumber, {}, 0, 1000,
         QT_TRANSLATE_NOOP("RunSettings", "its position down, in thousandths of the height")},
        {"inlay.border", "Border Size", V::kNumber, {}, 0, 20,
         QT_TRANSLATE_NOOP("RunSettings", "the outline of its letters, in pixels")},
        {"inlay.font", "IncrustFont\\FontName", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the font family of its letters")},
        {"inlay.font_size", "IncrustFont\\FontSize", V::kNumber, {}, 4, 200,
         QT_TRANSLATE_NOOP("RunSettings", "the size of its letters, in points")},
        {"inlay.color", "IncrustFont\\FontColor", V::kColor, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the colour of its letters")},
        {"inlay.bold", "IncrustFont\\FontBold", V::kOnOff, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "its letters in bold")},
        {"inlay.italic", "IncrustFont\\FontItalic", V::kOnOff, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "its letters in italics")},
        {"rename.template", "template renommer", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the name template of Rename")},
        {"rename.date_format", "Format pour Renommer", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the date pattern of %D in it")},
        {"rename.datecode_format", "Format pour Ajouter Datecode", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the pattern of what Add datecode puts in the name")},
        {"rename.timecode_format", "Format pour Ajouter Timecode", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the pattern of what Add timecode puts in the name")},
        {"split.name_template", "Recording name template", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the name template of Split in recordings (no extension)")},
        {"split.date_format", "Recording date format", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the date pattern of %D in it")},
        {"split.by_scn", "Split by scn file", V::kOnOff, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "split at the scenes of the scn file where one exists")},
        {"catalogue.format", "Catalogue format", V::kWord, {"csv", "ods", "xlsx", "odt", "docx"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "what Export the catalogue writes: CSV, a spreadsheet or a text document")},
        {"destination.folder", "Folder where to save", V::kFolder, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the folder new files are written to")},
        {"destination.same_folder", "Save in the same folder", V::kOnOff, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "new files beside their video instead")},
        {"display.datecode_format", "Format pour Afficher Datecode", V::kPattern, {}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the date pattern of the list and the text exports")},
        {"rewrap.avi_type", "Rewrap AVI type", V::kWord, {"type2", "type1"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings", "the AVI type Rewrap writes")},
        {"wav.sound_pairs", "WAV sound pairs", V::kWord, {"four_channels", "two_files"}, 0, 0,
         QT_TRANSLATE_NOOP("RunSettings",
                           "what Extract audio makes of two stereo pairs: one four-channel WAV, or two stereo WAVs")},
    };
    return settings;
}

// Values are compared after lowercasing, so "ON", "Yes" and "TRUE" are accepted too.
const QStringList kOn = {"on", "yes", "true", "1"};
const QStringList kOff = {"off", "no", "false", "0"};

// An empty list gives "", ["mp4"] gives "mp4", ["mp4", "mkv"] gives "mp4 or mkv", and three words
// give "a, b or c", with the joining word left to translation.
QString wordsText(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return QCoreApplication::translate("RunSettings", "%1 or %2")
        .arg(QStringList(words.begin(), words.end() - 1).join(QStringLiteral(", ")), words.last());
}

const PreferenceKey *storedKey(const QString &name)
{
    const std::span<const PreferenceKey> keys = preferenceKeys();
    // The comparison is exact and case-sensitive against the key names, so a script row's key must
    // be spelt exactly as it is stored.
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const PreferenceKey &key) { return key.name == name; });
    return found == keys.end() ? nullptr : &*found;
}

// A field of a font record ("IncrustFont\FontSize") is stored under its record's key.
bool isFontField(const QString &name)
{
    // Only the part before the first backslash is looked up, so "IncrustFont\FontSize" finds the
    // "IncrustFont" record. A name with no backslash is never a font field.
    const PreferenceKey *record = storedKey(name.section(u'\\', 0, 0));
    return name.contains(u'\\') && record && std::holds_alternative<InlayFont Preferences::*>(record->field);
}

// The value as its key stores it, or none when it is not of the setting's form.
std::optional<QString> storedValue(const RunSetting &setting, const QString &value)
{
    switch (setting.value) {
    case V::kOnOff:
        if (kOn.contains(value.toLower()))
            return QStringLiteral("1");
        if (kOff.contains(value.toLower()))
            return QStringLiteral("0");
        return std::nullopt;
    case V::kNumber: {
        bool number = false;
        // Anything outside the row's range is refused: inlay.duration takes 1 to 3600, so "0" or
        // "3601" give nothing.
        const int n = value.toInt(&number);
        if (!number || n < setting.minimum || n > setting.maximum)
            return std::nullopt;
        return QString::number(n);
    }
    case V::kWord: {
        // The word is matched lowercased against the row's words; for inlay.alignment, "Right" is
        // found at index 2.
        const qsizetype index = setting.words.indexOf(value.toLower());
        if (index < 0)
            return std::nullopt;
        const PreferenceKey *key = storedKey(setting.key);
        const bool numbered = key && std::holds_alternative<int32_t Preferences::*>(key->field);
        // A key stored as an integer gets the word's index ("2" above); any other key gets the
        // word as the table spells it.
        return numbered ? QString::number(index) : setting.words[index];
    }
    case V::kText:
        return value;
    case V::kPattern:
        // An empty pattern is refused; any other text is taken as given.
        return value.isEmpty() ? std::nullopt : std::optional(value);
    // A relative path is made absolute against the current directory, and the folder must already
    // exist when the setting is parsed.
    case V::kFolder:
        // With its trailing '/', as the window keeps it: the destinations are the folder followed by a name.
        return QFileInfo(value).isDir() ? std::optional(includeTrailingPathDelimiter(QFileInfo(value).absoluteFilePath()))
                                        : std::nullopt;
    case V::kColor: {
        // QColor accepts "#rrggbb" and colour names. An invalid text gives no value; a valid one
        // gives its 0x00BBGGRR code as decimal text.
        const QColor color(value);
        return color.isValid() ? std::optional(QString::number(colorToCode(color))) : std::nullopt;
    }
    }
    return std::nullopt;
}

// Every name a preferences file may hold in the program's section.
QStringList knownNames()
{
    // Three names that may sit in the section besides the keys, so they are not reported as
    // unknown.
    QStringList names = {QStringLiteral("version"), QStringLiteral("Last saving"), QStringLiteral("Exename")};
    for (const PreferenceKey &key : preferenceKeys()) {
        // A font record never appears under its own name; its seven fields are listed as
        // "name\field" instead.
        if (std::holds_alternative<InlayFont Preferences::*>(key.field)) {
            for (const QString &field : {kFontNameField, kFontSizeField, kFontColorField, kFontBoldField, kFontItalicField,
                                         kFontUnderlineField, kFontStrikeOutField})
                names << key.name + u'\\' + field;
        } else {
            names << key.name;
        }
    }
    return names;
}

}  // namespace

std::span<const RunSetting> runSettings()
{
    return table();
}

QString runSettingMeaning(const RunSetting &setting)
{
    // The table holds the untranslated text, which QT_TRANSLATE_NOOP only marks for extraction;
    // the text is translated here, at each call, into the current language.
    return QCoreApplication::translate("RunSettings", setting.meaning.toUtf8().constData());
}

QString runSettingForm(const RunSetting &setting)
{
    switch (setting.value) {
    case V::kOnOff:
        return QCoreApplication::translate("RunSettings", "on or off");
    case V::kNumber:
        return QCoreApplication::translate("RunSettings", "a whole number from %1 to %2")
            .arg(setting.minimum)
            .arg(setting.maximum);
    case V::kWord:
        return wordsText(setting.words);
    case V::kText:
        return QCoreApplication::translate("RunSettings", "any text");
    case V::kPattern:
        return QCoreApplication::translate("RunSettings", "a text that is not empty");
    case V::kFolder:
        return QCoreApplication::translate("RunSettings", "an existing folder");
    case V::kColor:
        return QCoreApplication::translate("RunSettings", "a colour as #rrggbb or by its name (white, yellow…)");
    }
    return {};
}

std::variant<RunSettingValue, QString> parseRunSetting(const QString &assignment)
{
    // Without '=', equals is -1 and left(-1) gives the whole text, so "share.quality" alone still
    // finds its setting and then gets the missing-value message below.
    const qsizetype equals = assignment.indexOf(u'=');
    // The name is lowercased before it is compared with the table's names, so "Share.Quality=20"
    // matches share.quality.
    const QString name = assignment.left(equals).trimmed();
    const auto found = std::find_if(table().begin(), table().end(),
                                    [&](const RunSetting &setting) { return setting.name == name.toLower(); });
    if (found == table().end()) {
        QStringList names;
        for (const RunSetting &setting : table())
            names << setting.name;
        // Lists every script name so the user can see the right spelling.
        return QCoreApplication::translate("RunSettings",
                                           "--set %1: %2 is no setting; the settings are %3 (see morvik --help).")
            .arg(assignment, name.isEmpty() ? QStringLiteral("\"\"") : name, names.join(QStringLiteral(", ")));
    }
    if (equals < 0)
        return QCoreApplication::translate("RunSettings",
                                           "--set %1: give the value after \"=\" (%1=VALUE, VALUE being %2).")
            .arg(assignment, runSettingForm(*found));
    // The value is not trimmed: "inlay.text1= Hi" keeps its leading space.
    const QString value = assignment.mid(equals + 1);
    const std::optional<QString> stored = storedValue(*found, value);
    if (!stored) {
        // For a folder, the message also quotes the rejected value, since it may name a path that
        // does not exist.
        if (found->value == V::kFolder)
            return QCoreApplication::translate("RunSettings", "--set %1: %2 takes %3, and %4 is none.")
                .arg(assignment, found->name, runSettingForm(*found), value.isEmpty() ? QStringLiteral("\"\"") : value);
        return QCoreApplication::translate("RunSettings", "--set %1: %2 takes %3.")
            .arg(assignment, found->name, runSettingForm(*found));
    }
    // The setting pointer points into the static table.
    return RunSettingValue{&*found, *stored};
}

void applyRunSettings(Preferences &preferences, std::span<const RunSettingValue> values)
{
    // Through the stored form, so that a value given here is read as the window reads it.
    PreferenceLines lines(preferencesSectionHeader(kPreferencesKeyPath));
    // Every key is written first, so reading back gives unchanged values for anything the
    // assignments leave alone.
    writePreferenceKeys(lines, preferences);
    for (const RunSettingValue &value : values) {
        const QString &name = value.setting->key;
        // A font field has no key of its own and is written as a separate entry, which readFont
        // picks up under its record.
        const PreferenceKey *key = storedKey(name);
        if (!key && !isFontField(name))
            continue;
        const RunValue form = value.setting->value;
        // The stored type comes from the key's field when there is one. For a font field it comes
        // from the form: on/off as a boolean, a number or colour as an integer, anything else as
        // text.
        if (key ? std::holds_alternative<bool Preferences::*>(key->field) : form == V::kOnOff)
            lines.writeBool(name, value.stored == QStringLiteral("1"));
        else if (key ? std::holds_alternative<int32_t Preferences::*>(key->field) : form == V::kNumber || form == V::kColor)
            lines.writeInteger(name, value.stored.toInt());
        else
            lines.writeString(name, value.stored);
        // Choosing a destination folder also turns off saving beside the video, so the folder is
        // used. A later destination.same_folder in values, applied in order, still overrides this.
        if (value.setting->value == V::kFolder)
            lines.writeBool(QStringLiteral("Save in the same folder"), false);
    }
    // Every key was just written, so the entries read back take the place of the environment's
    // defaults.
    preferences = readPreferenceKeys(lines, PreferenceEnvironment{});
}

std::variant<Preferences, QString> readPreferencesFile(const QString &path, const PreferenceEnvironment &environment,
                                                       QStringList *unknownKeys)
{
    const TextFileRead read = readTextFile(path);
    if (!read.text)
        return QCoreApplication::translate("RunSettings", "--prefs %1: the file cannot be read: %2")
            .arg(path, read.error);
    const QStringList lines = splitLines(*read.text);
    const QString header = preferencesSectionHeader(kPreferencesKeyPath);
    // The header line matches after trimming, so blanks around it are allowed.
    const auto section = std::find_if(lines.begin(), lines.end(),
                                      [&](const QString &line) { return line.trimmed() == header; });
    if (section == lines.end())
        return QCoreApplication::translate("RunSettings",
                                           "--prefs %1: the file holds no section %2, where the preferences are.")
            .arg(path, header);
    if (unknownKeys) {
        const QStringList known = knownNames();
        // The program's section runs from the line after its header to the next header or the end
        // of the file.
        for (auto line = section + 1; line != lines.end() && !isIniSectionHeader(*line); ++line) {
            // The name is the text before the first '=', untrimmed. Lines without '=' are ignored,
            // and an unknown name that appears twice is reported twice.
            const QString name = line->section(u'=', 0, 0);
            if (line->contains(u'=') && !known.contains(name))
                *unknownKeys << name;
        }
    }
    // The whole file's lines are handed over; reads stay within the section by its header.
    Preferences preferences = readPreferenceKeys(PreferenceLines(header, lines), environment);
    // returnCount is forced to 1, whatever the file holds, before the start rules run.
    preferences.returnCount = 1;
    applyStartRules(preferences);
    return preferences;
}
