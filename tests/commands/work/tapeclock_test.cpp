// The value of "Set the clock of this tape": every form a user may write is read as
// meant, and read back from the text the dialog writes; what is no change is refused.
#include "commands/work/tapeclock.h"

#include <gtest/gtest.h>

TEST(TapeClockValue, EveryFormIsReadAsMeantAndWrittenBackTheSame)
{
    constexpr double kHour = 1.0 / 24;
    const struct {
        const char *text;
        double days;
        std::optional<DateTime> start;
        int64_t from;
    } kCases[] = {
        {"+2h", 2 * kHour, std::nullopt, 0},
        {"-30m", -0.5 * kHour, std::nullopt, 0},
        {"+10s", 10.0 / 86400, std::nullopt, 0},
        {"+365d", 365, std::nullopt, 0},
        {"-0.5", -0.5, std::nullopt, 0},
        {"3", 3, std::nullopt, 0},
        {"+1d@1500", 1, std::nullopt, 1500},
        {"2004-07-14 10:32:06", 0, encodeDateTime(2004, 7, 14, 10, 32, 6), 0},
        {"2004-07-14T10:32:06@25", 0, encodeDateTime(2004, 7, 14, 10, 32, 6), 25},
        {" 2004-07-14 10:32:06 @ 25 ", 0, encodeDateTime(2004, 7, 14, 10, 32, 6), 25},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.text);
        const std::optional<TapeClock> clock = parseTapeClock(QString::fromLatin1(c.text));
        ASSERT_TRUE(clock);
        EXPECT_NEAR(clock->shiftDays, c.days, 1e-12);
        EXPECT_EQ(clock->startDate, c.start);
        EXPECT_EQ(clock->fromFrame, c.from);
        const std::optional<TapeClock> again = parseTapeClock(tapeClockText(*clock));
        ASSERT_TRUE(again) << tapeClockText(*clock).toStdString();
        EXPECT_NEAR(again->shiftDays, clock->shiftDays, 1e-9);
        EXPECT_EQ(again->startDate, clock->startDate);
        EXPECT_EQ(again->fromFrame, clock->fromFrame);
    }
    for (const char *wrong : {"", "soon", "+2x", "2h@", "+2h@-1", "2004-02-30 10:00:00", "2004-07-14", "@10"}) {
        EXPECT_FALSE(parseTapeClock(QString::fromLatin1(wrong))) << wrong;
    }
}
