// The dates a camera's clock cannot have been right about.
#include "formats/dv/clockfault.h"

#include <gtest/gtest.h>

namespace {

// Dereferences encodeDateTime's result without checking it, so every case must name a real
// calendar date. The hour defaults to noon.
DateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return *encodeDateTime(year, month, day, hour, minute, second);
}

struct ClockCase {
    const char *what;
    DateTime date;
    std::optional<DateTime> previous;
    std::optional<ClockFault> fault;
};

}  // namespace

TEST(ClockFaults, DatesThatCannotBeRightAreFlaggedAndOthersAreNot)
{
    // Cases are judged against a file made at noon on 1 March 2024: 3 March counts as future,
    // while 23:00 on 1 March does not.
    const DateTime fileDate = at(2024, 3, 1);
    const ClockCase kCases[] = {
        {"a date of zero seconds", at(1970, 1, 1, 0, 0, 7), std::nullopt, ClockFault::kEpoch},
        {"a clock never set", at(2000, 1, 1, 0, 3, 12), std::nullopt, ClockFault::kUnsetClock},
        {"New Year 2000 later in the day", at(2000, 1, 1, 14, 0, 0), std::nullopt, std::nullopt},
        {"after the file was made", at(2024, 3, 3), std::nullopt, ClockFault::kFuture},
        {"within a day of the file (another time zone)", at(2024, 3, 1, 23, 0, 0), std::nullopt, std::nullopt},
        {"earlier than the frame before", at(2019, 5, 1, 10, 0, 0), at(2019, 5, 1, 10, 0, 2), ClockFault::kBackwards},
        {"across midnight", at(2019, 5, 2, 0, 0, 0), at(2019, 5, 1, 23, 59, 59), std::nullopt},
        {"the same second again", at(2019, 5, 1, 10, 0, 2), at(2019, 5, 1, 10, 0, 2), std::nullopt},
        {"a later recording", at(2020, 8, 1, 9, 0, 0), at(2019, 5, 1, 10, 0, 2), std::nullopt},
    };
    for (const ClockCase &c : kCases) {
        // Each case checks one date against the frame before it, where previous is nothing for a
        // first frame; a nullopt fault means the date must pass.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clockFaultOf(c.date, c.previous, fileDate), c.fault);
    }
    EXPECT_EQ(clockFaultOf(at(2099, 1, 1), std::nullopt, std::nullopt), std::nullopt) << "no file date, no future";
}
