/*
 * Writes DV video, or one interleaved DV stream, plus 16-bit PCM sound inputs into an AVI file
 * through an AviWriter that is created at the first frame written. startStreaming resets the run
 * and records which pins carry picture and sound. receive queues each video frame, or appends
 * sound bytes to that stream's pending buffer, then writeReadyFrames passes on every frame whose
 * sound has arrived. writeFrame cuts each sound stream's chunk for that frame. endOfStream and
 * stopStreaming both go through finish, which flushes, then closes the file or keeps it
 * incomplete. lastStart_ and framesWritten_ are atomics so other threads can read progress.
 */
#include "media/stock/avimux.h"

#include "base/fileio/atomicfile.h"
#include "formats/avi/aviwriter.h"
#include "formats/dv/dvprofile.h"
#include "media/graph/filtergraph.h"
#include "media/stock/filewriter.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

bool isDvVideo(const MediaType &type) { return type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd; }

ByteSpan bytes(const std::vector<uint8_t> &data) { return {data.data(), data.size()}; }

}  // namespace

// The first input is added here, so a new mux already has a free input to connect.
AviMux::AviMux() : MuxFilter(QStringLiteral("AVI Mux"), InputPlace::AtEnd, 2), output_(addOutputPin(QStringLiteral("AVI Out")))
{
    addInput();
}

AviMux::~AviMux() = default;

// info_ is changed only here, so each FourCC appears in it at most once.
void AviMux::setInfo(FourCC id, const QString &text)
{
    const auto found = std::ranges::find(info_, id, &AviInfoEntry::id);
    if (found != info_.end())
        found->text = text;
    else
        info_.push_back({id, text});
}

std::optional<MediaTime> AviMux::lastSampleTime() const
{
    // kNoTime is stored by startStreaming and replaced only by a video-pin sample that carries a
    // time, so it means no timed picture yet in this run.
    const MediaTime start = lastStart_.load(std::memory_order_relaxed);
    if (start == kNoTime)
        return std::nullopt;
    return start;
}

bool AviMux::hasConnected(MajorType major) const
{
    return std::ranges::any_of(inputs(), [major](const InputPin *input) {
        return input->isConnected() && input->connectionMediaType().majorType == major;
    });
}

int AviMux::connectedAudio() const
{
    return static_cast<int>(std::ranges::count_if(inputs(), [](const InputPin *input) {
        return input->isConnected() && input->connectionMediaType().majorType == MajorType::Audio;
    }));
}

// The checks run in order: once an interleaved stream is connected, nothing more is accepted.
// Anything that is neither interleaved nor DV video must be PCM16 audio, and it is refused once
// connectedAudio reaches AviWriter::kMaxAudioStreams.
bool AviMux::acceptInputType(const InputPin &, const MediaType &type) const
{
    // A type 1 file holds its one interleaved stream and nothing else.
    if (hasConnected(MajorType::Interleaved))
        return false;
    if (type.majorType == MajorType::Interleaved)
        return !hasConnected(MajorType::Video) && !hasConnected(MajorType::Audio);
    if (isDvVideo(type))
        return !hasConnected(MajorType::Video);
    return pcm16Format(type) && connectedAudio() < static_cast<int>(AviWriter::kMaxAudioStreams);
}

std::vector<MediaType> AviMux::outputTypes(const OutputPin &) const
{
    MediaType type;
    type.majorType = MajorType::Stream;
    type.subtype = kSubtypeAvi;
    return {type};
}

StreamResult AviMux::startStreaming()
{
    // All per-run state is cleared before the inUse test, so a mux reused across runs never
    // carries frames, sound or a writer over.
    writer_.reset();
    finished_ = false;
    queued_.clear();
    sounds_.clear();
    video_ = nullptr;
    type1_ = false;
    lastStart_.store(kNoTime, std::memory_order_relaxed);
    framesWritten_.store(0, std::memory_order_relaxed);
    // A mux that the build left unconnected takes no part in the run.
    if (!inUse()) {
        finished_ = true;
        return StreamResult::ok();
    }
    const std::optional<QString> target = FileWriter::targetPathFedBy(output_);
    if (!target)
        return StreamResult::error(QCoreApplication::translate("AviMux", "The AVI mux is connected to no file writer."));
    target_ = *target;
    for (InputPin *input : inputs()) {
        if (!input->isConnected())
            continue;
        const MediaType &type = input->connectionMediaType();
        if (type.majorType == MajorType::Audio) {
            // This dereference relies on acceptInputType having admitted audio only when
            // pcm16Format yields a format.
            const avi::WaveFormat wave = *pcm16Format(type);
            sounds_.push_back({input, wave.samplesPerSec, wave.channels, wave.blockAlign, {}, 0});
        } else {
            video_ = input;
            type1_ = type.majorType == MajorType::Interleaved;
        }
    }
    if (!video_)
        return StreamResult::error(QCoreApplication::translate("AviMux", "The AVI mux has no video stream to write."));
    return StreamResult::ok();
}

// Discards the partly written file and marks the run finished, so any later receive returns end.
StreamResult AviMux::fail(const QString &message)
{
    if (writer_)
        writer_->discard();
    writer_.reset();
    finished_ = true;
    queued_.clear();
    return StreamResult::error(message);
}

uint64_t AviMux::samplesUpToFrame(const SoundStream &sound, uint64_t frames) const
{
    const Ratio rate = (ntsc_ ? kDv525 : kDv625).frameRate;
    // Computed from the total frame count, so the floor of the division never adds up over frames.
    // For example, at 48000 Hz and a frame rate of 25/1, frame 1 gives 1920 samples and frame 10
    // gives 19200.
    return frames * sound.rate * static_cast<uint64_t>(rate.den) / static_cast<uint64_t>(rate.num);
}

// Runs once per run. The first frame's size picks the TV system, and any size other than
// kDv525.frameSize counts as 625. The sound list and a copy of info_ are fixed into the file here.
StreamResult AviMux::ensureWriter(size_t frameSize)
{
    if (writer_)
        return StreamResult::ok();
    AviWriterSettings settings;
    settings.type = type1_ ? AviDvType::Type1 : AviDvType::Type2;
    ntsc_ = frameSize == kDv525.frameSize;
    settings.ntsc = ntsc_;
    for (const SoundStream &sound : sounds_)
        settings.audio.push_back({sound.rate, sound.channels});
    settings.info = info_;
    AviCreateResult created = AviWriter::create(target_, std::move(settings));
    if (!created.writer)
        return fail(created.error);
    writer_ = std::move(created.writer);
    return StreamResult::ok();
}

uint64_t AviMux::samplesOwed(const SoundStream &sound) const
{
    // These are the samples due up to the end of the frame about to be written, minus those
    // already written, clamped at zero. For example, with 1920 per frame, one frame written and
    // 1900 samples written, 3840 − 1900 = 1940 are owed.
    const uint64_t due = samplesUpToFrame(sound, writer_->framesWritten() + uint64_t{1});
    return due - std::min(sound.samplesWritten, due);
}

StreamResult AviMux::writeFrame(ByteSpan frame)
{
    if (StreamResult created = ensureWriter(frame.size()); !created.isOk())
        return created;
    // Only the first sounds_.size() entries are used, and acceptInputType keeps that count within
    // kMaxAudioStreams.
    std::array<ByteSpan, AviWriter::kMaxAudioStreams> chunks{};
    for (size_t i = 0; i < sounds_.size(); ++i) {
        const SoundStream &sound = sounds_[i];
        // The chunk is the smallest of: the samples owed, the whole blocks pending, and the
        // largest chunk the writer takes. A stream left short owes more at the next frame and so
        // catches up there.
        const uint64_t samples = std::min({samplesOwed(sound), uint64_t{sound.pending.size() / sound.blockAlign},
                                           uint64_t{AviWriter::kMaxAudioChunk / sound.blockAlign}});
        chunks[i] = ByteSpan(sound.pending.data(), samples * sound.blockAlign);
    }
    const AviWriteResult written = writer_->writeFrame(frame, std::span(chunks.data(), sounds_.size()));
    if (!written.ok)
        return fail(written.error);
    // Pending bytes are dropped and samplesWritten is advanced only after the writer accepted the
    // frame.
    for (size_t i = 0; i < sounds_.size(); ++i) {
        SoundStream &sound = sounds_[i];
        sound.samplesWritten += chunks[i].size() / sound.blockAlign;
        sound.pending.erase(sound.pending.begin(), sound.pending.begin() + static_cast<std::ptrdiff_t>(chunks[i].size()));
    }
    framesWritten_.store(writer_->framesWritten(), std::memory_order_relaxed);
    return StreamResult::ok();
}

// A frame waits until each sound stream has its share or has ended; all wait at the
// end, or when too many frames are held back.
StreamResult AviMux::writeReadyFrames(bool flush)
{
    while (!queued_.empty()) {
        const size_t frameSize = queued_.front().size();
        // The writer must exist before samplesOwed is called below, because samplesOwed reads
        // writer_->framesWritten().
        if (StreamResult created = ensureWriter(frameSize); !created.isOk())
            return created;
        const bool soundReady = std::ranges::all_of(sounds_, [this](const SoundStream &sound) {
            // A sound pin at end of stream counts as ready, so a sound track shorter than the
            // picture never holds frames back.
            return sound.pin->atEndOfStream() || sound.pending.size() / sound.blockAlign >= samplesOwed(sound);
        });
        // Frames wait only when not flushing and fewer than kMaxQueuedFrames + 1 are held. At 101
        // queued frames, the front frame goes out with whatever sound is pending.
        if (!flush && !soundReady && queued_.size() <= kMaxQueuedFrames)
            break;
        std::vector<uint8_t> frame = std::move(queued_.front());
        queued_.pop_front();
        StreamResult result = writeFrame(bytes(frame));
        // The buffer goes back to spareFrames_ even when the write failed, for reuse by receive.
        spareFrames_.push_back(std::move(frame));
        if (!result.isOk())
            return result;
    }
    return StreamResult::ok();
}

StreamResult AviMux::receive(InputPin &pin, MediaSample &sample)
{
    if (finished_)
        return StreamResult::end();
    if (&pin == video_) {
        // Only video-pin samples move lastStart_ and report the graph position. Sound samples do
        // neither.
        if (sample.time()) {
            lastStart_.store(sample.time()->start, std::memory_order_relaxed);
            if (FilterGraph *graph = filterGraph())
                graph->positionReached(sample.time()->start);
        }
        // A type 1 stream carries its own sound, so each frame is written at once without
        // queueing.
        if (type1_)
            return writeFrame(sample.data());
        // A spare buffer is reused when one exists, so a steady run copies frames without
        // allocating new vectors.
        std::vector<uint8_t> frame = spareFrames_.empty() ? std::vector<uint8_t>() : std::move(spareFrames_.back());
        if (!spareFrames_.empty())
            spareFrames_.pop_back();
        frame.assign(sample.data().begin(), sample.data().end());
        queued_.push_back(std::move(frame));
    } else {
        const auto sound = std::ranges::find(sounds_, &pin, &SoundStream::pin);
        // A sample from a pin that is not one of this run's sound streams is dropped.
        if (sound == sounds_.end())
            return StreamResult::ok();
        sound->pending.insert(sound->pending.end(), sample.data().begin(), sample.data().end());
    }
    return writeReadyFrames(false);
}

StreamResult AviMux::finish(RunEnd end)
{
    // Returns early once finished, so the call from endOfStream and the later one from
    // stopStreaming write nothing twice.
    if (finished_)
        return StreamResult::ok();
    if (end == RunEnd::Failed) {
        finished_ = true;
        if (writer_)
            writer_->discard();
        writer_.reset();
        return StreamResult::ok();
    }
    // flush writes every queued frame, whatever sound is missing.
    if (StreamResult flushed = writeReadyFrames(true); !flushed.isOk())
        return flushed;
    // A run without frames still leaves a valid, empty file.
    if (StreamResult created = ensureWriter(0); !created.isOk())
        return created;
    finished_ = true;
    // What a stopped run wrote is kept, but never in place of a file that was there.
    const bool stoppedEarly = end == RunEnd::Stopped;
    const AviWriteResult closed = stoppedEarly ? writer_->keepIncomplete() : writer_->close();
    // The writer is released before the result is checked, so a failed close leaves no writer
    // behind.
    writer_.reset();
    if (!closed.ok)
        return StreamResult::error(closed.error);
    if (stoppedEarly && closed.keptAs != target_)
        return StreamResult::error(keptIncompleteMessage(closed.keptAs, target_));
    return StreamResult::ok();
}

StreamResult AviMux::endOfStream(InputPin &)
{
    // While any connected input is still open, the ended pin now counts as ready, so frames that
    // were waiting for its sound may be written.
    for (const InputPin *input : inputs())
        if (input->isConnected() && !input->atEndOfStream())
            return writeReadyFrames(false);
    // End of stream goes downstream only after the file closed without error.
    if (StreamResult finished = finish(); !finished.isOk())
        return finished;
    return output_.deliverEndOfStream();
}

StreamResult AviMux::stopStreaming(RunEnd end)
{
    // If endOfStream already finished the file, this finish does nothing, and only the buffers are
    // freed.
    StreamResult result = finish(end);
    queued_.clear();
    spareFrames_.clear();
    for (SoundStream &sound : sounds_)
        sound.pending.clear();
    return result;
}
