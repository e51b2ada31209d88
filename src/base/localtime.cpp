/*
 * Converts between QDateTime and the program's DateTime in local time, and writes ISO 8601 text
 * with an explicit offset. Each conversion goes through encodeDateTime or decodeDateTime field by
 * field.
 */
#include "base/localtime.h"

#include <cstdlib>

DateTime dateTimeFromQDateTime(const QDateTime &time)
{
    if (!time.isValid())
        return 0;
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    // An invalid input and fields that encodeDateTime cannot encode both give 0.
    return encodeDateTime(date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
                          clock.msec())
        .value_or(0);
}

DateTime currentDateTime()
{
    return dateTimeFromQDateTime(QDateTime::currentDateTime());
}

QDateTime qDateTimeFromDateTime(DateTime value)
{
    const DateTimeFields f = decodeDateTime(value);
    return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second, f.millisecond), Qt::LocalTime);
}

QString isoLocalText(const QDateTime &time)
{
    // The offset written out even when it is zero, where Qt would write "Z": one form to parse.
    const QDateTime local = time.toLocalTime();
    // The offset is in seconds: -16200 gives 270 minutes and the text -04:30, while zero gives
    // +00:00.
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+')
           + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString isoLocalText(DateTime value)
{
    return isoLocalText(qDateTimeFromDateTime(value));
}
