/*
 * Reads each chunk of the DV stream in an AVI file and takes from each frame its datecode,
 * timecode, aspect, TV system and sound format. It also marks where a new recording starts. It
 * then writes these per-frame records as JSON lines, CSV or aligned text. readFrameRecords does
 * the reading and passes each record to a callback. writeFrameReport drives it together with
 * frameReportHeader and frameReportLine, and gathers the output lines in one string that it writes
 * out about a megabyte at a time. A chunk that cannot be read still yields a record, holding only
 * its frame number.
 */
#include "files/item/framereport.h"

#include "formats/avi/avireader.h"
#include "formats/dv/dvprofile.h"
#include "media/dvfilters/datecodescenes.h"

#include <cinttypes>
#include <vector>

namespace {

// The point at which pending report lines are written out: 1 << 20 is 1,048,576 bytes.
constexpr size_t kWriteBuffer = 1 << 20;

std::string printed(const char *format, auto... values)
{
    char text[64];
    // snprintf returns a negative number on an encoding error; the max below turns that into an
    // empty string.
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string datecodeText(DateTime value)
{
    const DateTimeFields f = decodeDateTime(value);
    // Date and time fields with no zone, for example "2004-07-14T09:05:00".
    return printed("%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

std::string timecodeText(const TimecodeRec &t)
{
    return printed("%02d:%02d:%02d:%02d", t.hours, t.minutes, t.seconds, t.frames);
}

std::string aspectText(bool wide)
{
    return wide ? "16:9" : "4:3";
}

std::string systemText(bool is525)
{
    return is525 ? "525/60" : "625/50";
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

}  // namespace

std::optional<QString> readFrameRecords(const QString &path, const std::function<void(const FrameRecord &)> &each)
{
    // A failed open shows up as a null reader, and its error text becomes this function's result.
    AviOpenResult opened = AviReader::open(path);
    if (!opened.reader)
        return opened.error;
    const AviReader &reader = *opened.reader;
    // A negative index means no stream holds DV.
    const int stream = reader.findDvStream();
    if (stream < 0)
        return QStringLiteral("The file holds no DV video.");

    // The scan's own detector decides where a recording starts; it need not make the inlay's lines.
    SceneDetectCore detector;
    InlayRecord hidden;
    hidden.when = InlayWhen::kOnce;
    hidden.duration = 0;
    detector.setInlaySettings(hidden);
    // The scene callback stores the frame number of the latest cut. The loop compares that number
    // with each frame's number after processSample has run. The starting value -1 matches no
    // frame.
    int64_t cutAt = -1;
    detector.setSceneCallback([&cutAt](const FrameInfo &, const FrameInfo &current) { cutAt = current.frame; });

    // One buffer of kDv625.frameSize bytes is reused for every chunk; each read fills only its
    // first size bytes.
    std::vector<uint8_t> buffer(kDv625.frameSize);
    bool started = false;
    const size_t chunks = reader.chunkCount(stream);
    for (size_t n = 0; n < chunks; ++n) {
        FrameRecord record;
        record.frame = static_cast<int64_t>(n);
        const std::optional<uint32_t> size = reader.chunkSize(stream, n);
        // A chunk whose size is unknown, or whose size matches no DV profile, gets zero sequences
        // and is not read. Its record then keeps only its frame number.
        const DvProfile *profile = size ? dvProfileForFrameSize(*size) : nullptr;
        const int sequences = profile ? profile->sequences : 0;
        const AviChunkResult read = sequences > 0 ? reader.readChunk(stream, n, MutableByteSpan(buffer).first(*size))
                                                  : AviChunkResult{};
        if (read.ok) {
            const ByteSpan frame = ByteSpan(buffer).first(read.size);
            // The detector is started only once, with the frame time of the profile of the first
            // frame that was read.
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
            // Frame 0 always starts a recording. A later frame starts one only when the cut last
            // reported is that frame, which is why processSample must run before this comparison.
            record.newRecording = n == 0 || cutAt == static_cast<int64_t>(n);
        }
        // Every chunk yields one record, read or not, so the frame numbers in a report run without
        // gaps.
        each(record);
    }
    return std::nullopt;
}

std::string frameReportHeader(FrameReportFormat format)
{
    switch (format) {
    case FrameReportFormat::kJson:
        // JSON lines have no header line.
        return {};
    case FrameReportFormat::kCsv:
        return "frame,datecode,timecode,aspect,system,audio_rate,audio_bits,audio_channels,new_recording\n";
    case FrameReportFormat::kText:
        break;
    }
    // The text format's header. Its column widths match the padding in frameReportLine: 7 for the
    // frame, then 19, 11, 6, 6 and 21.
    return "  frame  datecode             timecode     aspect  system  sound                  recording\n";
}

std::string frameReportLine(const FrameRecord &r, FrameReportFormat format)
{
    const auto rate = [](const DvAudioFormat &a) { return number(a.rate); };
    const auto bits = [](const DvAudioFormat &a) { return number(a.bits); };
    const auto channels = [](const DvAudioFormat &a) { return number(a.channels); };
    switch (format) {
    case FrameReportFormat::kJson:
        // One JSON object per line; absent facts are null. The quoted texts contain only digits,
        // colons and dashes, so they need no escaping.
        return "{\"frame\":" + std::to_string(r.frame) +
               ",\"datecode\":" + valueOr(r.datecode, [](DateTime d) { return quoted(datecodeText(d)); }, "null") +
               ",\"timecode\":" + valueOr(r.timecode, [](const TimecodeRec &t) { return quoted(timecodeText(t)); }, "null") +
               ",\"aspect\":" + valueOr(r.wide, [](bool w) { return quoted(aspectText(w)); }, "null") +
               ",\"system\":" + valueOr(r.is525, [](bool s) { return quoted(systemText(s)); }, "null") +
               ",\"audio_rate\":" + valueOr(r.audio, rate, "null") + ",\"audio_bits\":" + valueOr(r.audio, bits, "null") +
               ",\"audio_channels\":" + valueOr(r.audio, channels, "null") +
               ",\"new_recording\":" + (r.newRecording ? "true" : "false") + "}\n";
    case FrameReportFormat::kCsv:
        // CSV leaves an absent fact as an empty field and writes new_recording as 1 or 0.
        return std::to_string(r.frame) + ',' + valueOr(r.datecode, datecodeText, "") + ',' + valueOr(r.timecode, timecodeText, "") +
               ',' + valueOr(r.wide, aspectText, "") + ',' + valueOr(r.is525, systemText, "") + ',' + valueOr(r.audio, rate, "") + ',' +
               valueOr(r.audio, bits, "") + ',' + valueOr(r.audio, channels, "") + ',' + (r.newRecording ? "1" : "0") + '\n';
    case FrameReportFormat::kText:
        break;
    }
    // Aligned text shows an absent fact as "-", and "new" in the last column when a recording
    // starts.
    const std::string sound = valueOr(
        r.audio, [](const DvAudioFormat &a) { return printed("%d Hz %d bits %d ch", a.rate, a.bits, a.channels); }, "-");
    return printed("%7" PRId64 "  ", r.frame) + printed("%-19s  ", valueOr(r.datecode, datecodeText, "-").c_str()) +
           printed("%-11s  ", valueOr(r.timecode, timecodeText, "-").c_str()) +
           printed("%-6s  ", valueOr(r.wide, aspectText, "-").c_str()) + printed("%-6s  ", valueOr(r.is525, systemText, "-").c_str()) +
           printed("%-21s  ", sound.c_str()) + (r.newRecording ? "new" : "") + '\n';
}

std::optional<QString> writeFrameReport(const QString &path, FrameReportFormat format, std::FILE *out)
{
    std::string pending = frameReportHeader(format);
    // The reserve goes past the threshold, so a line added while the string is just under it does
    // not reallocate before the flush.
    pending.reserve(kWriteBuffer + 512);
    bool written = true;
    // After one short write, written stays false and fwrite is no longer called. The buffer is
    // still cleared, so the rest of the report is dropped, not retried.
    const auto flush = [&] {
        written = written && std::fwrite(pending.data(), 1, pending.size(), out) == pending.size();
        pending.clear();
    };
    std::optional<QString> failure = readFrameRecords(path, [&](const FrameRecord &record) {
        pending += frameReportLine(record, format);
        if (pending.size() >= kWriteBuffer)
            flush();
    });
    // The reader fails only before the first record, so after a failure nothing, not even the
    // header, has been written.
    if (failure)
        return failure;
    // Writes what is left, which is the header alone when the stream has no chunks.
    flush();
    // fflush reports errors on data that stdio had still buffered after the fwrite calls.
    if (!written || std::fflush(out) != 0)
        return QStringLiteral("The report could not be written.");
    return std::nullopt;
}
