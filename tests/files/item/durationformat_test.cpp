/*
 * Checks the two ways a duration is labelled, one ending in frames and one in milliseconds. The
 * largest non-zero unit picks the pattern, and every smaller unit is then zero-padded.
 */
#include "files/item/durationformat.h"

#include <gtest/gtest.h>

namespace {

// Durations count 100 ns units, so a second is 10,000,000 and one frame at 25 fps is 400,000.
constexpr int64_t kSecond = 10000000;
constexpr int64_t kPalFrame = 400000;

struct DurationCase {
    int64_t duration;
    const char *frames;
    const char *milliseconds;
};

TEST(DurationFormat, LargestUnitDecidesThePattern)
{
    // The last case is 9,999,999 units past 30 h, which is 24.99 frames and 999.9 ms; both are cut
    // down rather than rounded up, so they give 24fr and 999ms.
    const DurationCase cases[] = {
        {59 * kSecond + 12 * kPalFrame, "59s 12fr", "59s 480ms"},
        {7 * kPalFrame, "7fr", "280milliseconds"},
        {0, "0fr", "0milliseconds"},
        {(3600 + 2 * 60 + 3) * kSecond + 4 * kPalFrame, "1h 02mn 03s 04fr", "1h 02mn 03s 160ms"},
        {(5 * 60) * kSecond, "5mn 00s 00fr", "5mn 00s 000ms"},
        {(30 * 3600) * kSecond + 9999999, "30h 00mn 00s 24fr", "30h 00mn 00s 999ms"},
    };
    for (const DurationCase &c : cases) {
        EXPECT_EQ(frameDurationText(c.duration, kPalFrame), QString::fromLatin1(c.frames)) << c.duration;
        EXPECT_EQ(millisecondDurationText(c.duration), QString::fromLatin1(c.milliseconds)) << c.duration;
    }
}

TEST(DurationFormat, NtscFramesAndAMissingFrameTime)
{
    // 29 frames of 333,667 units come to 9,676,343, which is still under one second, so the label
    // is 1s 29fr.
    EXPECT_EQ(frameDurationText(kSecond + 29 * 333667, 333667), QStringLiteral("1s 29fr"));
    // A stream without frame time must not divide by zero.
    EXPECT_EQ(frameDurationText(2 * kSecond + 5, 0), QStringLiteral("2s 00fr"));
}

}  // namespace
