/*
 * Converts between calendar fields and a DateTime: a count of days from 1899-12-30 whose fraction
 * is the time of day. Conversions pass through whole days and integer milliseconds. Before the
 * epoch, the time is subtracted from the day rather than added. dateTimeToMilliseconds undoes that
 * sign rule and millisecondsToDateTime applies it again.
 */
#include "base/datetime.h"

#include <cmath>

bool isLeapYear(int year)
{
    // 1900 is no leap year, but 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Howard Hinnant's days_from_civil, shifted so that 1899-12-30 is day 0.
int64_t daysFromCivil(int year, int month, int day)
{
    // Years start in March, so February's leap day ends the year, and January and February count
    // to the year before.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Floor division, so a negative year falls into the era before.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // Days since March 1: (153 * mp + 2) / 5 sums the lengths of the months before mp; mp 1
    // (April) gives 31.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int64_t kEpochFromUnix = 25569;  // 1899-12-30 .. 1970-01-01
    // 1970-01-01 gives 0 + 25569, and 1899-12-30 gives 0.
    return era * 146097 + doe - 719468 + kEpochFromUnix;
}

static void civilFromDays(int64_t days, int &year, int &month, int &day)
{
    const int64_t z = days - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of the day of the era before dividing by 365.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 10 and 11 are January and February, which belong to the next year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::optional<DateTime> encodeDateTime(int year, int month, int day,
                                        int hour, int minute, int second, int millisecond)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60
        || millisecond < 0 || millisecond >= 1000)
        return std::nullopt;
    const int64_t ms = ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    const double days = static_cast<double>(daysFromCivil(year, month, day));
    const double time = ms / kMillisecondsPerDay;
    // 09:00 on 1899-12-29 gives days -1 and time 0.375, so the value is -1.375.
    return days >= 0 ? days + time : days - time;
}

// Before the epoch a value's whole part is the day and its fraction, taken
// positive, the time of day: -1.25 is 1899-12-29 06:00.
int64_t dateTimeToMilliseconds(DateTime value)
{
    double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    // For -1.25, whole is -1 and fraction is 0.25, so the result is -86400000 + 21600000 =
    // -64800000 ms.
    return static_cast<int64_t>(whole) * 86400000LL + std::llround(fraction * kMillisecondsPerDay);
}

DateTime millisecondsToDateTime(int64_t milliseconds)
{
    // Integer division truncates: -64800000 gives days 0 and rest -64800000, which is moved to
    // days -1 and rest 21600000, so the value is -1.25.
    int64_t days = milliseconds / 86400000LL;
    int64_t rest = milliseconds % 86400000LL;
    if (rest < 0) {
        days -= 1;
        rest += 86400000LL;
    }
    const double time = rest / kMillisecondsPerDay;
    return days >= 0 ? days + time : days - time;
}

DateTimeFields decodeDateTime(DateTime value)
{
    // Milliseconds on a linear time line; floor division gives the day and its time.
    const int64_t total = dateTimeToMilliseconds(value);
    int64_t days = total / 86400000LL;
    int64_t ms = total % 86400000LL;
    if (ms < 0) {
        days -= 1;
        ms += 86400000LL;
    }
    DateTimeFields f;
    civilFromDays(days, f.year, f.month, f.day);
    f.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    f.second = static_cast<int>(ms % 60);
    ms /= 60;
    f.minute = static_cast<int>(ms % 60);
    f.hour = static_cast<int>(ms / 60);
    // 1899-12-30 was a Saturday.
    f.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    return f;
}
