#include "files/item/framereport.h"

#include "formats/avi/avireader.h"
#include "formats/dv/dvprofile.h"
#include "media/dvfilters/dv_scenedetect.h"

#include <cinttypes>
#include <vector>

namespace {

constexpr size_t kWriteBuffer = 1 << 20;

std::string Printed(const char *format, auto... values)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string DatecodeText(TDateTime value)
{
    const DateTimeFields f = DecodeDateTime(value);
    return Printed("%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

std::string TimecodeText(const TTimecodeRec &t)
{
    return Printed("%02d:%02d:%02d:%02d", t.hours, t.minutes, t.seconds, t.frames);
}

std::string AspectText(bool wide)
{
    return wide ? "16:9" : "4:3";
}

std::string SystemText(bool is525)
{
    return is525 ? "525/60" : "625/50";
}

// A value as the format writes it: absent becomes null (JSON) or nothing (CSV, text).
template <typename Value>
std::string Or(const std::optional<Value> &value, auto text, const std::string &absent)
{
    return value ? text(*value) : absent;
}

std::string Quoted(const std::string &text)
{
    return '"' + text + '"';
}

std::string Number(int value)
{
    return std::to_string(value);
}

}  // namespace

std::optional<QString> ReadFrameRecords(const QString &path, const std::function<void(const TFrameRecord &)> &each)
{
    AviOpenResult opened = AviReader::Open(path);
    if (!opened.reader)
        return opened.error;
    const AviReader &reader = *opened.reader;
    const int stream = reader.FindDvStream();
    if (stream < 0)
        return QStringLiteral("The file holds no DV video.");

    // The scan's own detector decides where a recording starts; it need not make the overlay's lines.
    SceneDetectCore detector;
    TincrustRec hidden;
    hidden.When = IncrustWhen::kOnce;
    hidden.Duration = 0;
    detector.SetOverlaySettings(hidden);
    int64_t cutAt = -1;
    detector.SetSceneCallback([&cutAt](const TFrameInfo &, const TFrameInfo &current) { cutAt = current.Frame; });

    std::vector<uint8_t> buffer(kDv625.frameSize);
    bool started = false;
    const size_t chunks = reader.ChunkCount(stream);
    for (size_t n = 0; n < chunks; ++n) {
        TFrameRecord record;
        record.frame = static_cast<int64_t>(n);
        const std::optional<uint32_t> size = reader.ChunkSize(stream, n);
        const DvProfile *profile = size ? DvProfileForFrameSize(*size) : nullptr;
        const int sequences = profile ? profile->sequences : 0;
        const AviChunkResult read = sequences > 0 ? reader.ReadChunk(stream, n, MutableByteSpan(buffer).first(*size))
                                                  : AviChunkResult{};
        if (read.ok) {
            const ByteSpan frame = ByteSpan(buffer).first(read.size);
            if (!started) {
                detector.StartStreaming(profile->frameTime);
                started = true;
            }
            detector.ProcessSample(frame, static_cast<int32_t>(n));
            if (const std::optional<TDatecodeRec> datecode = DvGetDatecode(frame, sequences))
                record.datecode = DatecodeToDateTime(*datecode);
            record.timecode = DvGetTimecode(frame, sequences);
            record.wide = DvGetWide(frame, sequences);
            record.is525 = DvIs525(frame);
            record.audio = DvGetAudio(frame, sequences);
            record.newRecording = n == 0 || cutAt == static_cast<int64_t>(n);
        }
        each(record);
    }
    return std::nullopt;
}

std::string FrameReportHeader(TFrameReportFormat format)
{
    switch (format) {
    case TFrameReportFormat::kJson:
        return {};
    case TFrameReportFormat::kCsv:
        return "frame,datecode,timecode,aspect,system,audio_rate,audio_bits,audio_channels,new_recording\n";
    case TFrameReportFormat::kText:
        break;
    }
    return "  frame  datecode             timecode     aspect  system  sound                  recording\n";
}

std::string FrameReportLine(const TFrameRecord &r, TFrameReportFormat format)
{
    const auto rate = [](const DvAudioFormat &a) { return Number(a.rate); };
    const auto bits = [](const DvAudioFormat &a) { return Number(a.bits); };
    const auto channels = [](const DvAudioFormat &a) { return Number(a.channels); };
    switch (format) {
    case TFrameReportFormat::kJson:
        return "{\"frame\":" + std::to_string(r.frame) +
               ",\"datecode\":" + Or(r.datecode, [](TDateTime d) { return Quoted(DatecodeText(d)); }, "null") +
               ",\"timecode\":" + Or(r.timecode, [](const TTimecodeRec &t) { return Quoted(TimecodeText(t)); }, "null") +
               ",\"aspect\":" + Or(r.wide, [](bool w) { return Quoted(AspectText(w)); }, "null") +
               ",\"system\":" + Or(r.is525, [](bool s) { return Quoted(SystemText(s)); }, "null") +
               ",\"audio_rate\":" + Or(r.audio, rate, "null") + ",\"audio_bits\":" + Or(r.audio, bits, "null") +
               ",\"audio_channels\":" + Or(r.audio, channels, "null") +
               ",\"new_recording\":" + (r.newRecording ? "true" : "false") + "}\n";
    case TFrameReportFormat::kCsv:
        return std::to_string(r.frame) + ',' + Or(r.datecode, DatecodeText, "") + ',' + Or(r.timecode, TimecodeText, "") +
               ',' + Or(r.wide, AspectText, "") + ',' + Or(r.is525, SystemText, "") + ',' + Or(r.audio, rate, "") + ',' +
               Or(r.audio, bits, "") + ',' + Or(r.audio, channels, "") + ',' + (r.newRecording ? "1" : "0") + '\n';
    case TFrameReportFormat::kText:
        break;
    }
    const std::string sound = Or(
        r.audio, [](const DvAudioFormat &a) { return Printed("%d Hz %d bits %d ch", a.rate, a.bits, a.channels); }, "-");
    return Printed("%7" PRId64 "  ", r.frame) + Printed("%-19s  ", Or(r.datecode, DatecodeText, "-").c_str()) +
           Printed("%-11s  ", Or(r.timecode, TimecodeText, "-").c_str()) +
           Printed("%-6s  ", Or(r.wide, AspectText, "-").c_str()) + Printed("%-6s  ", Or(r.is525, SystemText, "-").c_str()) +
           Printed("%-21s  ", sound.c_str()) + (r.newRecording ? "new" : "") + '\n';
}

std::optional<QString> WriteFrameReport(const QString &path, TFrameReportFormat format, std::FILE *out)
{
    std::string pending = FrameReportHeader(format);
    pending.reserve(kWriteBuffer + 512);
    bool written = true;
    const auto flush = [&] {
        written = written && std::fwrite(pending.data(), 1, pending.size(), out) == pending.size();
        pending.clear();
    };
    std::optional<QString> failure = ReadFrameRecords(path, [&](const TFrameRecord &record) {
        pending += FrameReportLine(record, format);
        if (pending.size() >= kWriteBuffer)
            flush();
    });
    if (failure)
        return failure;
    flush();
    if (!written || std::fflush(out) != 0)
        return QStringLiteral("The report could not be written.");
    return std::nullopt;
}
