// The names of the files this program is still writing, where the file system
// cannot hold a file without a name: ".NAME.morvik-PID-TAG.part" beside NAME, the
// process id telling a later run whether the writer is gone and its file may go.
// Pure functions of their arguments and the file system; any thread.
#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// The longest file name (not path) the file systems of Linux take, in bytes.
inline constexpr int kMaxFileNameBytes = 255;

// The temporary name beside destination for the process pid, with tag to tell
// several apart. The name of destination is cut where needed, never inside a
// character, so that the whole name fits in kMaxFileNameBytes.
QString temporaryNameFor(const QString &destination, pid_t pid, const QString &tag);

// The writer's process id of a name made by temporaryNameFor; none for any other name.
std::optional<pid_t> temporaryNameOwner(const QString &fileName);

// Removes the temporary files in folder whose writing process is gone, once per
// folder and process (a run writes many files into one folder). The number removed.
int removeStaleTemporaries(const QString &folder);
