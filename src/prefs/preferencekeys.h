// Every stored preference: its key, its field of Preferences and its default, as one
// table in the order the keys are written, and the walks that read and write the
// table through a section's lines. Pure; any thread.
#pragma once

#include "prefs/preferencelines.h"
#include "prefs/settings.h"

#include <QSize>
#include <QString>

#include <span>
#include <variant>

// Where a key's field lives; the alternative is the stored type.
using PreferenceField = std::variant<bool Preferences::*, int32_t Preferences::*, QString Preferences::*,
                                      double Preferences::*, InlayFont Preferences::*>;

// Defaults that depend on the machine rather than on the program.
enum class PreferenceDefault : uint8_t {
    kField,            // the field's value in a default-constructed Preferences
    kCentredTop,       // (screen height - height read) div 2
    kCentredLeft,      // (screen width - width read) div 2
    kVideoFolder,
    kDocumentsFolder,
};

struct PreferenceKey {
    QString name;
    PreferenceField field;
    PreferenceDefault defaultRule = PreferenceDefault::kField;
};

// What the machine-dependent defaults are made of.
struct PreferenceEnvironment {
    QSize screen = QSize(1920, 1080);
    QString videoFolder;
    QString documentsFolder;
};

// The keys in writing order.
std::span<const PreferenceKey> preferenceKeys();

// The value of every key, or its default: "Width" and "Height" first, since the
// defaults of "Top" and "Left" centre the window with them, then the table's order.
Preferences readPreferenceKeys(const PreferenceLines &lines, const PreferenceEnvironment &environment);

// Every key in the table's order.
void writePreferenceKeys(PreferenceLines &lines, const Preferences &preferences);
