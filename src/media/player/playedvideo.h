// What the player needs of the file it shows, as a plain value the file item makes
// (files/item/videoitem.h): where it is, whether it holds a picture and sound, its
// DV type and system, picture size, aspect and frame rate, the codec and name its
// messages quote, and the time difference the inlay adds. The player keeps its own
// copy; any thread may make one.
#pragma once

#include "formats/avi/avidvtype.h"
#include "formats/dv/dvprofile.h"

#include <QString>

#include <optional>

struct PlayedVideo {
    QString path;
    QString name;   // file name shown in the messages
    QString codec;  // as the list shows it, quoted by the message of a codec the player cannot decode
    bool hasPicture = false;
    bool hasSound = false;
    bool twoSoundPairs = false;  // DV sound of two stereo pairs (32 kHz 12-bit, four channels)
    // DV files only: the DV graph, the datecode under the inlay and the aspect of each frame.
    std::optional<AviDvType> dvType;
    std::optional<TvSystem> system;
    int width = 0;  // stored picture
    int height = 0;
    bool wide = false;            // 16:9, as the first frame says
    double fps = 0;               // as the list shows it; 0: positions in media time
    QString imageText;            // the list's picture label ("720 x 576 (Pal"), which the status repeats
    double displayTimeDifference = 0;  // days the inlay adds to the datecode

    bool isDv() const { return dvType.has_value(); }
    // The height the picture is shown at: for DV, that of its aspect at its width.
    int displayHeight() const { return isDv() ? (wide ? width * 9 / 16 : width * 3 / 4) : height; }
    bool operator==(const PlayedVideo &) const = default;
};
