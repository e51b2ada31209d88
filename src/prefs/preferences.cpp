/*
 * Locates, loads and saves the preferences file for a key path in one of the storage modes.
 * preferencesFile derives the path from the mode and the last two parts of the key path.
 * ReadPreferences loads the file's lines once and answers reads from them. WritePreferences loads
 * the same lines, changes them through values(), and writes the whole list back on save() or on
 * destruction.
 */
#include "prefs/preferences.h"

#include "base/paths.h"
#include "base/fileio/textfile.h"
#include "shell/filedeletion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct KeyPathParts {
    QString company;
    QString program;
};

// "\A\B\C" gives company "B" and program "C"; a single part "C" gives an empty company; an empty
// key path leaves both empty.
KeyPathParts splitKeyPath(const QString &keyPath)
{
    const QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return {QString(), parts.value(0)};
    return {parts.at(parts.size() - 2), parts.last()};
}

std::optional<QStringList> loadLines(const QString &file)
{
    const TextFileRead read = readTextFile(file);
    if (!read.text)
        return std::nullopt;
    return splitLines(*read.text);
}

}  // namespace

StorageMode storageModeFromIndex(int index)
{
    // Indices outside 0..2, such as -1 or 7, give kNone.
    return index >= 0 && index <= static_cast<int>(StorageMode::kNone) ? static_cast<StorageMode>(index)
                                                                        : StorageMode::kNone;
}

PreferencesPlaces PreferencesPlaces::ofThisProgram()
{
    return {QCoreApplication::applicationFilePath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

QString PreferencesPlaces::programFolder() const
{
    return extractFilePath(executable);
}

QString preferencesSectionHeader(const QString &keyPath)
{
    return u'[' + keyPath + u']';
}

QString preferencesFile(const QString &keyPath, StorageMode mode, const PreferencesPlaces &places)
{
    const KeyPathParts parts = splitKeyPath(keyPath);
    // The program part names the file: "C" gives "C.ini".
    const QString fileName = parts.program + QStringLiteral(".ini");
    switch (mode) {
    case StorageMode::kRegistry:
        // Without a configuration folder there is no file, just as in kNone.
        if (places.configFolder.isEmpty())
            return QString();
        return includeTrailingPathDelimiter(places.configFolder) + includeTrailingPathDelimiter(parts.company) +
               fileName;
    case StorageMode::kIniFile:
        return places.programFolder().isEmpty() ? QString() : places.programFolder() + fileName;
    case StorageMode::kNone:
        break;
    }
    return QString();
}

bool deletePreferencesFile(const QString &keyPath, StorageMode mode, const PreferencesPlaces &places)
{
    const QString file = preferencesFile(keyPath, mode, places);
    if (file.isEmpty())
        return false;
    // Only an existing regular file counts; a missing one returns false without any attempt to
    // delete.
    const bool deleted = QFileInfo(file).isFile() && deleteFileForced(file);
    // rmdir leaves a folder that still holds anything, the other programs' files of the company.
    if (mode == StorageMode::kRegistry)
        QDir().rmdir(QFileInfo(file).absolutePath());
    return deleted;
}

ReadPreferences::ReadPreferences(const QString &keyPath, StorageMode mode, const PreferencesPlaces &places)
    : values_(preferencesSectionHeader(keyPath))
{
    const QString file = preferencesFile(keyPath, mode, places);
    // A file that exists but fails to load gives an empty list, so every read returns its default.
    if (!file.isEmpty() && QFileInfo(file).isFile())
        values_ = PreferenceLines(values_.sectionHeader(), loadLines(file).value_or(QStringList()));
}

WritePreferences::WritePreferences(const QString &keyPath, StorageMode mode, const PreferencesPlaces &places)
    : values_(preferencesSectionHeader(keyPath)), file_(preferencesFile(keyPath, mode, places))
{
    if (file_.isEmpty() || !QFileInfo::exists(file_))
        return;
    const std::optional<QStringList> lines = loadLines(file_);
    // Set only when a file exists and could not be loaded; save() then refuses to overwrite it.
    unreadable_ = !lines;
    if (lines)
        values_ = PreferenceLines(values_.sectionHeader(), *lines);
}

WritePreferences::~WritePreferences()
{
    // Nothing is written when values() was never called or when there is no file.
    if (unsaved_)
        save();
}

void WritePreferences::writeBool(const QString &name, bool value)
{
    values().writeBool(name, value);
}

void WritePreferences::writeInteger(const QString &name, int32_t value)
{
    values().writeInteger(name, value);
}

void WritePreferences::writeString(const QString &name, const QString &value)
{
    values().writeString(name, value);
}

void WritePreferences::writeFloat(const QString &name, double value)
{
    values().writeFloat(name, value);
}

void WritePreferences::writeFont(const QString &name, const InlayFont &value)
{
    values().writeFont(name, value);
}

PreferenceLines &WritePreferences::values()
{
    // Any call marks the lines unsaved, even a call made only to read them, except when file_ is
    // empty.
    unsaved_ = !file_.isEmpty();
    return values_;
}

bool WritePreferences::save()
{
    // Cleared first, so the destructor does not retry a save that failed.
    unsaved_ = false;
    if (file_.isEmpty())
        return true;
    // In normal mode, mkpath creates the company folder when it is missing.
    if (unreadable_ || !QDir().mkpath(QFileInfo(file_).absolutePath()))
        return false;
    return writeTextFileUtf16(file_, values_.lines()).ok;
}
