/*
 * Maps each stored key name to a member of Preferences and a default rule in one static table,
 * then walks that table to read or write a whole Preferences through one PreferenceLines section.
 * Reading visits each key's member pointer, picks the typed read from the member's type, and falls
 * back to a default built for that key: either the field of a default-constructed value, or a
 * value taken from the screen size or a folder in the environment. Writing goes straight down the
 * table.
 */
#include "prefs/preferencekeys.h"

#include <algorithm>
#include <vector>

namespace {

using P = Preferences;
using D = PreferenceDefault;

// The key names are the program's own texts, some French, some misspelt on purpose:
// preferences saved by earlier versions must keep reading.
const PreferenceKey kKeys[] = {
    {QStringLiteral("Top"), &P::top, D::kCentredTop},
    {QStringLiteral("Left"), &P::left, D::kCentredLeft},
    {QStringLiteral("Width"), &P::width},
    {QStringLiteral("Height"), &P::height},
    {QStringLiteral("WindoState"), &P::windowState},
    {QStringLiteral("SendTo"), &P::sendTo},
    {QStringLiteral("Select when opening"), &P::selectWhenOpening},
    {QStringLiteral("Save list when quit"), &P::saveListWhenQuit},
    {QStringLiteral("Format pour Ajouter Datecode"), &P::formatAddDatecode},
    {QStringLiteral("Format pour Ajouter Timecode"), &P::formatAddTimecode},
    {QStringLiteral("Format pour Afficher Datecode"), &P::formatDisplayDatecode},
    {QStringLiteral("Format pour Renommer"), &P::formatRename},
    {QStringLiteral("Folder to open files"), &P::folderToOpenFiles, D::kVideoFolder},
    {QStringLiteral("Folder to open auto"), &P::folderToOpenAuto, D::kVideoFolder},
    {QStringLiteral("Folder for playlists"), &P::folderForPlaylists, D::kDocumentsFolder},
    {QStringLiteral("Save in the same folder"), &P::saveInSameFolder},
    {QStringLiteral("Folder where to save"), &P::folderWhereToSave, D::kVideoFolder},
    {QStringLiteral("formatdate1"), &P::formatDate1},
    {QStringLiteral("formatdate2"), &P::formatDate2},
    {QStringLiteral("When Incrust"), &P::whenInlay},
    {QStringLiteral("IncrustFont"), &P::inlayFont},
    {QStringLiteral("Duration of overlay"), &P::durationOfInlay},
    {QStringLiteral("Border Size"), &P::borderSize},
    {QStringLiteral("What Incrust"), &P::whatInlay},
    {QStringLiteral("Fichier F3"), &P::fileF3},
    {QStringLiteral("Fichier F4"), &P::fileF4},
    {QStringLiteral("Pelnix File"), &P::pelnixFile},
    {QStringLiteral("Frequence DV"), &P::dvSampleRateIndex},
    {QStringLiteral("standard DV"), &P::standardDv},
    {QStringLiteral("ratio DV"), &P::ratioDv},
    {QStringLiteral("Rewrap AVI type"), &P::rewrapAviType},
    {QStringLiteral("WAV sound pairs"), &P::wavSoundPairs},
    {QStringLiteral("Sort index"), &P::sortIndex},
    {QStringLiteral("Sort of shortcuts"), &P::sortOfShortcuts},
    {QStringLiteral("Portable Path"), &P::portablePath},
    {QStringLiteral("View"), &P::view},
    {QStringLiteral("Return"), &P::returnCount},
    {QStringLiteral("Volume"), &P::volume},
    {QStringLiteral("is Mute on"), &P::muteOn},
    {QStringLiteral("Played sound pairs"), &P::playedSoundPairs},
    {QStringLiteral("Incrust positionX"), &P::inlayPositionX},
    {QStringLiteral("Incrust positionY"), &P::inlayPositionY},
    {QStringLiteral("Incrust Sliders Visible"), &P::inlaySlidersVisible},
    {QStringLiteral("Alignement"), &P::inlayAlignment},
    {QStringLiteral("is Incrust On"), &P::inlayOn},
    {QStringLiteral("Decalage avanc\u00e9"), &P::timeDifferenceAdvanced},
    {QStringLiteral("Format to overlay Datecode1"), &P::formatInlayDatecode1},
    {QStringLiteral("Format to overlay Datecode2"), &P::formatInlayDatecode2},
    {QStringLiteral("Time difference"), &P::timeDifference},
    {QStringLiteral("texte1"), &P::personalText1},
    {QStringLiteral("texte2"), &P::personalText2},
    {QStringLiteral("liste gauche"), &P::listAtRight},
    {QStringLiteral("intervalle"), &P::interval},
    {QStringLiteral("template renommer"), &P::templateRename},
    {QStringLiteral("Datecode avant"), &P::datecodeBefore},
    {QStringLiteral("Timcode avant"), &P::timcodeBefore},
    {QStringLiteral("Format Dur\u00e9e"), &P::formatDuration},
    {QStringLiteral("Deinterlace"), &P::deinterlace},
    {QStringLiteral("Load Pelnix"), &P::loadPelnix},
    {QStringLiteral("Share container"), &P::shareContainer},
    {QStringLiteral("Share quality"), &P::shareQuality},
    {QStringLiteral("Share speed"), &P::shareSpeed},
    {QStringLiteral("Share inlay"), &P::shareInlay},
    {QStringLiteral("Share square pixels"), &P::shareSquarePixels},
    {QStringLiteral("Recording name template"), &P::templateRecording},
    {QStringLiteral("Recording date format"), &P::formatRecording},
    {QStringLiteral("Split by scn file"), &P::splitByScn},
    {QStringLiteral("Catalogue format"), &P::catalogueFormat},
};

// The defaults of the machine-dependent keys, filled into a default-constructed value.
void fillDefault(Preferences &defaults, const PreferenceKey &key, const Preferences &read,
                 const PreferenceEnvironment &environment)
{
    // Each rule but kField is valid only on a field of the type its std::get names: the centred
    // rules on int32_t fields, the folder rules on QString fields. Any other pairing throws
    // std::bad_variant_access.
    switch (key.defaultRule) {
    case D::kField:
        break;
    case D::kCentredTop:
        // Uses the height already stored in read, so Height must have been read first. With a 1080
        // screen and a window 800 high the default top is (1080 - 800) / 2 = 140. A window taller
        // than the screen gives a negative top, with integer division truncating toward zero.
        defaults.*std::get<int32_t P::*>(key.field) = (environment.screen.height() - read.height) / 2;
        break;
    case D::kCentredLeft:
        // The same centring across: a 1920 screen and a width of 1280 give (1920 - 1280) / 2 =
        // 320.
        defaults.*std::get<int32_t P::*>(key.field) = (environment.screen.width() - read.width) / 2;
        break;
    case D::kVideoFolder:
        defaults.*std::get<QString P::*>(key.field) = environment.videoFolder;
        break;
    case D::kDocumentsFolder:
        defaults.*std::get<QString P::*>(key.field) = environment.documentsFolder;
        break;
    }
}

// Reads one key into read, falling back to its default when the entry is missing or does not
// parse.
void readKey(const PreferenceLines &lines, const PreferenceKey &key, Preferences &read,
             const PreferenceEnvironment &environment)
{
    // A fresh default-constructed value for each key supplies the kField default; fillDefault
    // overwrites only the one field whose default depends on the machine.
    Preferences defaults;
    fillDefault(defaults, key, read, environment);
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(read.*member)>;
            const Value &fallback = defaults.*member;
            // The last branch takes the one remaining alternative, InlayFont, whose reader gathers
            // the record's fields from their separate entries.
            if constexpr (std::is_same_v<Value, bool>)
                read.*member = lines.readBool(key.name, fallback);
            else if constexpr (std::is_same_v<Value, int32_t>)
                read.*member = lines.readInteger(key.name, fallback);
            else if constexpr (std::is_same_v<Value, QString>)
                read.*member = lines.readString(key.name, fallback);
            else if constexpr (std::is_same_v<Value, double>)
                read.*member = lines.readFloat(key.name, fallback);
            else
                read.*member = lines.readFont(key.name, fallback);
        },
        key.field);
}

// True only for the Width and Height rows; two variants compare equal when they hold the same
// alternative with the same member pointer.
bool isWindowSize(const PreferenceKey *key)
{
    return key->field == PreferenceField(&P::width) || key->field == PreferenceField(&P::height);
}

}  // namespace

// A view of the static table, valid for the whole run, in writing order.
std::span<const PreferenceKey> preferenceKeys()
{
    return kKeys;
}

Preferences readPreferenceKeys(const PreferenceLines &lines, const PreferenceEnvironment &environment)
{
    // Pointers into the table are reordered, so the table itself keeps its writing order.
    std::vector<const PreferenceKey *> order;
    for (const PreferenceKey &key : kKeys)
        order.push_back(&key);
    // stable_partition moves Width and Height to the front and keeps every other key in table
    // order, so the centred defaults of Top and Left see the size read from the lines.
    std::stable_partition(order.begin(), order.end(), isWindowSize);

    Preferences read;
    for (const PreferenceKey *key : order)
        readKey(lines, *key, read, environment);
    return read;
}

// Writes every key whatever its value, so afterwards the section holds an entry for each table
// row; entries already present are replaced where they stand.
void writePreferenceKeys(PreferenceLines &lines, const Preferences &preferences)
{
    for (const PreferenceKey &key : kKeys) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(preferences.*member)>;
                const Value &value = preferences.*member;
                if constexpr (std::is_same_v<Value, bool>)
                    lines.writeBool(key.name, value);
                else if constexpr (std::is_same_v<Value, int32_t>)
                    lines.writeInteger(key.name, value);
                else if constexpr (std::is_same_v<Value, QString>)
                    lines.writeString(key.name, value);
                else if constexpr (std::is_same_v<Value, double>)
                    lines.writeFloat(key.name, value);
                else
                    lines.writeFont(key.name, value);
            },
            key.field);
    }
}
