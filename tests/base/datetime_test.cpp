/*
 * Tests encodeDateTime and decodeDateTime, which turn calendar fields into a count of days and
 * back again. Day 0 is 30 December 1899 and the fraction is the time of day. Impossible fields
 * give an empty result, and decoding rounds to the millisecond.
 */
#include "base/datetime.h"

#include <gtest/gtest.h>

TEST(DateTime, EncodesKnownDays)
{
    // Counting from day 0 on 1899-12-30, 1900-01-01 falls on 2 and 1970-01-01 on 25569, and the
    // day before day 0 is -1.
    struct Case { int y, mo, d; double days; } cases[] = {
        {1899, 12, 30, 0}, {1900, 1, 1, 2}, {1970, 1, 1, 25569}, {2000, 3, 1, 36586}, {2024, 7, 8, 45481},
        {1899, 12, 29, -1},
    };
    for (const auto &c : cases) {
        auto v = encodeDateTime(c.y, c.mo, c.d);
        ASSERT_TRUE(v) << c.y << '-' << c.mo << '-' << c.d;
        EXPECT_DOUBLE_EQ(*v, c.days) << c.y << '-' << c.mo << '-' << c.d;
    }
}

TEST(DateTime, RefusesImpossibleDatesAndTimes)
{
    EXPECT_FALSE(encodeDateTime(2003, 2, 29));
    EXPECT_TRUE(encodeDateTime(2004, 2, 29));
    EXPECT_FALSE(encodeDateTime(1900, 2, 29));  // century rule
    EXPECT_TRUE(encodeDateTime(2000, 2, 29));
    EXPECT_FALSE(encodeDateTime(2004, 13, 1));
    EXPECT_FALSE(encodeDateTime(2004, 0, 1));
    EXPECT_FALSE(encodeDateTime(2004, 4, 31));
    // Hour 24, minute 60 and second 60 are each one past the top of their range.
    EXPECT_FALSE(encodeDateTime(2004, 4, 30, 24, 0, 0));
    EXPECT_FALSE(encodeDateTime(2004, 4, 30, 23, 60, 0));
    EXPECT_FALSE(encodeDateTime(2004, 4, 30, 23, 59, 60));
}

TEST(DateTime, DecodeRoundsToTheMillisecond)
{
    auto v = encodeDateTime(2004, 7, 14, 10, 32, 5, 999);
    ASSERT_TRUE(v);
    DateTimeFields f = decodeDateTime(*v);
    EXPECT_EQ(f.year, 2004);
    EXPECT_EQ(f.month, 7);
    EXPECT_EQ(f.day, 14);
    EXPECT_EQ(f.hour, 10);
    EXPECT_EQ(f.minute, 32);
    EXPECT_EQ(f.second, 5);
    EXPECT_EQ(f.millisecond, 999);
    EXPECT_EQ(f.dayOfWeek, 4);  // a Wednesday

    // A value a hair below midnight rounds up to the next day, not to 23:59:59.1000.
    DateTimeFields next = decodeDateTime(*encodeDateTime(2004, 7, 15) - 1e-10);
    EXPECT_EQ(next.day, 15);
    EXPECT_EQ(next.hour, 0);
}

TEST(DateTime, NegativeValuesKeepAPositiveTimeOfDay)
{
    auto v = encodeDateTime(1899, 12, 29, 6, 0, 0);
    ASSERT_TRUE(v);
    // Six hours is a quarter day, and before day 0 that quarter is taken away from the day number:
    // -1 - 0.25 = -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(*v, -1.25);
    DateTimeFields f = decodeDateTime(-1.25);
    EXPECT_EQ(f.day, 29);
    EXPECT_EQ(f.hour, 6);
    // This is exact equality: the trip through whole milliseconds must give back -1.25 unchanged.
    EXPECT_EQ(millisecondsToDateTime(dateTimeToMilliseconds(-1.25)), -1.25);
}
