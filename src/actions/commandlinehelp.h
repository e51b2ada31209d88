// What `morvik --help` prints, and the manual page made from the same words and tables
// at build time, so that the two never say different things: the usage and what the
// command line does, the settings a batch run takes (--set), and every action with its
// keys, switch and script token. Pure; any thread.
#pragma once

#include <QByteArray>
#include <QString>

// The usage lines and the paragraphs under them.
QString commandLineUsage();
// The whole of --help: the usage, the settings, the table of actions.
QString commandLineHelp();
// The same as a manual page, morvik(1), in roff.
QByteArray manualPage();
