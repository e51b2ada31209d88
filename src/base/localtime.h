// Local wall-clock time as the program's date-time value. Any thread.
#pragma once

#include "base/datetime.h"

#include <QDateTime>

// The calendar fields of a time in local time, to the millisecond; 0 for an invalid time.
DateTime dateTimeFromQDateTime(const QDateTime &time);
// The present local date and time.
DateTime currentDateTime();
// The value read as a local date and time.
QDateTime qDateTimeFromDateTime(DateTime value);
// ISO 8601 with the local zone's offset at that time ("2021-06-05T14:30:00+02:00", "+00:00"
// rather than "Z"), as the JSON reports write every date; seconds, no fraction.
QString isoLocalText(const QDateTime &time);
QString isoLocalText(DateTime value);
