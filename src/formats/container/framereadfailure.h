// What the user is told when a frame that a file's index promised cannot be read while
// the file is worked on. The index is read when the file is opened; a file that is
// still being copied, on a drive that was unplugged, or cut by another program then
// holds fewer frames than it promised, and whatever read it must stop with this reason
// rather than end quietly short. Pure; any thread.
#pragma once

#include "formats/container/containerreader.h"

#include <QString>

#include <cstdint>

// "NAME ended at frame 1,875 of 3,750 while it was being read." for a file that has
// become shorter since it was opened (read.fileEnded), else "NAME could not be read at
// frame 1,875 of 3,750: REASON". NAME is the file as the sentence names it: its name, or
// "The file" after a line that gives its path. Frames count from 0: `frame` is also how
// many were read before it.
QString frameReadFailureText(const QString &fileName, const ChunkRead &read, uint64_t frame, uint64_t frames);
