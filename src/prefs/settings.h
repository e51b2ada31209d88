// The program-wide settings: every preference with its default, as one plain value.
// The main window owns the one instance for the whole run, on the user-interface thread;
// the preference keys and their table are in preferencekeys.h.
#pragma once

#include "formats/dv/dvaudio.h"
#include "media/inlay/inlaysettings.h"
#include "media/share/shareoptions.h"

#include <QString>

#include <cstdint>

// The inlay's own defaults (inlaysettings.h), which its stored fields start from.
inline const InlaySettings &defaultInlaySettings()
{
    static const InlaySettings defaults;
    return defaults;
}

struct Preferences {
    // Main window bounds; the defaults of top and left centre the window on the screen.
    int32_t top = 0;
    int32_t left = 0;
    int32_t width = 596;
    int32_t height = 546;
    int32_t windowState = 0;  // 0 normal, 1 minimised, 2 maximised

    bool sendTo = false;
    bool selectWhenOpening = false;
    bool saveListWhenQuit = false;

    QString formatAddDatecode = QStringLiteral("dd.mm.yyyy_hh.nn.ss");
    QString formatAddTimecode = QStringLiteral("ddddd tt");
    QString formatDisplayDatecode = QStringLiteral("ddddd tt");
    QString formatRename = QStringLiteral("yyyymmdd_hh.nn.ss");

    // Default to the user's video and documents folders.
    QString folderToOpenFiles;
    QString folderToOpenAuto;
    QString folderForPlaylists;
    bool saveInSameFolder = true;
    QString folderWhereToSave;

    // The inlay record's stored fields, as codes (see InlaySettingsFromPreferences).
    QString formatDate1 = defaultInlaySettings().settings.format1;
    QString formatDate2 = defaultInlaySettings().settings.format2;
    int32_t whenInlay = static_cast<int32_t>(defaultInlaySettings().settings.when);
    InlayFont inlayFont = defaultInlaySettings().settings.font;
    int32_t durationOfInlay = defaultInlaySettings().settings.duration;
    int32_t borderSize = defaultInlaySettings().settings.borderSize;
    int32_t whatInlay = static_cast<int32_t>(defaultInlaySettings().kind);

    QString fileF3;
    QString fileF4;
    QString pelnixFile;

    int32_t dvSampleRateIndex = 2;  // index into 32000, 44100, 48000
    int32_t standardDv = 0;   // 0 Pal, 1 Ntsc
    int32_t ratioDv = 0;      // 0 4x3, 1 16x9
    int32_t rewrapAviType = 0;  // the AVI that Rewrap writes: 0 type 2, 1 type 1
    // Four-channel sound in "Extract audio": 0 one four-channel WAV, 1 two stereo WAVs.
    int32_t wavSoundPairs = 0;
    QString sortIndex = QStringLiteral("alpha");
    int32_t sortOfShortcuts = 0;
    QString portablePath;     // the executable's folder at the last save
    int32_t view = 0;
    int32_t returnCount = 0;  // "Return": 1 once the program has run with these preferences
    int32_t volume = 5000;    // 0..10000
    bool muteOn = false;
    // What the player plays of four-channel DV sound, a DvAudioPairs code: both pairs mixed unless chosen.
    int32_t playedSoundPairs = static_cast<int32_t>(DvAudioPairs::Both);

    int32_t inlayPositionX = defaultInlaySettings().position.x;
    int32_t inlayPositionY = defaultInlaySettings().position.y;
    bool inlaySlidersVisible = false;
    int32_t inlayAlignment = static_cast<int32_t>(defaultInlaySettings().alignment);
    bool inlayOn = false;
    bool timeDifferenceAdvanced = false;
    QString formatInlayDatecode1 = QStringLiteral("ddddd");
    QString formatInlayDatecode2 = QStringLiteral("tt");
    double timeDifference = 0;  // days
    QString personalText1 = kDefaultPersonalTemplate1;
    QString personalText2 = kDefaultPersonalTemplate2;
    bool listAtRight = false;
    int32_t interval = 30;
    QString templateRename = QStringLiteral("video'%D.avi");
    bool datecodeBefore = false;
    bool timcodeBefore = false;
    int32_t formatDuration = 0;
    bool deinterlace = true;
    bool loadPelnix = true;

    // Export for sharing.
    int32_t shareContainer = 0;                       // 0 MP4, 1 Matroska
    int32_t shareQuality = kDefaultShareQuality;      // libx264's constant rate factor, 0..51
    QString shareSpeed = kDefaultSharePreset;         // a libx264 preset name
    bool shareInlay = false;                          // burn the inlay into the picture
    bool shareSquarePixels = true;                    // else the 720 DV columns

    // Split in recordings: each output named from the template (the rename placeholders,
    // %D its start), cut at the scenes of the scn file instead of the recordings when asked.
    QString templateRecording = QStringLiteral("%D");
    QString formatRecording = QStringLiteral("yyyy-mm-dd hh.nn.ss");
    bool splitByScn = false;
    // What "Export the catalogue" writes: 0 CSV, 1 an openDocument spreadsheet, 2 an Excel
    // workbook, 3 an openDocument text, 4 a Word document.
    int32_t catalogueFormat = 0;

    bool operator==(const Preferences &) const = default;
};

// The shared inlay state as the preferences hold it; codes that name nothing give
// their defaults. The templates follow the kind of inlay with the personal texts.
InlaySettings inlaySettingsFromPreferences(const Preferences &preferences);
void storeInlaySettings(Preferences &preferences, const InlaySettings &inlay);

// An export for sharing as the preferences set it, to the container given: quality
// and speed as stored (values out of range give the defaults), the pixels, the inlay
// when it is to be burnt in, the subtitle lines of the .srt command (the inlay's
// settings) and chapter titles dated in the display format. No chapters: the export's
// command reads them from the scene file.
ShareOptions shareOptionsFromPreferences(const Preferences &preferences, ShareContainer container);
