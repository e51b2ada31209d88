// The first pass of an export: every DV frame's metadata read through the datecode
// detector, before anything is encoded, for what the container needs up front: the
// TV system and the aspect most frames have, the recording date of the first frame
// that has one, where each recording begins (chapters without a scene file), the
// subtitle cues (the date lines as the .srt command makes them) and each frame's
// facts (its date for chapter titles, its timecode and aspect for the picture).
//
// Pure over its source: runs on the export's thread, owns its results.
#pragma once

#include "media/dvfilters/datecodescenes.h"
#include "media/inlay/inlaysettings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ShareSource;

// A subtitle: frames [begin, end) show the text (its lines joined by a line break).
struct ShareCue {
    int64_t begin = 0;
    int64_t end = 0;
    QString text;
    bool operator==(const ShareCue &) const = default;
};

struct ShareScan {
    int64_t frames = 0;  // every chunk of the DV stream, whole frame or not
    bool is525 = false;  // of the first whole DV frame
    bool wide = false;   // the aspect of most whole DV frames (4:3 when as many are 4:3)
    std::optional<DateTime> firstDatecode;
    std::vector<int64_t> recordingStarts;  // 0 first
    std::vector<ShareCue> cues;
    std::vector<FrameInfo> infos;  // per frame; a chunk that is no DV frame repeats the one before
    bool frameSound = false;        // some DV frame carries sound
    bool secondPair = false;        // some DV frame carries a second stereo pair
};

// Reads every frame of the source; progress(n) after frame n when given; nullopt as
// soon as aborted() says so, or when no frame is a whole DV frame (*error set then).
std::optional<ShareScan> scanForSharing(ShareSource &source, const InlayRecord &subtitleSettings,
                                         const std::function<void(int64_t frame)> &progress,
                                         const std::function<bool()> &aborted, QString *error);

// The lines of a subtitle as one text: the empty ones left out.
QString cueText(const QString &line1, const QString &line2);
