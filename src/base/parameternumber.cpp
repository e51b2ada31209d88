/*
 * Reads a parameter's number in the default locale first, then in C form; infinities and NaN give
 * none.
 */
#include "base/parameternumber.h"

#include <QLocale>

#include <cmath>

std::optional<double> parameterNumber(const QString &text)
{
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
