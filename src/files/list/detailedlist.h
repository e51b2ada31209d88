// The detailed list: one line of comma-separated values (RFC 4180) per video of
// the list, in UTF-16 with a byte-order mark; and the text of the total duration
// of the listed and the selected videos. The list's thread.
#pragma once

#include "base/fileio/textfile.h"

#include <QString>

class FileList;
class VideoItem;

// The 13 fields path, datecode, scn, srt, timecode, codec and type, image,
// duration, fps, audio, audio codec, size, modification date, separated by ",";
// a field that holds a comma, a double quote or a line break is quoted as CSV does.
QString detailedListLine(const VideoItem &item);
// The names of those fields as one line of the same form, for readers of `morvik --info`.
QString detailedListHeader();

// Writes a line for each video row, replacing file only once all is written; a
// failure leaves the file as it was and says why.
TextFileWrite saveDetailedList(const FileList &list, const QString &file);

// The message of "Total duration of videos": the selected rows' and all rows'
// summed durations, in milliseconds format.
QString totalDurationText(const FileList &list);
