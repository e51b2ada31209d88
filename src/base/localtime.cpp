#include "base/localtime.h"

DateTime dateTimeFromQDateTime(const QDateTime &time)
{
    if (!time.isValid())
        return 0;
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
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
