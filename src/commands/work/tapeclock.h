// "Set the clock of this tape": what the user asks of a file's dates, as the command's
// value holds it, and the shift in days the datecode-shift conversion then applies.
//
//   SHIFT[@FRAME]
//   SHIFT  a shift, "+2h", "-30m", "+10s", "+365d" or a number of days ("-0.5"), or the
//          date and time the first frame shifted is to carry, "2004-07-14 10:32:06";
//   FRAME  the first frame shifted, counted from 0; without it, every frame.
//
// Pure but for the reading of the chosen frame; any thread.
#pragma once

#include "base/datetime.h"

#include <QString>

#include <cstdint>
#include <optional>

struct TapeClock {
    double shiftDays = 0;                // the shift, when no start date is given
    std::optional<DateTime> startDate;  // the date the first frame shifted is to carry
    int64_t fromFrame = 0;
};

std::optional<TapeClock> parseTapeClock(const QString &text);
// The command's value for it, as parseTapeClock reads it back.
QString tapeClockText(const TapeClock &clock);
// What the value must look like, said to the user who wrote it otherwise.
QString tapeClockForm();

// The shift in days for the file at path, or the sentence that says why there is none:
// a first frame past the end, or with no date to count a new date from.
struct TapeClockShift {
    std::optional<double> days;
    QString problem;
};
TapeClockShift tapeClockShift(const TapeClock &clock, const QString &path);
