// The recordings of a tape: each stretch of frames between two cuts of the datecode
// scan (the cuts "Create a scn file by datecode" makes), with its first and last
// frame, dates, timecodes and format, read straight from the frames. The catalogue of
// a collection lists them for every DV file under the paths given. Any thread.
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvcodes.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct Recording {
    int64_t firstFrame = 0;
    int64_t lastFrame = 0;
    std::optional<DateTime> start;  // the first and last dates of its frames
    std::optional<DateTime> end;
    std::optional<TimecodeRec> startTimecode;
    std::optional<TimecodeRec> endTimecode;
    std::optional<bool> is525;
    std::optional<bool> wide;
    std::optional<DvAudioFormat> audio;

    int64_t frames() const { return lastFrame - firstFrame + 1; }
    double durationSeconds() const;
};

// Hands on each recording of the file in order; the reason when the file cannot be read.
std::optional<QString> readRecordings(const QString &path, const std::function<void(const Recording &)> &each);

// The DV files (by their extension) among the paths: files as given, folders searched
// through, each folder's files sorted by name.
QStringList catalogueFiles(const QStringList &paths);

// What the catalogue writes of a recording's timecode ("00:10:00:00"), TV system
// ("625/50") and aspect ("16:9"); empty when the frames did not say.
QString recordingTimecodeText(const std::optional<TimecodeRec> &timecode);
QString recordingSystemText(const std::optional<bool> &is525);
QString recordingAspectText(const std::optional<bool> &wide);

enum class CatalogueFormat { kText, kJson, kCsv };
// The column names for CSV and text (with its line break); empty for JSON lines.
std::string catalogueHeader(CatalogueFormat format);
// One recording of the file as a line, with its line break. Dates are local, ISO 8601
// with the zone offset.
std::string catalogueLine(const QString &path, const Recording &recording, CatalogueFormat format);
