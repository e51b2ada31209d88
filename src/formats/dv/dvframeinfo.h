// What one DV frame of a stream says of itself, as the scene detector reads it and
// the inlay draws it: a plain value.
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvcodes.h"

#include <cstdint>

struct FrameInfo {
    int32_t frame = 0;           // DV frames of the stream before this one
    bool datecodeValid = false;  // a datecode forming a real date and time
    bool timecodeValid = false;  // a timecode pack
    bool formatValid = false;    // both the audio source and the video control pack
    DateTime datecode = 0;      // 0 when not valid
    TimecodeRec timecode;
    bool wide = false;  // 16:9
    bool isSystem525 = false;
    int32_t audioRate = 0;
    int32_t audioChannels = 0;
    int32_t audioBits = 0;
    bool operator==(const FrameInfo &) const = default;
};
