// Starting a program detached from this one while watching its first seconds: a program
// that starts and then ends at once with a failure (a player that cannot open the
// display, a document viewer that refuses the file) is told, with how it ended and the
// first line it wrote on its error output. What it writes there reaches this program's
// own error output as before.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How a watched program ended: "exit status 1: cannot open display", "killed by the
// signal 11 (Segmentation fault)".
using EarlyFailure = std::function<void(const QString &how)>;

// The time within which an ending counts as a failure to start.
constexpr int kEarlyFailureMilliseconds = 4000;

// Starts the program file (a path) with these arguments, never through a shell, in a
// session of its own with its input from /dev/null; the reason when it could not be
// started. onEarlyFailure, when set, is called on a thread of its own when the program
// ends with a failure within kEarlyFailureMilliseconds.
std::optional<QString> startWatchedProgram(const QString &programFile, const QStringList &arguments,
                                           const EarlyFailure &onEarlyFailure);
