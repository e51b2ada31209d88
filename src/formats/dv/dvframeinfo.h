// What one DV frame of a stream says of itself, as the scene detector reads it and
// the inlay draws it: a plain value.
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvcodes.h"

#include <cstdint>

struct TFrameInfo {
    int32_t Frame = 0;           // DV frames of the stream before this one
    bool DatecodeValid = false;  // a datecode forming a real date and time
    bool TimecodeValid = false;  // a timecode pack
    bool FormatValid = false;    // both the audio source and the video control pack
    TDateTime Datecode = 0;      // 0 when not valid
    TTimecodeRec Timecode;
    bool Wide = false;  // 16:9
    bool Is525 = false;
    int32_t AudioRate = 0;
    int32_t AudioChannels = 0;
    int32_t AudioBits = 0;
    bool operator==(const TFrameInfo &) const = default;
};
