// Preferences given for one run of the command line, never saved: `--set NAME=VALUE`
// by the names of a table script authors read (each the name of a stored key, with the
// form its value takes), and `--prefs FILE`, a preferences file written by hand and
// read as the window reads its own. Pure but for the file read; any thread.
#pragma once

#include "prefs/preferencekeys.h"
#include "prefs/settings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>

enum class RunValue : uint8_t {
    kOnOff,   // on, off (yes/no, true/false, 1/0)
    kNumber,  // a whole number within the bounds
    kWord,    // one of the words: an integer key stores its index, a text key the word
    kText,    // any text, empty too
    kPattern, // a text that is not empty
    kFolder,  // an existing folder, which becomes the destination
    kColor,   // #rrggbb or a colour's name, stored as the font record stores it
};

struct RunSetting {
    QString name;  // "share.quality"
    QString key;   // the stored key it stands for, as in the preferences file ("IncrustFont\FontSize" for a font's field)
    RunValue value;
    QStringList words;  // kWord
    int minimum = 0;    // kNumber
    int maximum = 0;
    QString meaning;    // what it sets, for --help
};

// The table, in the order --help and the README list it.
std::span<const RunSetting> runSettings();

// "a whole number from 0 to 51", "mp4 or mkv", "on or off" ... in the program's language.
QString runSettingForm(const RunSetting &setting);
// What the setting sets, in the program's language (meaning is the text as written).
QString runSettingMeaning(const RunSetting &setting);

// One --set value checked: the setting it names with the value as its key stores it,
// or the sentence that says what is wrong (no such setting, with the names there are;
// no "="; a value not of the setting's form, with the form it takes).
struct RunSettingValue {
    const RunSetting *setting = nullptr;
    QString stored;
};
std::variant<RunSettingValue, QString> parseRunSetting(const QString &assignment);

// The settings given over the preferences, in order (a later one wins); the keys they
// imply beside them (a destination folder is used instead of the video's own).
void applyRunSettings(Preferences &preferences, std::span<const RunSettingValue> values);

// A preferences file as the window reads its store: the section of the program's key
// path, each key read as the store's is and the others at their defaults, the start
// rules applied. The sentence naming the file when it cannot be read or holds no such
// section; the names in the section that are no key go to unknownKeys.
std::variant<Preferences, QString> readPreferencesFile(const QString &path, const PreferenceEnvironment &environment,
                                                       QStringList *unknownKeys = nullptr);
