/*
 * Writes a count of 100 ns units as hours, minutes and seconds plus a rest of frames or
 * milliseconds, starting the pattern at the largest non-zero unit.
 */
#include "files/item/durationformat.h"

#include "base/textformat.h"

#include <array>

namespace {

constexpr int64_t kUnitsPerSecond = 10000000;
constexpr int64_t kUnitsPerMillisecond = 10000;

// Patterns for the largest non-zero unit, hours first; the last takes the rest alone.
using DurationPatterns = std::array<const char *, 4>;
constexpr DurationPatterns kFramePatterns = {"%dh %.2dmn %.2ds %.2dfr", "%dmn %.2ds %.2dfr", "%ds %.2dfr", "%dfr"};
constexpr DurationPatterns kMillisecondPatterns = {"%dh %.2dmn %.2ds %.3dms", "%dmn %.2ds %.3dms", "%ds %.3dms",
                                                   "%dmilliseconds"};

QString durationText(int64_t duration, int64_t rest, const DurationPatterns &patterns)
{
    // 621200000 units is 62 s with 1200000 left over: 1 minute, 2 seconds and 120 ms, so "1mn 02s
    // 120ms". Hours are never wrapped into days.
    const int64_t seconds = duration / kUnitsPerSecond;
    const int64_t h = seconds / 3600;
    const int64_t m = seconds / 60 % 60;
    const int64_t s = seconds % 60;
    if (h > 0)
        return formatText(QString::fromLatin1(patterns[0]), {h, m, s, rest});
    if (m > 0)
        return formatText(QString::fromLatin1(patterns[1]), {m, s, rest});
    if (s > 0)
        return formatText(QString::fromLatin1(patterns[2]), {s, rest});
    return formatText(QString::fromLatin1(patterns[3]), {rest});
}

}  // namespace

QString frameDurationText(int64_t duration, int64_t frameTime)
{
    // Frames are the whole frame times within the last second: 5000000 units at 400000 per frame
    // gives 12.
    const int64_t frames = frameTime > 0 ? duration % kUnitsPerSecond / frameTime : 0;
    return durationText(duration, frames, kFramePatterns);
}

QString millisecondDurationText(int64_t duration)
{
    return durationText(duration, duration % kUnitsPerSecond / kUnitsPerMillisecond, kMillisecondPatterns);
}
