/*
 * Pure helpers for where commands write and what they ask. makeDestination places the output
 * beside the source or in the chosen folder; timeDifferenceSuffix turns a shift in days into a
 * file-name suffix; deleteFileQuestion builds the delete prompt with a length limit.
 */
#include "commands/table/destinations.h"

#include "base/parameternumber.h"
#include "base/paths.h"

#include <QCoreApplication>

#include <cmath>

QString makeDestination(const QString &path, const QString &suffix, bool sameFolder, const QString &folderWhereToSave)
{
    if (sameFolder)
        return changeFileExt(path, suffix);
    // The folder is joined directly to the file name, with no separator added here.
    return folderWhereToSave + changeFileExt(extractFileName(path), suffix);
}

QString timeDifferenceSuffix(double days)
{
    const QString sign = days >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    // The absolute shift is rounded to whole seconds, then split: -0.25 days gives 21600 s, that
    // is 0 days, 6 h, 0 mn, 0 s, so "_(-6h).avi". A zero shift has every part zero and yields
    // "_(+).avi".
    const int64_t totalSeconds = std::llround(std::fabs(days) * 86400.0);
    const int64_t wholeDays = totalSeconds / 86400;
    const int64_t hours = totalSeconds / 3600 % 24;
    const int64_t minutes = totalSeconds / 60 % 60;
    const int64_t seconds = totalSeconds % 60;
    QString amount;
    if (wholeDays > 0)
        amount += QString::number(wholeDays) + QStringLiteral("days");
    if (hours != 0)
        amount += QString::number(hours) + QStringLiteral("h");
    if (minutes != 0)
        amount += QString::number(minutes) + QStringLiteral("mn");
    if (seconds != 0)
        amount += QString::number(seconds) + QStringLiteral("s");
    return QStringLiteral("_(") + sign + amount + QStringLiteral(").avi");
}

std::optional<QString> timeDifferenceSuffixOf(const QString &parameter)
{
    const std::optional<double> days = parameterNumber(parameter);
    // Parameter text that is not a number gives no suffix rather than a zero shift.
    if (!days)
        return std::nullopt;
    return timeDifferenceSuffix(*days);
}

QString deleteFileQuestion(const QString &fileName)
{
    const QString trashLine =
        QStringLiteral("\r\n") + QCoreApplication::translate("Destinations", "If yes, it will be moved to the trash.");
    const QString question =
        QCoreApplication::translate("Destinations", "Do you really want to delete the file %1 ?").arg(fileName) + trashLine;
    // The full question is kept up to 254 characters, recycle-bin line included; longer ones drop
    // the file name.
    if (question.size() <= 254)
        return question;
    return QCoreApplication::translate("Destinations", "Do you really want to delete this file?") + trashLine;
}
