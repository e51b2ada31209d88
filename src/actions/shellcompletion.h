// The shells' completion of the command line, written from the same table as --help:
// the options, every switch (those that take a value with their "="), the values a
// switch has a list of, and the file names the window opens. Pure; any thread.
#pragma once

#include "actions/actionlist.h"

#include <QString>
#include <QStringList>

// The script bash sources (from bash-completion's completions folder). `options` are the
// program's --options.
QString bashCompletion(const ActionList &actions, const QStringList &options);
// The function zsh loads from its fpath, as _morvik.
QString zshCompletion(const ActionList &actions, const QStringList &options);
