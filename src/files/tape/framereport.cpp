/*
 * Reads a DV stream frame by frame and writes one report line per frame as JSON lines, CSV or
 * aligned text. readFrameRecords opens the file, reads each chunk's packs, or with full detail the
 * whole frame for damage and clock faults, runs a scene detector to mark where recordings start,
 * and passes each record to a callback. frameReportLine turns one record into a line, and
 * writeFrameReport gathers the lines into about a megabyte before each write, naming the file on
 * every line when asked.
 */
#include "files/tape/framereport.h"

#include "base/localtime.h"
#include "base/textformat.h"
#include "files/item/iteminfo.h"
#include "formats/container/dvmetadataread.h"
#include "formats/container/framereadfailure.h"
#include "media/containers/videofileopen.h"
#include "formats/dv/dvprofile.h"
#include "media/dvfilters/datecodescenes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cinttypes>
#include <vector>

namespace {

constexpr size_t kWriteBuffer = 1 << 20;

// Formats a few values into a short std::string; a negative result from snprintf gives an empty
// string.
std::string printed(const char *format, auto... values)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string datecodeText(DateTime value)
{
    // Four-digit year and two-digit fields with no zone; the CSV and text columns use this form.
    const DateTimeFields f = decodeDateTime(value);
    return printed("%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// The default separator made explicit: a function with a default argument is no callable of one.
std::string reportTimecodeText(const TimecodeRec &t)
{
    return timecodeText(t, ':');
}

// The JSON's form: local, with the zone's offset. A second's frames share their date, so
// the last one's text is kept.
std::string isoDatecodeText(DateTime value)
{
    // The cache is per thread, so reports made on other threads do not share it.
    thread_local std::optional<DateTime> last;
    thread_local std::string text;
    if (last != value) {
        text = isoLocalText(value).toStdString();
        last = value;
    }
    return text;
}

std::string aspectText(bool wide)
{
    return wide ? "16:9" : "4:3";
}

std::string systemText(bool is525)
{
    return is525 ? "525/60" : "625/50";
}

std::string tvSystemText(bool is525)
{
    return is525 ? "NTSC" : "PAL";
}

// A value as the format writes it: absent becomes null (JSON) or nothing (CSV, text).
template <typename Value>
std::string valueOr(const std::optional<Value> &value, auto text, const std::string &absent)
{
    return value ? text(*value) : absent;
}

std::string quoted(const std::string &text)
{
    return '"' + text + '"';
}

std::string number(int value)
{
    return std::to_string(value);
}

// The damage columns: concealed blocks by where their data came from (either form of
// each), blocks in error by kind, concealed blocks whose continuity is not guaranteed,
// blocks of a reserved status, then the whole-frame flags, lost samples and missing packs.
struct DamageColumns {
    int fromPrevious, fromNext, unspecified, errorCode, unknownPosition, continuityLost, reserved;
    bool wholeVideo, wholeSound;
    std::vector<int> lostSamples;
    std::string missingPacks;
};

// Each concealment kind counts both of its status forms, and the B forms are counted again as
// continuity lost: 3 blocks of kFromPrevious and 2 of kFromPreviousB give fromPrevious 5 and
// continuityLost 2.
DamageColumns damageColumns(const DvDamage &d)
{
    using S = VideoBlockStatus;
    DamageColumns c{d.blocks(S::kFromPrevious) + d.blocks(S::kFromPreviousB),
                    d.blocks(S::kFromNext) + d.blocks(S::kFromNextB),
                    d.blocks(S::kUnspecified) + d.blocks(S::kUnspecifiedB),
                    d.blocks(S::kErrorCodeInside),
                    d.blocks(S::kUnknownPosition),
                    d.blocks(S::kFromPreviousB) + d.blocks(S::kFromNextB) + d.blocks(S::kUnspecifiedB),
                    d.reservedBlocks(),
                    d.wholeVideoConcealed(),
                    d.wholeSoundLost(),
                    {},
                    missingPacksText(d.missingPacks)};
    // Only the first soundChannels entries are kept, one per channel the frame carries.
    c.lostSamples.assign(d.lostSamples.begin(), d.lostSamples.begin() + d.soundChannels);
    return c;
}

std::string joined(const std::vector<int> &values, const char *separator)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? separator : "") + std::to_string(values[i]);
    return text;
}

// The pack names, space-separated in missingPacks, become a JSON string array: "A B" gives
// ["A","B"], and no names give []. Each field begins with a comma, so the text follows the fields
// before it in the object.
std::string damageJson(const DvDamage &d)
{
    const DamageColumns c = damageColumns(d);
    std::string packs;
    for (size_t at = 0; at < c.missingPacks.size();) {
        const size_t end = std::min(c.missingPacks.find(' ', at), c.missingPacks.size());
        packs += (packs.empty() ? "" : ",") + quoted(c.missingPacks.substr(at, end - at));
        at = end + 1;
    }
    return ",\"concealed_previous\":" + number(c.fromPrevious) + ",\"concealed_next\":" + number(c.fromNext) +
           ",\"concealed_unspecified\":" + number(c.unspecified) + ",\"error_code\":" + number(c.errorCode) +
           ",\"error_unknown_position\":" + number(c.unknownPosition) + ",\"continuity_lost\":" + number(c.continuityLost) +
           ",\"reserved_status\":" + number(c.reserved) + ",\"whole_video_concealed\":" + (c.wholeVideo ? "true" : "false") +
           ",\"lost_samples\":[" + joined(c.lostSamples, ",") + "]" + ",\"whole_sound_lost\":" + (c.wholeSound ? "true" : "false") +
           ",\"missing_packs\":[" + packs + "]";
}

// Eleven fields in the header's order from concealed_previous to missing_packs; lost samples are
// joined by spaces so they stay in one field.
std::string damageCsv(const DvDamage &d)
{
    const DamageColumns c = damageColumns(d);
    return number(c.fromPrevious) + ',' + number(c.fromNext) + ',' + number(c.unspecified) + ',' + number(c.errorCode) + ',' +
           number(c.unknownPosition) + ',' + number(c.continuityLost) + ',' + number(c.reserved) + ',' +
           (c.wholeVideo ? "1" : "0") + ',' + joined(c.lostSamples, " ") + ',' + (c.wholeSound ? "1" : "0") + ',' +
           c.missingPacks;
}

// Only what is wrong, in words: empty for a sound frame.
std::string damageText(const DvDamage &d)
{
    std::string text;
    const auto add = [&text](const std::string &part) { text += (text.empty() ? "" : ", ") + part; };
    // A wholly concealed picture is named instead of a block count, and lost sound instead of lost
    // samples.
    if (d.wholeVideoConcealed())
        add("picture concealed");
    else if (d.concealedBlocks() > 0)
        add(number(d.concealedBlocks()) + " blocks concealed");
    // Blocks in error and blocks of a reserved status are counted together.
    if (d.errorBlocks() + d.reservedBlocks() > 0)
        add(number(d.errorBlocks() + d.reservedBlocks()) + " blocks in error");
    if (d.wholeSoundLost())
        add("sound lost");
    else if (d.lostSampleTotal() > 0)
        add("lost samples " + joined(damageColumns(d).lostSamples, "/"));
    if (d.missingPacks)
        add("no " + missingPacksText(d.missingPacks));
    return text;
}

// The damage and the date's fault, in words.
std::string faultsText(const FrameRecord &r)
{
    std::string text = r.damage ? damageText(*r.damage) : std::string();
    if (r.clockFault)
        text += (text.empty() ? "" : ", ") + std::string(clockFaultText(*r.clockFault));
    return text;
}

}  // namespace

DvStreamOpen openDvStream(const QString &path)
{
    ContainerOpenResult opened = openVideoFile(path);
    if (!opened.reader)
        return {nullptr, -1, opened.error};
    const int stream = opened.reader->findDvStream();
    if (stream < 0)
        return {nullptr, -1, QCoreApplication::translate("FrameReport", "The file holds no DV video.")};
    return {std::move(opened.reader), stream, {}};
}

// Returns the reason the report cannot go on, or nothing; a stop request ends the read with no
// error and leaves cutShort unset. Every chunk gives one record, in order, even one whose frame
// could not be sized, unless the read ends first.
std::optional<QString> readFrameRecords(const QString &path, const std::function<void(const FrameRecord &)> &each,
                                        std::optional<FrameShortfall> *cutShort, const std::atomic<bool> *stop,
                                        FrameDetail detail)
{
    // Damage, clock faults and the file's date are worked out only with full detail.
    const bool faults = detail == FrameDetail::kAll;
    const DvStreamOpen opened = openDvStream(path);
    if (!opened.reader)
        return opened.error;
    const ContainerReader &reader = *opened.reader;
    const int stream = opened.stream;

    // The scan's own detector decides where a recording starts; it need not make the inlay's lines.
    SceneDetectCore detector;
    InlayRecord hidden;
    hidden.when = InlayWhen::kOnce;
    hidden.duration = 0;
    detector.setInlaySettings(hidden);
    int64_t cutAt = -1;
    // The detector calls back when a scene starts; the frame it names is compared with the chunk
    // just processed to mark a new recording.
    detector.setSceneCallback([&cutAt](const FrameInfo &, const FrameInfo &current) { cutAt = current.frame; });

    // Nothing of the file was recorded after the file itself was last written.
    const std::optional<DateTime> fileDate =
        faults ? std::optional<DateTime>(dateTimeFromQDateTime(QFileInfo(path).lastModified())) : std::nullopt;
    // The last datecode read, so each clock fault is judged against the frame before it that had
    // one.
    std::optional<DateTime> previousDate;

    std::vector<uint8_t> buffer(kDv625.frameSize);
    bool started = false;
    int64_t whole = 0;  // frames read whole
    const size_t chunks = reader.chunkCount(stream);
    for (size_t n = 0; n < chunks; ++n) {
        if (stop && stop->load(std::memory_order_relaxed))
            return std::nullopt;
        FrameRecord record;
        record.frame = static_cast<int64_t>(n);
        const std::optional<uint32_t> size = reader.chunkSize(stream, n);
        // The chunk's size picks the DV profile; a missing size or one that matches no profile
        // leaves sequences at zero, and that chunk becomes a record with only its frame number.
        const DvProfile *profile = size ? dvProfileForFrameSize(*size) : nullptr;
        const int sequences = profile ? profile->sequences : 0;
        // Without the damage, only the packs are read: most frames no further than their first blocks.
        const MutableByteSpan frame = MutableByteSpan(buffer).first(sequences > 0 ? *size : 0);
        const ChunkRead read = sequences == 0 ? ChunkRead{}
                               : faults       ? reader.readChunk(stream, n, frame)
                                              : readDvFrameMetadata(reader, stream, n, frame);
        // The index promised the frame: a file that no longer gives it ends the report
        // there, saying so, rather than listing the rest as frames without values.
        if (sequences > 0 && !read.ok)
            return frameReadFailureText(QCoreApplication::translate("FrameReport", "The file"), read, n, chunks);
        if (read.ok) {
            const ByteSpan frame = ByteSpan(buffer).first(read.size);
            // The detector starts at the first whole frame, with that frame's profile timing.
            if (!started) {
                detector.startStreaming(profile->frameTime);
                started = true;
            }
            detector.processSample(frame, static_cast<int32_t>(n));
            if (const std::optional<DatecodeRec> datecode = dvGetDatecode(frame, sequences))
                record.datecode = datecodeToDateTime(*datecode);
            record.timecode = dvGetTimecode(frame, sequences);
            record.wide = dvGetWide(frame, sequences);
            record.is525 = dvIs525(frame);
            record.audio = dvGetAudio(frame, sequences);
            // Chunk 0 always starts a recording; any other frame does when the detector has just
            // cut at it.
            record.newRecording = n == 0 || cutAt == static_cast<int64_t>(n);
            if (faults)
                record.damage = dvReadDamage(frame);
            if (faults && record.datecode) {
                record.clockFault = clockFaultOf(*record.datecode, previousDate, fileDate);
                previousDate = record.datecode;
            }
            ++whole;
        }
        each(record);
    }
    // When the container promises a frame count and the caller asked for it, that count goes back
    // with the number of whole frames.
    const std::optional<uint64_t> promised = reader.promisedFrames(stream);
    if (promised && cutShort)
        *cutShort = FrameShortfall{whole, static_cast<int64_t>(*promised)};
    // With no whole frame, the message counts the promised frames when known, else the chunks, and
    // a stream with no chunk gets its own message.
    if (whole == 0) {
        const QString frames = formatNumber(static_cast<double>(promised.value_or(chunks)), 0);
        if (promised)
            return QCoreApplication::translate("FrameReport", "None of its %1 frames could be read: the file is cut short.").arg(frames);
        return chunks == 0 ? QCoreApplication::translate("FrameReport", "The DV stream holds no frame.")
                           : QCoreApplication::translate("FrameReport", "None of its %1 frames could be read.").arg(frames);
    }
    return std::nullopt;
}

std::string frameReportHeader(FrameReportFormat format)
{
    switch (format) {
    case FrameReportFormat::kJson:
        // JSON lines need no header: each line is a complete object.
        return {};
    case FrameReportFormat::kCsv:
        return "frame,datecode,timecode,aspect,system,audio_rate,audio_bits,audio_channels,new_recording,"
               "concealed_previous,concealed_next,concealed_unspecified,error_code,error_unknown_position,"
               "continuity_lost,reserved_status,whole_video_concealed,lost_samples,whole_sound_lost,missing_packs,clock_fault\n";
    case FrameReportFormat::kText:
        break;
    }
    // The text header's columns are as wide as the padded fields of frameReportLine's text form.
    return "  frame  datecode             timecode     aspect  system  sound                  recording  damage and faults\n";
}

std::string frameReportLine(const FrameRecord &r, FrameReportFormat format)
{
    const auto rate = [](const DvAudioFormat &a) { return number(a.rate); };
    const auto bits = [](const DvAudioFormat &a) { return number(a.bits); };
    const auto channels = [](const DvAudioFormat &a) { return number(a.channels); };
    switch (format) {
    case FrameReportFormat::kJson:
        // One object per line; the damage fields appear only when the record has damage, that is
        // with full detail, and tv_system repeats the system as NTSC or PAL.
        return "{\"frame\":" + std::to_string(r.frame) +
               ",\"datecode\":" + valueOr(r.datecode, [](DateTime d) { return quoted(isoDatecodeText(d)); }, "null") +
               ",\"timecode\":" + valueOr(r.timecode, [](const TimecodeRec &t) { return quoted(reportTimecodeText(t)); }, "null") +
               ",\"aspect\":" + valueOr(r.wide, [](bool w) { return quoted(aspectText(w)); }, "null") +
               ",\"system\":" + valueOr(r.is525, [](bool s) { return quoted(systemText(s)); }, "null") +
               ",\"tv_system\":" + valueOr(r.is525, [](bool s) { return quoted(tvSystemText(s)); }, "null") +
               ",\"audio_rate\":" + valueOr(r.audio, rate, "null") + ",\"audio_bits\":" + valueOr(r.audio, bits, "null") +
               ",\"audio_channels\":" + valueOr(r.audio, channels, "null") +
               ",\"new_recording\":" + (r.newRecording ? "true" : "false") +
               valueOr(r.damage, damageJson, "") +
               ",\"clock_fault\":" + valueOr(r.clockFault, [](ClockFault f) { return quoted(clockFaultName(f)); }, "null") +
               "}\n";
    case FrameReportFormat::kCsv:
        // A record without damage gets ten commas, eleven empty fields, so clock_fault stays in
        // its own column.
        return std::to_string(r.frame) + ',' + valueOr(r.datecode, datecodeText, "") + ',' + valueOr(r.timecode, reportTimecodeText, "") +
               ',' + valueOr(r.wide, aspectText, "") + ',' + valueOr(r.is525, systemText, "") + ',' + valueOr(r.audio, rate, "") + ',' +
               valueOr(r.audio, bits, "") + ',' + valueOr(r.audio, channels, "") + ',' + (r.newRecording ? "1" : "0") + ',' +
               valueOr(r.damage, damageCsv, ",,,,,,,,,,") + ',' +
               valueOr(r.clockFault, [](ClockFault f) { return std::string(clockFaultName(f)); }, "") + '\n';
    case FrameReportFormat::kText:
        break;
    }
    const std::string sound = valueOr(
        r.audio, [](const DvAudioFormat &a) { return printed("%d Hz %d bits %d ch", a.rate, a.bits, a.channels); }, "-");
    // The widths 7, 19, 11, 6, 6, 21 and 9 match the header's columns; the faults come last,
    // unpadded.
    return printed("%7" PRId64 "  ", r.frame) + printed("%-19s  ", valueOr(r.datecode, datecodeText, "-").c_str()) +
           printed("%-11s  ", valueOr(r.timecode, reportTimecodeText, "-").c_str()) +
           printed("%-6s  ", valueOr(r.wide, aspectText, "-").c_str()) + printed("%-6s  ", valueOr(r.is525, systemText, "-").c_str()) +
           printed("%-21s  ", sound.c_str()) + printed("%-9s  ", r.newRecording ? "new" : "") +
           faultsText(r) + '\n';
}

namespace {

// The path as a JSON string, and as a CSV field (quoted where it holds a comma or quote).
std::string jsonString(const QString &text)
{
    // Serializing a one-element array and stripping the brackets leaves the path as a quoted,
    // escaped JSON string.
    std::string json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).toStdString();
    return json.substr(1, json.size() - 2);
}

// A field holding a comma, quote, CR or LF is quoted with its quotes doubled: a"b,c becomes
// "a""b,c".
std::string csvField(const QString &text)
{
    const std::string utf8 = text.toStdString();
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    return '"' + QString(text).replace(u'"', QStringLiteral("\"\"")).toStdString() + '"';
}

}  // namespace

// When place.namingFile is set, each line starts with the path: as a "path" field in JSON, a first
// CSV column, or a "path:" heading in text. The CSV header, with its "file" column, is written
// only while place.first holds.
std::optional<QString> writeFrameReport(const QString &path, FrameReportFormat format, std::FILE *out, FrameReportPlace &place)
{
    std::string prefix;
    std::string pending = frameReportHeader(format);
    if (place.namingFile) {
        if (format == FrameReportFormat::kJson)
            prefix = "{\"path\":" + jsonString(path) + ',';
        else if (format == FrameReportFormat::kCsv)
            prefix = csvField(path) + ',';
        if (format == FrameReportFormat::kCsv)
            pending = place.first ? "file," + pending : std::string();
        else if (format == FrameReportFormat::kText)
            pending = path.toStdString() + ":\n" + pending;
    }
    // Room for one line beyond the flush threshold.
    pending.reserve(kWriteBuffer + 512);
    bool written = true;
    const auto flush = [&] {
        // Once a write falls short, later flushes no longer write and only discard the text, and
        // written stays false.
        written = written && std::fwrite(pending.data(), 1, pending.size(), out) == pending.size();
        pending.clear();
    };
    bool anyRecord = false;
    std::optional<FrameShortfall> cutShort;
    std::optional<QString> failure = readFrameRecords(path, [&](const FrameRecord &record) {
        anyRecord = true;
        // A JSON line's opening brace is dropped after the prefix, which brings its own, giving
        // {"path":"x","frame":0,...}.
        if (prefix.empty())
            pending += frameReportLine(record, format);
        else if (format == FrameReportFormat::kJson)
            pending += prefix + frameReportLine(record, format).substr(1);
        else
            pending += prefix + frameReportLine(record, format);
        if (pending.size() >= kWriteBuffer)
            flush();
    }, &cutShort);
    // When the container promised a frame count, cutShortText's result replaces any other failure;
    // otherwise a failure is prefixed with the path.
    if (cutShort)
        failure = cutShortText(path, *cutShort);
    else if (failure)
        failure = path + QStringLiteral(": ") + *failure;
    // What could be read of a file cut short is reported before the reason.
    if (failure && !anyRecord)
        return failure;
    flush();
    // Only a file that got this far clears place.first, so after a file that failed with no record
    // the next one still writes the CSV header.
    place.first = false;
    if (!written || std::fflush(out) != 0)
        return QCoreApplication::translate("FrameReport", "%1: the report could not be written.").arg(path);
    // A failure that came after some records is still returned, once they are written.
    return failure;
}
