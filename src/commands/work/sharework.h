// The work of the row "Export for sharing": each selected DV file to NAME.mp4 or
// NAME.mkv beside it or in "Folder where to save", with the container of the
// preferences or of the command's value ("mp4", "mkv"). The destination is named in
// the confirmation step on the UI thread; the export runs on the worker, reporting
// its progress through the engine and stopping when the file is aborted.
#pragma once

#include "commands/table/commandrow.h"

namespace sharework {

// Empty for a value that names no container.
QString shareDestination(const ListItem &item, const QStringList &params, int,
                         const Preferences &preferences);
void exportForSharing(CommandTable &table, ListItem *item, const QString &destination,
                      const QStringList &params, CommandEngine &ce, int);

}  // namespace sharework
