/*
 * Copies the stretch of a DV file's frames from first to last into a new file, handing each
 * frame's bytes on as read. A raw DV source is appended frame by frame to an AtomicFile committed
 * at the end. Any other container becomes a type 2 AVI whose sound streams are chosen once, from
 * the first frame of the stretch with sound. StretchFrames walks the chunks, giving an empty span
 * for any that is no whole DV frame; soundOfStretch and the copy loop each make their own pass
 * with it. The monitor is asked about an abort before each chunk and told how many have been
 * passed.
 */
#include "files/tape/recordingcopy.h"

#include "base/fileio/atomicfile.h"
#include "formats/avi/aviwriter.h"
#include "formats/container/containeropen.h"
#include "formats/dv/dvaudio.h"
#include "formats/dv/dvprofile.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A failure reports no frames written.
RecordingCopyResult failed(const QString &error)
{
    return {RecordingCopyResult::Outcome::kFailed, error, 0};
}

// The frames of the stretch, read one after the other into one buffer.
class StretchFrames {
public:
    // Clamps the range to the stream's chunks: first 10 and last 99 in a stream of 50 chunks give
    // chunks 10 to 49, a count of 40. The buffer is sized to a 625/50 frame.
    StretchFrames(const ContainerReader &reader, int stream, int64_t first, int64_t last)
        : reader_(reader), stream_(stream), next_(std::max<int64_t>(first, 0)),
          end_(std::min<int64_t>(last + 1, static_cast<int64_t>(reader.chunkCount(stream)))), buffer_(kDv625.frameSize)
    {
    }

    // Zero when the clamped range is empty, as when first lies past the last chunk.
    int64_t count() const { return std::max<int64_t>(end_ - next_, 0); }
    bool atEnd() const { return next_ >= end_; }
    // The next chunk when it is a whole DV frame, else an empty span; the file's frame number in `number`.
    ByteSpan next(int64_t &number)
    {
        // Advances before any check, so a chunk that fails is passed over rather than read again.
        number = next_++;
        const auto chunk = static_cast<size_t>(number);
        const std::optional<uint32_t> size = reader_.chunkSize(stream_, chunk);
        // An unknown size, or one that fits no DV profile, gives an empty span.
        if (!size || !dvProfileForFrameSize(*size))
            return {};
        const ChunkRead read = reader_.readChunk(stream_, chunk, MutableByteSpan(buffer_).first(*size));
        // A failed read also gives an empty span, which callers treat like a chunk of the wrong
        // size.
        return read.ok ? ByteSpan(buffer_).first(read.size) : ByteSpan();
    }

private:
    const ContainerReader &reader_;
    int stream_;
    int64_t next_;
    int64_t end_;
    std::vector<uint8_t> buffer_;
};

// The sound streams of the type 2 copy: the first stereo pair of the frames, and the
// second where the first frame with sound has two (12-bit sound at 32 kHz).
struct CopySound {
    int rate = 0;
    int pairs = 0;
};

// Two pairs only when the first frame with sound holds two at 32 kHz, else one; no value when no
// frame of the stretch has sound, and the copy then has no sound streams.
std::optional<CopySound> soundOfStretch(const ContainerReader &reader, int stream, int64_t first, int64_t last)
{
    StretchFrames frames(reader, stream, first, last);
    int64_t number = 0;
    while (!frames.atEnd()) {
        const ByteSpan frame = frames.next(number);
        if (frame.empty())
            continue;
        if (const std::optional<DvAudioInfo> info = dvGetAudioInfo(frame))
            return CopySound{info->rate, info->pairs == 2 && info->rate == 32000 ? 2 : 1};
    }
    return std::nullopt;
}

}  // namespace

// ".dv" only when the source opens as raw DV; any other container, or a source that cannot be
// opened, gives ".avi".
QString losslessExtension(const QString &source)
{
    const ContainerOpenResult opened = openContainer(source);
    return opened.reader && opened.reader->kind() == ContainerKind::RawDv ? QStringLiteral(".dv") : QStringLiteral(".avi");
}

RecordingCopyResult copyRecordingFrames(const QString &source, int64_t first, int64_t last, const QString &destination,
                                        const RecordingCopyMonitor &monitor)
{
    const ContainerOpenResult opened = openContainer(source);
    if (!opened.reader)
        return failed(opened.error);
    const ContainerReader &reader = *opened.reader;
    const int stream = reader.findDvStream();
    if (stream < 0)
        return failed(QCoreApplication::translate("RecordingCopy", "The file holds no DV video."));
    StretchFrames frames(reader, stream, first, last);
    // count counts chunks: an empty range fails here, while a range with no whole frame fails
    // after the loop.
    if (frames.count() == 0)
        return failed(QCoreApplication::translate("RecordingCopy", "Frames %1 to %2 are not in the video.").arg(first).arg(last));
    const auto aborted = [&monitor] { return monitor.aborted && monitor.aborted(); };
    const bool raw = reader.kind() == ContainerKind::RawDv;

    QString error;
    std::unique_ptr<AtomicFile> rawFile;
    std::unique_ptr<AviWriter> avi;
    std::optional<CopySound> sound;
    bool streamIs525 = false;
    // Room for the most samples a frame holds, two 16-bit values per stereo sample.
    std::vector<int16_t> pcm(static_cast<size_t>(kDvMaxAudioSamples) * 2);
    std::vector<int16_t> secondPcm(pcm.size());
    int64_t written = 0;
    int64_t done = 0;
    int64_t number = 0;
    while (!frames.atEnd()) {
        if (aborted())
            return {RecordingCopyResult::Outcome::kAborted, QString(), written};
        const ByteSpan frame = frames.next(number);
        // Counts every chunk passed, skipped ones too, so it ends at count().
        if (monitor.progress)
            monitor.progress(++done);
        if (frame.empty())
            continue;
        const bool is525 = frame.size() == kDv525.frameSize;
        if (raw) {
            // The destination is created only at the first whole frame, so a stretch without one
            // creates no file.
            if (!rawFile && !(rawFile = AtomicFile::create(destination, &error)))
                return failed(error);
            if (!rawFile->append(frame))
                return failed(rawFile->error());
            ++written;
            continue;
        }
        if (!avi) {
            // A second pass over the stretch, since the writer needs its sound streams before the
            // first frame. The stream's TV system is that of this first whole frame.
            sound = soundOfStretch(reader, stream, first, last);
            AviWriterSettings settings;
            settings.type = AviDvType::Type2;
            settings.ntsc = is525;
            for (int pair = 0; sound && pair < sound->pairs; ++pair)
                settings.audio.push_back({static_cast<uint32_t>(sound->rate), 2});
            AviCreateResult created = AviWriter::create(destination, std::move(settings));
            if (!created.writer)
                return failed(created.error);
            avi = std::move(created.writer);
            streamIs525 = is525;
        }
        // A frame of the other TV system cannot join the stream: it is left out, as a damaged one.
        if (is525 != streamIs525)
            continue;
        std::array<ByteSpan, AviWriter::kMaxAudioStreams> chunks{};
        if (sound) {
            // The frame's own sound, or its time in silence where it has none of that rate.
            const std::optional<DvAudioInfo> info = dvGetAudioInfo(frame);
            const bool fits = info && info->rate == sound->rate;
            const std::optional<int> samples = fits ? dvExtractAudio(frame, DvAudioPairs::First, pcm) : std::nullopt;
            // Without sound of the stream's rate, the frame's time in silence: the samples its
            // frame number holds at that rate, as 525/60 frames differ, never below zero.
            const int count = samples ? *samples : std::max(dvAudioSamplesForFrame(is525, sound->rate, number), 0);
            if (!samples)
                std::fill_n(pcm.begin(), static_cast<size_t>(count) * 2, int16_t{0});
            // Four bytes per sample: two 16-bit channels.
            chunks[0] = ByteSpan(reinterpret_cast<const uint8_t *>(pcm.data()), static_cast<size_t>(count) * 4);
            if (sound->pairs == 2) {
                const std::optional<int> second =
                    fits && info->pairs == 2 ? dvExtractAudio(frame, DvAudioPairs::Second, secondPcm) : std::nullopt;
                // The second pair is silenced when missing or when its count differs from the
                // first's, so both streams get the same length of sound.
                if (!second || *second != count)
                    std::fill_n(secondPcm.begin(), static_cast<size_t>(count) * 2, int16_t{0});
                chunks[1] = ByteSpan(reinterpret_cast<const uint8_t *>(secondPcm.data()), static_cast<size_t>(count) * 4);
            }
        }
        const AviWriteResult wrote =
            avi->writeFrame(frame, std::span<const ByteSpan>(chunks).first(sound ? static_cast<size_t>(sound->pairs) : 0));
        if (!wrote.ok)
            return failed(wrote.error);
        ++written;
    }
    // Reached with none written only when no chunk was a whole DV frame, since the first whole one
    // is always written.
    if (written == 0)
        return failed(QCoreApplication::translate("RecordingCopy", "None of frames %1 to %2 is a whole DV frame.").arg(first).arg(last));
    // An abort during the last frame is still seen here, returning before the commit or close.
    if (aborted())
        return {RecordingCopyResult::Outcome::kAborted, QString(), written};
    if (rawFile && !rawFile->commit())
        return failed(rawFile->error());
    if (avi) {
        const AviWriteResult closed = avi->close();
        if (!closed.ok)
            return failed(closed.error);
    }
    return {RecordingCopyResult::Outcome::kDone, QString(), written};
}
