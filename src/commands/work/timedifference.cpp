/*
 * Rounds a difference in days to whole seconds, split into days, hours, minutes and seconds, to
 * sum back into days or to write out.
 */
#include "commands/work/timedifference.h"

#include "base/textformat.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

namespace {

struct Parts {
    int64_t days, hours, minutes, seconds;
};

// Each part of a negative difference is negative or 0.
Parts split(double days)
{
    // Integer division truncates toward zero, so every part keeps the sign of the whole: -1.5 days
    // is -129600 s, giving -1 day, -12 hours, 0 minutes and 0 seconds.
    const int64_t s = std::llround(days * 86400.0);
    return {s / 86400, s / 3600 % 24, s / 60 % 60, s % 60};
}

}  // namespace

double roundedTimeDifference(double days)
{
    const Parts p = split(days);
    return static_cast<double>(p.days) + static_cast<double>(p.hours) / 24 + static_cast<double>(p.minutes) / 1440 +
           static_cast<double>(p.seconds) / 86400;
}

QString timeDifferenceText(double days)
{
    const Parts p = split(days);
    // Whole hours under a day print alone: 0.125 days is 10800 s, which reads "3 hours".
    if (p.days == 0 && p.minutes == 0 && p.seconds == 0)
        return formatText(QCoreApplication::translate("TimeDifference", "%d hours"), {p.hours});
    return formatText(QCoreApplication::translate("TimeDifference", "%d days %.2dh %.2dm %.2ds"),
                      {p.days, p.hours, p.minutes, p.seconds});
}
