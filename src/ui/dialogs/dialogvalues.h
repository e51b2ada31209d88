// The values the dialogs show and hand over: the program's date-time values in Qt's
// date and time editors, and the decimal text a command reads its parameter from.
// Pure functions; UI thread (they read the process-wide number format).
#pragma once

#include "base/datetime.h"

#include <QDateTime>
#include <QString>

// The calendar date and time of the value, as a Qt date-time without time zone
// (UTC), so that no daylight-saving gap can move it.
QDateTime qtDateTimeOf(DateTime value);
// Back to the program's value; seconds are whole, as the editors show them.
DateTime dateTimeOfQt(const QDate &date, const QTime &time);

// The display formats of the date and time editors: the user's short date with the
// year written whole, and the time to the second on the 24-hour clock.
QString dateEditFormat();
inline const QString kTimeEditFormat = QStringLiteral("HH:mm:ss");

// A number as a command's parameter: decimal, with the user's decimal separator, to
// 15 significant digits (a datecode to a few microseconds).
QString parameterText(double value);
