// The two stores of the preferences and the classes that read and write them.
// Normal mode keeps an INI file in the user's configuration folder (the place other
// systems give to the per-user registry), portable mode keeps it beside the executable
// so the program can run from a removable drive, and a third mode keeps nothing.
// Both files hold one section named by the key path, written as UTF-16LE text.
//
// Reader and writer own their copy of the file's lines; they are used on the
// user-interface thread, one operation at a time, and never report failures: a read
// that fails gives the defaults, a write that fails is dropped (Save tells which).
#pragma once

#include "base/product.h"
#include "prefs/preferencelines.h"

#include <QString>

#include <cstdint>

// Item index of the options' "How to save the preferences when quit" choice.
enum class StorageMode : uint8_t {
    kRegistry = 0,
    kIniFile = 1,
    kNone = 2,
};

// The choice's items, in mode order.
inline const QString kStorageModeNames[] = {
    QStringLiteral("Normal Mode (configuration file)"),
    QStringLiteral("Portable Mode ( USB key)"),
    QStringLiteral("Do not save when quit"),
};

// A radio item index as a mode; anything unknown keeps nothing.
StorageMode storageModeFromIndex(int index);

inline const QString kProgramName = QStringLiteral("Morvik");
inline const QString kPreferencesKeyPath = QStringLiteral("\\Software\\Quenlor\\Morvik");

// Where the running program and the user's configuration are; tests give their own.
struct PreferencesPlaces {
    QString executable;    // full path of the running executable
    QString configFolder;  // the user's configuration folder ($XDG_CONFIG_HOME)

    static PreferencesPlaces ofThisProgram();
    // The executable's folder with its trailing '/'.
    QString programFolder() const;
};

// "[" + key path + "]".
QString preferencesSectionHeader(const QString &keyPath);

// The file of a key path "\Software\<company>\<program>": in normal mode
// <config>/<company>/<program>.ini, in portable mode <program folder>/<program>.ini;
// empty when the mode keeps nothing.
QString preferencesFile(const QString &keyPath, StorageMode mode, const PreferencesPlaces &places);

// Removes the mode's file when it exists, and in normal mode the company folder too when
// nothing else is left in it. True when the file existed and is gone.
bool deletePreferencesFile(const QString &keyPath, StorageMode mode, const PreferencesPlaces &places);

class ReadPreferences {
public:
    // Loads the mode's file; a file that is missing or unreadable gives every default.
    ReadPreferences(const QString &keyPath, StorageMode mode,
                     const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram());

    bool readBool(const QString &name, bool defaultValue) const { return values_.readBool(name, defaultValue); }
    int32_t readInteger(const QString &name, int32_t defaultValue) const
    {
        return values_.readInteger(name, defaultValue);
    }
    QString readString(const QString &name, const QString &defaultValue) const
    {
        return values_.readString(name, defaultValue);
    }
    double readFloat(const QString &name, double defaultValue) const { return values_.readFloat(name, defaultValue); }
    InlayFont readFont(const QString &name, const InlayFont &defaultValue) const
    {
        return values_.readFont(name, defaultValue);
    }

    const PreferenceLines &values() const { return values_; }

private:
    PreferenceLines values_;
};

class WritePreferences {
public:
    // Starts from the mode's file when it exists, so that what others wrote in it stays.
    WritePreferences(const QString &keyPath, StorageMode mode,
                      const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram());
    // Saves what was written since the last Save.
    ~WritePreferences();
    WritePreferences(const WritePreferences &) = delete;
    WritePreferences &operator=(const WritePreferences &) = delete;

    void writeBool(const QString &name, bool value);
    void writeInteger(const QString &name, int32_t value);
    void writeString(const QString &name, const QString &value);
    void writeFloat(const QString &name, double value);
    void writeFont(const QString &name, const InlayFont &value);

    PreferenceLines &values();

    // Replaces the file atomically with all its lines. True when the file now holds
    // them, and in the mode that keeps nothing. An existing file that could not be read
    // is never overwritten, since its other sections would be lost.
    bool save();

private:
    PreferenceLines values_;
    QString file_;
    bool unreadable_ = false;
    bool unsaved_ = false;
};
