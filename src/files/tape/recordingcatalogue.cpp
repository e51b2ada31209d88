/*
 * Turns a DV file's frame records into recordings and writes them as catalogue lines.
 * readRecordings asks readFrameRecords for dates and format only, opens a new Recording at each
 * frame that starts one, and hands the previous one on when the next opens or the reading ends.
 * catalogueFiles gathers the files to read. catalogueHeader and catalogueLine write each Recording
 * as aligned text, JSON or CSV, sharing the text helpers, so that an unknown value is empty text
 * and becomes a dash, a JSON null or an empty CSV field.
 */
#include "files/tape/recordingcatalogue.h"

#include "base/localtime.h"
#include "files/item/iteminfo.h"
#include "files/tape/framereport.h"
#include "formats/container/videofilenames.h"
#include "media/containers/videofileopen.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// Empty when there is no date, which catalogueLine then writes as a dash, a null or an empty
// field.
QString isoText(const std::optional<DateTime> &value)
{
    return value ? isoLocalText(*value) : QString();
}

// The NTSC/PAL name of the system, used only for the JSON "tv_system" field beside the 525/60
// form.
QString tvSystemString(const std::optional<bool> &is525)
{
    return is525 ? (*is525 ? QStringLiteral("NTSC") : QStringLiteral("PAL")) : QString();
}

// Quotes a field only when it holds a comma, quote or line break, doubling inner quotes: a,"b
// becomes "a,""b". catalogueLine passes only the path through it.
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Empty text becomes a JSON null, so an unknown value reads null rather than "".
QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

}  // namespace

QString recordingTimecodeText(const std::optional<TimecodeRec> &timecode)
{
    return timecode ? QString::fromStdString(timecodeText(*timecode, ':')) : QString();
}

QString recordingSystemText(const std::optional<bool> &is525)
{
    return is525 ? (*is525 ? QStringLiteral("525/60") : QStringLiteral("625/50")) : QString();
}

QString recordingAspectText(const std::optional<bool> &wide)
{
    return wide ? (*wide ? QStringLiteral("16:9") : QStringLiteral("4:3")) : QString();
}

// Frames at 30000/1001 per second for 525/60, else 25, also when the system is unknown: 1500
// frames of 625/50 give 60 s, 1798 of 525/60 about 59.99 s.
double Recording::durationSeconds() const
{
    const double framesPerSecond = is525.value_or(false) ? 30000.0 / 1001.0 : 25.0;
    return static_cast<double>(frames()) / framesPerSecond;
}

std::optional<QString> readRecordings(const QString &path, const std::function<void(const Recording &)> &each)
{
    std::optional<Recording> current;
    // Dates and format only: the damage and clock fault, which need a pass over the whole frame,
    // are not read.
    const std::optional<QString> failure = readFrameRecords(path, [&](const FrameRecord &frame) {
        // The check on current also opens the first recording when frame 0 is no whole DV frame
        // and so carries no newRecording.
        if (frame.newRecording || !current) {
            if (current)
                each(*current);
            current = Recording{};
            current->firstFrame = frame.frame;
        }
        Recording &r = *current;
        r.lastFrame = frame.frame;
        // Frames without a datecode or timecode leave the first and last ones found as they are.
        if (frame.datecode) {
            if (!r.start)
                r.start = frame.datecode;
            r.end = frame.datecode;
        }
        if (frame.timecode) {
            if (!r.startTimecode)
                r.startTimecode = frame.timecode;
            r.endTimecode = frame.timecode;
        }
        // The format is taken from the first frame of the recording that states it; a later change
        // within it is not kept.
        if (!r.is525)
            r.is525 = frame.is525;
        if (!r.wide)
            r.wide = frame.wide;
        if (!r.audio)
            r.audio = frame.audio;
    }, nullptr, nullptr, FrameDetail::kDatesAndFormat);
    // On failure the recording being built is not handed on, though those closed earlier were.
    if (failure)
        return failure;
    // The last recording has no later cut to close it, so it is handed on here.
    if (current)
        each(*current);
    return std::nullopt;
}

// Paths that are not folders are kept as given, without checking they exist or are video. Folders
// are searched through their subfolders, skipping symbolic links. The order of paths is kept.
QStringList catalogueFiles(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        QStringList found;
        QDirIterator it(path, videoFileNamePatterns(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        // A folder's phone videos and sharing exports beside the tapes are no recordings.
        while (it.hasNext())
            if (const QString file = it.next(); !holdsOtherVideoThanDv(file))
                found << file;
        // Sorts the whole path strings of one given folder, so files of its subfolders fall among
        // the others by path.
        found.sort();
        files << found;
    }
    return files;
}

std::string catalogueHeader(CatalogueFormat format)
{
    switch (format) {
    case CatalogueFormat::kJson:
        return {};
    case CatalogueFormat::kCsv:
        // The columns follow the order of the fields catalogueLine writes for CSV, the audio
        // format taking the last three.
        return "path,first_frame,last_frame,frames,start,end,duration_seconds,start_timecode,end_timecode,system,"
               "aspect,audio_rate,audio_bits,audio_channels\n";
    case CatalogueFormat::kText:
        break;
    }
    // The spacing matches the field widths of catalogueLine's text line.
    return "first    last     start                      end                        timecode     system  aspect  file\n";
}

std::string catalogueLine(const QString &path, const Recording &r, CatalogueFormat format)
{
    const QString start = isoText(r.start);
    const QString end = isoText(r.end);
    switch (format) {
    case CatalogueFormat::kJson: {
        // Frame numbers go in as double, the one number type a QJsonValue holds; they stay exact
        // up to 2^53.
        QJsonObject record{
            {QStringLiteral("first_frame"), static_cast<double>(r.firstFrame)},
            {QStringLiteral("last_frame"), static_cast<double>(r.lastFrame)},
            {QStringLiteral("frames"), static_cast<double>(r.frames())},
            {QStringLiteral("start"), orNull(start)},
            {QStringLiteral("end"), orNull(end)},
            {QStringLiteral("duration_seconds"), r.durationSeconds()},
            {QStringLiteral("start_timecode"), orNull(recordingTimecodeText(r.startTimecode))},
            {QStringLiteral("end_timecode"), orNull(recordingTimecodeText(r.endTimecode))},
            {QStringLiteral("system"), orNull(recordingSystemText(r.is525))},
            {QStringLiteral("tv_system"), orNull(tvSystemString(r.is525))},
            {QStringLiteral("aspect"), orNull(recordingAspectText(r.wide))},
            {QStringLiteral("audio_rate"), r.audio ? QJsonValue(r.audio->rate) : QJsonValue()},
            {QStringLiteral("audio_bits"), r.audio ? QJsonValue(r.audio->bits) : QJsonValue()},
            {QStringLiteral("audio_channels"), r.audio ? QJsonValue(r.audio->channels) : QJsonValue()},
        };
        insertFileFacts(record, path);
        return QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString() + '\n';
    }
    case CatalogueFormat::kCsv: {
        // Without sound the row still gets two commas, so its three audio columns stay in place.
        const QString audio = r.audio ? QStringLiteral("%1,%2,%3").arg(r.audio->rate).arg(r.audio->bits).arg(r.audio->channels)
                                      : QStringLiteral(",,");
        const QStringList fields = {csvField(path), QString::number(r.firstFrame), QString::number(r.lastFrame),
                                    QString::number(r.frames()), start, end,
                                    QString::number(r.durationSeconds(), 'f', 3), recordingTimecodeText(r.startTimecode),
                                    recordingTimecodeText(r.endTimecode), recordingSystemText(r.is525), recordingAspectText(r.wide), audio};
        return fields.join(u',').toStdString() + '\n';
    }
    case CatalogueFormat::kText:
        break;
    }
    // A negative width in arg left-aligns and pads: frame 42 becomes "42" and six spaces, lining
    // up under "first    ".
    const auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
        .arg(r.firstFrame, -8)
        .arg(r.lastFrame, -8)
        .arg(orDash(start), -26)
        .arg(orDash(end), -26)
        .arg(orDash(recordingTimecodeText(r.startTimecode)), -12)
        .arg(orDash(recordingSystemText(r.is525)), -7)
        .arg(orDash(recordingAspectText(r.wide)), -7)
        .arg(path)
        .toStdString();
}
