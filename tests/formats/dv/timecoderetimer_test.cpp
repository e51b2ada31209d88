#include "formats/dv/timecoderetimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TimecodeRec tc(int h, int m, int s, int f, bool dropFrame = false)
{
    return TimecodeRec{static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s),
                       static_cast<uint8_t>(f), dropFrame};
}

// The source frame each new frame comes from, as the frame rate changer picks it:
// `frames` new frames from a run of source frames counted on from `first`.
std::vector<std::optional<TimecodeRec>> changedRate(const TimecodeRec &first, bool sourceIs525, int frames)
{
    const int sourceRate = sourceIs525 ? 30 : 25;
    const int64_t start = timecodeToFrameCount(first, sourceRate);
    std::vector<std::optional<TimecodeRec>> sources;
    for (int i = 0; i < frames; ++i) {
        // Frame i starts at i / target rate; the source frame showing then.
        const int64_t source = sourceIs525 ? i * 30000 / 25 / 1001 : i * 25 * 1001 / 30000;
        sources.push_back(frameCountToTimecode(start + source, sourceRate, first.dropFrame));
    }
    return sources;
}

std::vector<std::string> retimed(bool sourceIs525, const std::vector<std::optional<TimecodeRec>> &sources)
{
    TimecodeRetimer retimer(!sourceIs525);
    std::vector<std::string> texts;
    for (const auto &source : sources) {
        const std::optional<TimecodeRec> out = retimer.next(source, sourceIs525);
        texts.push_back(out ? timecodeText(*out) : "none");
    }
    return texts;
}

// Every new frame counts one on from the frame before, from `first`.
std::vector<std::string> counting(const TimecodeRec &first, int frames)
{
    const int rate = first.dropFrame ? 30 : 25;
    const int64_t start = timecodeToFrameCount(first, rate);
    std::vector<std::string> texts;
    for (int i = 0; i < frames; ++i)
        texts.push_back(timecodeText(frameCountToTimecode(start + i, rate, first.dropFrame)));
    return texts;
}

TEST(TimecodeRetimer, CountsOnInTheNewSystemFromTheFirstSourceFrame)
{
    struct Case {
        const char *name;
        TimecodeRec source;
        bool sourceIs525;
        int frames;
        TimecodeRec first;  // of the new frames
    };
    for (const Case &c : {
             // One picture in five repeated: no timecode repeats, frames count to 29.
             Case{"PAL to NTSC", tc(0, 10, 0, 0), false, 75, tc(0, 10, 0, 0, true)},
             // Drop-frame: 00:01:00;00 and ;01 do not exist.
             Case{"PAL to NTSC in a minute that drops", tc(0, 1, 0, 0), false, 40, tc(0, 1, 0, 2, true)},
             Case{"PAL to NTSC across a dropping minute", tc(0, 0, 59, 10), false, 40, tc(0, 0, 59, 12, true)},
             // One picture in six dropped: frame numbers stay below 25.
             Case{"NTSC to PAL", tc(0, 10, 0, 0, true), true, 60, tc(0, 10, 0, 0)},
             Case{"NTSC to PAL, frame number scaled", tc(1, 2, 3, 24, true), true, 60, tc(1, 2, 3, 20)},
             Case{"NTSC non-drop to PAL", tc(0, 1, 0, 0), true, 60, tc(0, 1, 0, 0)},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(retimed(c.sourceIs525, changedRate(c.source, c.sourceIs525, c.frames)), counting(c.first, c.frames));
    }
}

TEST(TimecodeRetimer, TakesTheSourcesTimeAgainWhereItsTimecodeBreaks)
{
    std::vector<std::optional<TimecodeRec>> sources = changedRate(tc(0, 10, 0, 0), false, 12);
    const std::vector<std::optional<TimecodeRec>> second = changedRate(tc(2, 30, 15, 5), false, 12);
    sources.insert(sources.end(), second.begin(), second.end());
    std::vector<std::string> expected = counting(tc(0, 10, 0, 0, true), 12);
    const std::vector<std::string> after = counting(tc(2, 30, 15, 6, true), 12);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(retimed(false, sources), expected);

    // A timecode that runs backwards is a break too.
    EXPECT_EQ(retimed(true, {tc(0, 0, 5, 0, true), tc(0, 0, 4, 0, true)}),
              (std::vector<std::string>{"00:00:05:00", "00:00:04:00"}));
}

TEST(TimecodeRetimer, AFrameWithoutTimecodeKeepsTheCountGoing)
{
    EXPECT_EQ(retimed(false, {std::nullopt, tc(0, 10, 0, 0), std::nullopt, tc(0, 10, 0, 2)}),
              (std::vector<std::string>{"none", "00:10:00;00", "00:10:00;01", "00:10:00;02"}));
    // A new run starts afresh.
    TimecodeRetimer retimer(false);
    retimer.next(tc(0, 10, 0, 0, true), true);
    retimer.restart();
    EXPECT_EQ(timecodeText(*retimer.next(tc(0, 20, 0, 0, true), true)), "00:20:00:00");
}

}  // namespace
