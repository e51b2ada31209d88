// The health of a tape, summed up from the records of its frames: how much of it came
// off the heads damaged, where its timecode breaks or repeats, where its date jumps,
// and the dates that cannot be right (a camera whose clock was never set, or set wrong).
// Pure; the scan belongs to its caller.
#pragma once

#include "formats/dv/clockfault.h"
#include "files/tape/framereport.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Frames of one kind: how many, and the first one.
struct FrameTally {
    int64_t frames = 0;
    int64_t first = -1;
    void add(int64_t frame)
    {
        if (frames++ == 0)
            first = frame;
    }
};

struct TapeHealth {
    int64_t frames = 0;
    int64_t unreadableFrames = 0;  // chunks that are no whole DV frame
    int64_t recordings = 0;
    FrameTally damaged;
    FrameTally wholePictureConcealed;
    int64_t concealedBlocks = 0;
    int64_t errorBlocks = 0;
    int64_t longestDamagedRun = 0;
    int64_t longestDamagedRunFirst = -1;
    FrameTally soundErrors;
    int64_t lostSamples = 0;
    FrameTally missingPacks;
    FrameTally timecodeBreaks;   // a timecode that is not the one after the previous frame's
    FrameTally timecodeRepeats;  // the previous frame's timecode again
    FrameTally dateBreaks;       // a new recording after the first
    std::array<FrameTally, kClockFaultKinds> clockFaults;
};

// Fed the frames in order.
class TapeHealthScan {
public:
    void add(const FrameRecord &record);
    const TapeHealth &health() const { return health_; }

private:
    TapeHealth health_;
    int64_t run_ = 0;
    std::optional<TimecodeRec> previousTimecode_;
    bool previousIs525_ = false;
};

// The summary as lines of text, and as a JSON object (snake_case keys, frame numbers from 0).
QString tapeHealthText(const TapeHealth &health);
QJsonObject tapeHealthJson(const TapeHealth &health);
