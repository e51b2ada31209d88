#include "formats/dv/clockfault.h"

#include <QtGlobal>

#include <cstdint>

namespace {

// A day of margin: the camera's clock and the computer's may keep different time zones.
constexpr int64_t kFutureMarginMs = 86400 * 1000;

}  // namespace

std::optional<ClockFault> clockFaultOf(DateTime date, std::optional<DateTime> previous, std::optional<DateTime> fileDate)
{
    const DateTimeFields fields = decodeDateTime(date);
    if (fields.year == 1970 && fields.month == 1 && fields.day == 1)
        return ClockFault::kEpoch;
    if (fields.year == 2000 && fields.month == 1 && fields.day == 1 && fields.hour == 0)
        return ClockFault::kUnsetClock;
    const int64_t at = dateTimeToMilliseconds(date);
    if (fileDate && at > dateTimeToMilliseconds(*fileDate) + kFutureMarginMs)
        return ClockFault::kFuture;
    if (previous && at < dateTimeToMilliseconds(*previous))
        return ClockFault::kBackwards;
    return std::nullopt;
}

namespace {

struct ClockFaultRow {
    const char *name;
    const char *text;
    const char *flag;
};

// In the order of the enum. Names and texts are the reports' own; the flags, which exports
// also write, stay English here and are translated where the window shows them.
constexpr ClockFaultRow kClockFaultRows[kClockFaultKinds] = {
    {"epoch", "dated 1 Jan 1970 (clock not set?)", QT_TRANSLATE_NOOP("ClockFault", "(clock not set?)")},
    {"unset_clock", "dated 1 Jan 2000 at midnight (clock not set?)", QT_TRANSLATE_NOOP("ClockFault", "(clock not set?)")},
    {"future", "dated after the file itself (clock set wrong?)", QT_TRANSLATE_NOOP("ClockFault", "(clock set wrong?)")},
    {"backwards", "dated before the frame before it (clock set back?)", QT_TRANSLATE_NOOP("ClockFault", "(clock set back?)")},
};

}  // namespace

const char *clockFaultName(ClockFault fault)
{
    return kClockFaultRows[static_cast<size_t>(fault)].name;
}

const char *clockFaultText(ClockFault fault)
{
    return kClockFaultRows[static_cast<size_t>(fault)].text;
}

const char *clockFaultFlag(ClockFault fault)
{
    return kClockFaultRows[static_cast<size_t>(fault)].flag;
}
