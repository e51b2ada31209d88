// The dates a camera's clock cannot have been right about. Pure; any thread.
#pragma once

#include "base/datetime.h"

#include <optional>

enum class ClockFault {
    kEpoch,      // 1970-01-01: a date of zero seconds
    kUnsetClock, // 2000-01-01 in its first hour: a camera's clock never set
    kFuture,     // later than the file itself
    kBackwards,  // earlier than the frame before it: a recording cannot start before the last one ended
};
inline constexpr int kClockFaultKinds = 4;

// Why a date cannot be right, given the frame before it and the file's own date (a local
// time, after which nothing of it was recorded); none when it can.
std::optional<ClockFault> clockFaultOf(DateTime date, std::optional<DateTime> previous, std::optional<DateTime> fileDate);

// "epoch", "unset_clock", "future", "backwards": the reports' names.
const char *clockFaultName(ClockFault fault);
// What the fault says to a user: "dated 1 Jan 1970 (clock not set?)".
const char *clockFaultText(ClockFault fault);
// The flag put after a date the fault touches: "(clock not set?)", in English; the window
// shows QCoreApplication::translate("ClockFault", flag).
const char *clockFaultFlag(ClockFault fault);
