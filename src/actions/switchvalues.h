// The values the command line's switches take: the form each one's value has, how
// --help shows it, and the check that turns a value of the wrong form away before
// anything runs. Pure; any thread.
#pragma once

#include "actions/actionlist.h"

#include <QString>

#include <optional>

// An option of the whole command line, whatever its mode, taken out before the mode's
// arguments are read: FFmpeg's own log lines shown as they come.
inline constexpr char kVerboseOption[] = "--verbose";

// The switch as --help shows it, with its value: "/l=FOLDER", "/share[=mp4|mkv]", "/a".
// Empty for an action without a switch.
QString switchWithValue(const ActionList &actions, const Action &action);

// Why the value does not suit the action (the form it takes), none when it does or when
// the action takes no value to check.
std::optional<QString> valueProblem(const ActionList &actions, const Action &action, const QString &value);

// What is wrong with one argument of the command line, as a sentence naming it: a
// switch that names no action, a value of the wrong form (with the form it takes),
// or, when valueRequired (a run without a window, which cannot ask), a missing value.
// None for a fine argument and for a bare file name.
std::optional<QString> argumentProblem(const ActionList &actions, const QString &argument, bool valueRequired);
