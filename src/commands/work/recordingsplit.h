// The work of the row "Split in recordings": each selected DV file becomes one file per
// recording (the cuts of the datecode scan, those --recordings lists), or per scene of
// its scn file when the preferences ask so and it has one. Each piece is named from the
// recording name template (the rename placeholders, %D its start), made free with _1,
// _2 ..., in the folder where the conversions write; it is copied frame for frame in
// the source's container (a type 2 AVI, or raw DV) or exported for sharing (the
// command's value "mp4" or "mkv"), and dated to its start.
//
// The plan is pure and any thread; the work runs on the engine's worker, saying which
// piece it writes and stopping between frames when the user aborts.
#pragma once

#include "base/datetime.h"
#include "commands/table/commandrow.h"
#include "commands/work/nametemplates.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One output of the split: frames [first, last] of the video.
struct RecordingPiece {
    int64_t first = 0;
    int64_t last = 0;
    std::optional<DateTime> start;  // the recording date of its first dated frame
    QString title;                  // a scene's title, for its chapter
    bool operator==(const RecordingPiece &) const = default;
};

// The pieces of the video: its recordings, or the non-empty scenes of its scn file
// when byScn and one can be read; the reason when the video cannot be read.
std::optional<QString> recordingPieces(const QString &videoPath, bool byScn, std::vector<RecordingPiece> &pieces);

// The name of piece `number` (from 1) in `folder` (which ends with "/"), with the
// extension: the template with %D the piece's start plus the time difference (days);
// a piece without a date is named after the video and its number. Not yet made free.
QString recordingPieceName(const QString &folder, const NameValues &video, const RecordingPiece &piece, int number,
                           double timeDifference, const QString &nameTemplate, const QString &dateFormat,
                           const QString &extension);

namespace recordingsplit {

void splitInRecordings(CommandTable &table, ListItem *item, const QString &, const QStringList &params,
                       CommandEngine &ce, int);

}  // namespace recordingsplit
