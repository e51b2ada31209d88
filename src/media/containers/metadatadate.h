// The recording date in the metadata of a QuickTime/MP4 or Matroska file, for files that
// carry no DV datecode: the sharing export's files, whose picture is H.264, and a
// phone's or camera's. The local wall clock of "com.apple.quicktime.creationdate" or of
// Matroska's DATE_RECORDED (the export writes one of them, as the time on the tape);
// without them the UTC "creation_time" in this machine's local time. Only the header
// is read. Any thread.
#pragma once

#include "base/datetime.h"

#include <QString>

#include <optional>

// None for another container, a file libavformat cannot open, or metadata without a date.
std::optional<DateTime> metadataRecordingDate(const QString &path);
