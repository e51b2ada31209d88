// The number a command's parameter holds: written by a dialog with the locale's decimal
// separator, or in the C form of a script or a command line ("1.5" everywhere).
#pragma once

#include <QString>

#include <optional>

// None for text that is no finite number.
std::optional<double> parameterNumber(const QString &text);
