/*
 * Checks that whole hours get an hours label and any other span gets days plus signed h, m and s
 * fields, and that rounding drops a fraction of a second: 1 h plus 0.4 s comes back as exactly 1
 * h.
 */
#include "commands/work/timedifference.h"

#include <gtest/gtest.h>

TEST(TimeDifference, LabelAndRounding)
{
    struct Case {
        double days;
        const char *text;
    } const cases[] = {
        {2.0 / 24, "2 hours"},
        {1.5 / 24, "0 days 01h 30m 00s"},
        {-1.0 / 24, "-1 hours"},
        {0, "0 hours"},
        {1.5, "1 days 12h 00m 00s"},
        {-(1.0 / 24 + 30.0 / 86400), "0 days -01h 00m -30s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(timeDifferenceText(c.days), QString::fromLatin1(c.text)) << c.days;
    EXPECT_DOUBLE_EQ(roundedTimeDifference(1.0 / 24 + 0.4 / 86400), 1.0 / 24);
}
