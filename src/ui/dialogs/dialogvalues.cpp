/*
 * Converts between the program's DateTime and Qt's date and time types through decodeDateTime and
 * encodeDateTime. It also formats numbers and date-editor patterns from the user's settings.
 */
#include "ui/dialogs/dialogvalues.h"

#include "base/formatsettings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

QDateTime qtDateTimeOf(DateTime value)
{
    const DateTimeFields f = decodeDateTime(value);
    return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second), QTimeZone::utc());
}

DateTime dateTimeOfQt(const QDate &date, const QTime &time)
{
    // Fields that encodeDateTime refuses become 0.
    return encodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second())
        .value_or(0);
}

QString parameterText(double value)
{
    QString text = QString::number(value, 'g', 15);
    // QString::number always writes '.', so the dot is swapped for the configured separator. For
    // example, 25.5 with a comma separator gives "25,5".
    text.replace(QLatin1Char('.'), currentFormatSettings().decimalSeparator);
    return text;
}

QString dateEditFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year is ambiguous for home videos that span decades.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}
