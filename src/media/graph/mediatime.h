// Media times: 64-bit counts of 100 ns, the unit of every sample time, position
// and duration in the media layer; frame positions count from 0; the frame times
// of the two DV systems are in formats/dv/dvprofile.h. Constants only.
#pragma once

#include <cstdint>

using MediaTime = int64_t;

constexpr MediaTime kUnitsPerSecond = 10'000'000;
constexpr MediaTime kUnitsPerMillisecond = 10'000;

// The unit of positions given to and read from a seeking interface.
enum class TimeFormat {
    MediaTime,  // 100 ns units
    Frame,      // frame numbers
};
