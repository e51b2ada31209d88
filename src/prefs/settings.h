// The program-wide settings: every preference with its default, as one plain value.
// The main window owns the one instance for the whole run, on the user-interface thread;
// the preference keys and their table are in preferencekeys.h.
#pragma once

#include "media/inlay/incrustrec.h"
#include "media/share/shareoptions.h"

#include <QString>

#include <cstdint>

// The overlay's own defaults (incrustrec.h), which its stored fields start from.
inline const TIncrustSettings &DefaultIncrustSettings()
{
    static const TIncrustSettings defaults;
    return defaults;
}

struct TPreferences {
    // Main window bounds; the defaults of top and left centre the window on the screen.
    int32_t top = 0;
    int32_t left = 0;
    int32_t width = 596;
    int32_t height = 546;
    int32_t windowState = 0;  // 0 normal, 1 minimised, 2 maximised

    bool sendTo = false;
    bool selectWhenOpening = false;
    bool saveListWhenQuit = false;

    QString formatAjouterDatecode = QStringLiteral("dd.mm.yyyy_hh.nn.ss");
    QString formatAjouterTimecode = QStringLiteral("ddddd tt");
    QString formatAfficherDatecode = QStringLiteral("ddddd tt");
    QString formatRenommer = QStringLiteral("yyyymmdd_hh.nn.ss");

    // Default to the user's video and documents folders.
    QString folderToOpenFiles;
    QString folderToOpenAuto;
    QString folderForPlaylists;
    bool saveInSameFolder = true;
    QString folderWhereToSave;

    // The overlay record's stored fields, as codes (see IncrustSettingsFromPreferences).
    QString formatDate1 = DefaultIncrustSettings().Settings.Format1;
    QString formatDate2 = DefaultIncrustSettings().Settings.Format2;
    int32_t whenIncrust = static_cast<int32_t>(DefaultIncrustSettings().Settings.When);
    TfontRecord incrustFont = DefaultIncrustSettings().Settings.Font;
    int32_t durationOfOverlay = DefaultIncrustSettings().Settings.Duration;
    int32_t borderSize = DefaultIncrustSettings().Settings.BorderSize;
    int32_t whatIncrust = static_cast<int32_t>(DefaultIncrustSettings().kind);

    QString fichierF3;
    QString fichierF4;
    QString pelnixFile;

    int32_t frequenceDv = 2;  // index into 32000, 44100, 48000
    int32_t standardDv = 0;   // 0 Pal, 1 Ntsc
    int32_t ratioDv = 0;      // 0 4x3, 1 16x9
    QString sortIndex = QStringLiteral("alpha");
    int32_t sortOfShortcuts = 0;
    QString portablePath;     // the executable's folder at the last save
    int32_t view = 0;
    int32_t returnCount = 0;  // "Return": 1 once the program has run with these preferences
    int32_t volume = 5000;    // 0..10000
    bool muteOn = false;

    int32_t incrustPositionX = DefaultIncrustSettings().position.x;
    int32_t incrustPositionY = DefaultIncrustSettings().position.y;
    bool incrustSlidersVisible = false;
    int32_t alignement = static_cast<int32_t>(DefaultIncrustSettings().alignment);
    bool incrustOn = false;
    bool decalageAvance = false;
    QString formatOverlayDatecode1 = QStringLiteral("ddddd");
    QString formatOverlayDatecode2 = QStringLiteral("tt");
    double timeDifference = 0;  // days
    QString texte1 = kDefaultPersonalTemplate1;
    QString texte2 = kDefaultPersonalTemplate2;
    bool listeGauche = false;
    int32_t intervalle = 30;
    QString templateRenommer = QStringLiteral("video'%D.avi");
    bool datecodeAvant = false;
    bool timcodeAvant = false;
    int32_t formatDuree = 0;
    bool deinterlace = true;
    bool loadPelnix = true;

    // Export for sharing.
    int32_t shareContainer = 0;                       // 0 MP4, 1 Matroska
    int32_t shareQuality = kDefaultShareQuality;      // libx264's constant rate factor, 0..51
    QString shareSpeed = kDefaultSharePreset;         // a libx264 preset name
    bool shareInlay = false;                          // burn the inlay into the picture
    bool shareSquarePixels = true;                    // else the 720 DV columns

    bool operator==(const TPreferences &) const = default;
};

// The shared overlay state as the preferences hold it; codes that name nothing give
// their defaults. The templates follow the kind of inlay with the personal texts.
TIncrustSettings IncrustSettingsFromPreferences(const TPreferences &preferences);
void StoreIncrustSettings(TPreferences &preferences, const TIncrustSettings &incrust);

// An export for sharing as the preferences set it, to the container given: quality
// and speed as stored (values out of range give the defaults), the pixels, the inlay
// when it is to be burnt in, the subtitle lines of the .srt command (the overlay's
// settings) and chapter titles dated in the display format. No chapters: the export's
// command reads them from the scene file.
TShareOptions ShareOptionsFromPreferences(const TPreferences &preferences, TShareContainer container);
