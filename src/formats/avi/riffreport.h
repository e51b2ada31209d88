// The report of an AVI file's RIFF structure: every chunk outside the movi lists
// with its size, the header chunks decoded field by field (main header, stream
// headers, video and sound formats, the DV format block, the OpenDML index
// headers, INFO texts), chunk sizes that run past the end of the file, bytes after
// the last RIFF chunk and a file that ends inside a chunk. The lines are written in
// the tag language of base/taggedtext.h, which the window renders and the plain
// text leaves out.
//
// A pure function of the file: every read is bounded by the file's size, nesting
// and the number of chunks listed are capped, and a walk asks between chunks
// whether it is to stop. Any thread; the cancel callback is called on the caller's.
#pragma once

#include "base/datetime.h"

#include <QString>
#include <QStringList>

#include <functional>

struct RiffReport {
    QStringList lines;  // tagged; empty when the file could not be read
    QString error;      // why the file could not be read, a sentence for the user
    bool canceled = false;
    bool unexpectedEnd = false;
};

// Lists deeper than this are listed but not walked; a RIFF file of AVI needs four.
inline constexpr int kRiffReportMaxDepth = 16;
// The walk stops, saying so, after this many chunks (a file of tiny chunks would
// otherwise make a report larger than memory).
inline constexpr int kRiffReportMaxChunks = 100000;

// analysedAt: the local time the report says it was made at. canceled, when given,
// is asked before each chunk; once it answers true the report ends with
// "Canceled by user".
RiffReport buildRiffReport(const QString &path, DateTime analysedAt,
                           const std::function<bool()> &canceled = {});

// The report as one tagged text, a line break between lines.
QString riffReportText(const RiffReport &report);
// The text the tags render, without them: what a script or a text file gets.
QString riffReportPlainText(const RiffReport &report);
