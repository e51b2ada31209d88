// The life of the program's preferences: choosing the store at start and reading every
// key, saving them at exit or on request, deleting them, and changing the store from the
// options. The caller owns the settings and the storage mode; user-interface thread only.
// Questions and messages are left to the caller, which gets their texts from here.
#pragma once

#include "base/datetime.h"
#include "prefs/preferences.h"
#include "prefs/settings.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

inline const QString kPreferencesVersion = QStringLiteral("Morvik 7.2.1 en by Quenlor");
inline const QString kLastSavingFormat = QStringLiteral("yyyy/mm/dd hh:nn:ss am/pm");
inline const QString kPlaylistFileName = QStringLiteral("playlist.txt");

// The primary screen's size, or 1920 x 1080 when there is no screen.
QSize screenSizeForDefaults();

// Portable mode when its file exists; else normal mode when the stored "Exename" is this
// executable (letter case ignored), so that preferences saved by a copy of the program
// elsewhere are not taken; else none.
StorageMode chooseStorageMode(const PreferencesPlaces &places);

struct LoadedPreferences {
    Preferences settings;
    StorageMode mode = StorageMode::kNone;
};

// Chooses the store and reads every key; the defaults of the window's position centre it on
// a screen of the given size. In portable mode the paths saved under another program folder
// are moved to the current one; the start rules are applied and "Return" is set to 1.
LoadedPreferences loadPreferences(const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram(),
                                   QSize screen = screenSizeForDefaults());

// Folders get their trailing '/', the destination option is forced on when the destination
// folder no longer exists, and the inlay editing sliders start hidden.
void applyStartRules(Preferences &settings);

// The playlist saved at exit and reloaded at start.
QString preferredPlaylistFile(const Preferences &settings);

// Writes the version, the time of saving (now when none is given), the executable and every
// key into the mode's store; "Portable Path" becomes the executable's folder. Nothing happens
// in the mode that keeps nothing. True when the store holds them.
bool savePreferences(Preferences &settings, StorageMode mode,
                     const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram(),
                     std::optional<DateTime> savedAt = std::nullopt);

enum class Deletion : uint8_t {
    kDeclined,  // the user said no; nothing was touched
    kDeleted,   // a store existed and is gone
    kNotFound,  // there was nothing to delete
};

// "Do you really want to delete the Preferences of Morvik"
QString deletionQuestion();
// The information for kDeleted, the warning for kNotFound; empty for kDeclined.
QString deletionMessage(Deletion deletion);

// Asks confirm(deletionQuestion()); on yes deletes both stores. The storage mode stays.
Deletion deletePreferences(const std::function<bool(const QString &question)> &confirm,
                            const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram());

// What the options panel shows after a change of store.
struct StorageModeEffects {
    bool saveListEnabled = false;         // "Save the playlist when quit": ticked and enabled
    bool sendToEnabled = false;           // "Shortcut in SendTo...": ticked and enabled
    bool preferenceButtonsEnabled = false; // save now, delete
    bool foldersMoved = false;            // the panel's folder fields must show the settings again
};

// Sets the program's mode and removes the stores the new mode does not use. The two options
// above follow the mode in the settings too; in portable mode the folders outside the
// program's folder move into it, so that the drive carries everything the program uses.
StorageModeEffects setStorageMode(StorageMode &mode, StorageMode newMode, Preferences &settings,
                                   const PreferencesPlaces &places = PreferencesPlaces::ofThisProgram());
