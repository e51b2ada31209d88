/*
 * Implements ShareSource over a ContainerReader. open accepts a file only when it has a DV stream
 * with at least one chunk, and the constructor then picks a usable PCM stream. keepFrames offsets
 * every frame number by first_. frame() reads each chunk into the single reused buffer frame_.
 * Sound comes from the PCM stream when one was chosen: its chunks are decoded into pending_ and
 * cut at each frame's cumulative end. Otherwise the sound is extracted from the frame bytes, one
 * pair at a time, with silence at the last known rate for a frame that has none.
 */
#include "media/share/sharesource.h"

#include "formats/container/framereadfailure.h"
#include "formats/dv/dvaudio.h"
#include "formats/dv/dvprofile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// A chunk larger than this is no frame or sound of a DV file: it is treated as damaged.
constexpr uint32_t kMaxChunkBytes = 4 * 1024 * 1024;

// Samples per channel from the start of the file to the end of frame n.
int64_t samplesUntilEndOf(int64_t n, int rate, bool is525)
{
    // Counted from the file's start, so truncation never accumulates. At a rate of 30000/1001 and
    // 48000 Hz, frame 0 ends at 1601 samples and frame 1 at 3203, so frame 1 gets 1602.
    const Ratio frameRate = (is525 ? kDv525 : kDv625).frameRate;
    return (n + 1) * rate * frameRate.den / frameRate.num;
}

}  // namespace

std::unique_ptr<ShareSource> ShareSource::open(const QString &path, QString *error)
{
    ContainerOpenResult opened = openVideoFile(path);
    if (!opened.reader) {
        *error = opened.error;
        return nullptr;
    }
    const int dvStream = opened.reader->findDvStream();
    if (dvStream < 0) {
        *error = QCoreApplication::translate("ShareSource", "The file holds no DV video.");
        return nullptr;
    }
    auto source = std::unique_ptr<ShareSource>(
        new ShareSource(std::move(opened.reader), QFileInfo(path).fileName(), dvStream));
    // A DV stream with no chunks is refused here, after the reader was found to hold one.
    if (source->frames_ == 0) {
        *error = QCoreApplication::translate("ShareSource", "The file's DV video has no frame.");
        return nullptr;
    }
    return source;
}

// frames_ is initialised from reader_ and dvStream_, which works because both are declared before
// it. frame_ is sized for a 625-line frame.
ShareSource::ShareSource(std::unique_ptr<ContainerReader> reader, QString fileName, int dvStream)
    : reader_(std::move(reader)), fileName_(std::move(fileName)), dvStream_(dvStream),
      frames_(static_cast<int64_t>(reader_->chunkCount(dvStream))), frame_(kDv625.frameSize)
{
    choosePcmStream();
}

// pcmStream_ stays -1 when no stream qualifies, and the sound then comes from the frames.
void ShareSource::choosePcmStream()
{
    // An interleaved file carries its sound in the frames; a separate stream is its copy.
    if (reader_->streams()[static_cast<size_t>(dvStream_)].header.type == avi::kIavs)
        return;
    // Walks each 'auds' stream in turn. The first that is PCM, with channels and a rate, 8 or 16
    // bits, and at least one chunk, is taken.
    for (int index = reader_->findStream(avi::kAuds); index >= 0; index = reader_->findStream(avi::kAuds, index + 1)) {
        const std::optional<avi::WaveFormat> &wave = reader_->streams()[static_cast<size_t>(index)].wave;
        if (!wave || wave->formatTag != avi::kWaveFormatPcm || wave->channels == 0 || wave->samplesPerSec == 0
            || (wave->bitsPerSample != 16 && wave->bitsPerSample != 8) || reader_->chunkCount(index) == 0)
            continue;
        pcmStream_ = index;
        pcmRate_ = static_cast<int>(wave->samplesPerSec);
        pcmChannels_ = wave->channels;
        pcmBytesPerSample_ = wave->bitsPerSample / 8;
        return;
    }
}

void ShareSource::keepFrames(int64_t first, int64_t count)
{
    const auto whole = static_cast<int64_t>(reader_->chunkCount(dvStream_));
    // Whole 100, first 90, count 50: first_ is 90 and frames_ is 10. With first 120, first_ is 100
    // and frames_ is 0.
    first_ = std::clamp<int64_t>(first, 0, whole);
    frames_ = std::clamp<int64_t>(count, 0, whole - first_);
}

ShareSource::Frame ShareSource::frame(int64_t n)
{
    const auto chunk = static_cast<size_t>(first_ + n);
    const std::optional<uint32_t> size = reader_->chunkSize(dvStream_, chunk);
    // A chunk with no size, or one whose size fits no DV profile, gives empty bytes and no
    // failure: it is treated as damaged, not as unreadable.
    if (!size || !dvProfileForFrameSize(*size))
        return {};
    const ChunkRead read = reader_->readChunk(dvStream_, chunk, MutableByteSpan(frame_).first(*size));
    if (!read.ok)
        return {{}, frameReadFailureText(fileName_, read, chunk, reader_->chunkCount(dvStream_))};
    // The span points into frame_, which the next call overwrites.
    return {ByteSpan(frame_).first(read.size), std::nullopt};
}

ShareSource::Sound ShareSource::soundOf(int64_t n, ByteSpan frame, bool is525)
{
    // The PCM stream, when chosen, replaces only the first pair; secondPairOf always reads the
    // frames.
    return pcmStream_ >= 0 ? pcmSound(n, is525) : frameSound(n, frame, is525, firstPair_);
}

ShareSource::Sound ShareSource::secondPairOf(int64_t n, ByteSpan frame, bool is525)
{
    return frameSound(n, frame, is525, secondPair_);
}

ShareSource::Sound ShareSource::frameSound(int64_t n, ByteSpan frame, bool is525, PairSound &into)
{
    std::vector<int16_t> &sound = into.samples;
    sound.resize(static_cast<size_t>(kDvMaxAudioSamples) * 2);
    const std::optional<DvAudioInfo> info = frame.empty() ? std::nullopt : dvGetAudioInfo(frame);
    // A second pair the frame marks as carrying no sound is not read: its bytes are no sound.
    if (info && (into.pair == DvAudioPairs::First || info->pairs == 2)) {
        // The count is samples per channel, so the span covers twice as many interleaved values.
        // lastRate changes only here, so the silent frames that follow keep the rate.
        if (const std::optional<int> samples = dvExtractAudio(frame, into.pair, sound)) {
            into.lastRate = info->rate;
            return {std::span<const int16_t>(sound).first(static_cast<size_t>(*samples) * 2), info->rate};
        }
    }
    // The silence length is taken for the file's frame number first_ + n; a negative count gives
    // no samples.
    const int samples = std::max(dvAudioSamplesForFrame(is525, into.lastRate, first_ + n), 0);
    std::fill_n(sound.begin(), static_cast<size_t>(samples) * 2, int16_t{0});
    return {std::span<const int16_t>(sound).first(static_cast<size_t>(samples) * 2), into.lastRate};
}

std::optional<QString> ShareSource::readPcmUntil(int64_t samples, int64_t n)
{
    const size_t chunks = reader_->chunkCount(pcmStream_);
    const size_t frameBytes = static_cast<size_t>(pcmChannels_) * static_cast<size_t>(pcmBytesPerSample_);
    while (static_cast<int64_t>(pending_.size() / 2) < samples && pcmChunk_ < chunks) {
        const std::optional<uint32_t> size = reader_->chunkSize(pcmStream_, pcmChunk_);
        // The index advances before the checks, so a chunk with no size or an oversized one is
        // skipped and never retried.
        const size_t index = pcmChunk_++;
        if (!size || *size > kMaxChunkBytes)
            continue;
        chunk_.resize(*size);
        const ChunkRead read = reader_->readChunk(pcmStream_, index, chunk_);
        if (!read.ok)
            return frameReadFailureText(fileName_, read, static_cast<uint64_t>(first_ + n), reader_->chunkCount(dvStream_));
        // The first two channels; a mono stream on both sides.
        for (size_t at = 0; at + frameBytes <= read.size; at += frameBytes) {
            const auto sample = [&](int channel) -> int16_t {
                const uint8_t *p = chunk_.data() + at + static_cast<size_t>(channel * pcmBytesPerSample_);
                // 8-bit PCM is unsigned: 255 becomes 127 << 8 = 32512, and 0 becomes -32768.
                return pcmBytesPerSample_ == 2 ? static_cast<int16_t>(readLE16(p)) : static_cast<int16_t>((p[0] - 128) << 8);
            };
            pending_.push_back(sample(0));
            // Mono is copied to both sides; channels beyond the second are dropped.
            pending_.push_back(sample(pcmChannels_ > 1 ? 1 : 0));
        }
    }
    return std::nullopt;
}

ShareSource::Sound ShareSource::pcmSound(int64_t n, bool is525)
{
    if (!pcmStarted_) {
        pcmStarted_ = true;
        // The sound of the frames before the first one kept is read and dropped, a chunk at a time.
        const int64_t before = first_ > 0 ? samplesUntilEndOf(first_ - 1, pcmRate_, is525) : 0;
        // The skipped sound is read in steps of about one second rather than all at once.
        const int64_t step = std::max<int64_t>(pcmRate_, 1);
        while (pcmDelivered_ < before) {
            if (std::optional<QString> failure = readPcmUntil(std::min(step, before - pcmDelivered_), n))
                return {{}, pcmRate_, std::move(failure)};
            const auto dropped = std::min<int64_t>(static_cast<int64_t>(pending_.size() / 2), before - pcmDelivered_);
            // No samples to drop means the stream has ended, so the loop stops instead of
            // spinning.
            if (dropped == 0)
                break;
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(dropped * 2));
            pcmDelivered_ += dropped;
        }
    }
    // The stream's sound up to the end of frame n; at the last frame of the file, all that is left.
    const bool last = first_ + n + 1 >= static_cast<int64_t>(reader_->chunkCount(dvStream_));
    // The frame's share is its cumulative end minus what was already handed out. At the file's
    // last DV chunk, INT64_MAX makes readPcmUntil read every chunk left.
    const int64_t wanted = last ? INT64_MAX : samplesUntilEndOf(first_ + n, pcmRate_, is525) - pcmDelivered_;
    if (std::optional<QString> failure = readPcmUntil(wanted, n))
        return {{}, pcmRate_, std::move(failure)};
    // When the stream ran short, fewer samples are taken; a share at or below zero gives an empty
    // span.
    const size_t taken = static_cast<size_t>(std::clamp<int64_t>(wanted, 0, static_cast<int64_t>(pending_.size() / 2)));
    sound_.assign(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(taken * 2));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(taken * 2));
    pcmDelivered_ += static_cast<int64_t>(taken);
    return {sound_, pcmRate_};
}
