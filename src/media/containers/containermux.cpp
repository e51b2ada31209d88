/*
 * Writes a stream of DV frames, and optionally 16-bit PCM sound, into a QuickTime or Matroska file
 * through libavformat. Every file resource sits in one Writing object that exists only from the
 * first video frame to the end of the run. startStreaming resets the run, finds the target path
 * and sorts the connected inputs into the video pin and the sound pin. The first frame to arrive
 * calls begin, which takes the DV profile from that frame, creates the AtomicFile, writes the
 * header and then flushes any sound buffered before it. Each later frame or sound block goes
 * through writePacket. Both endOfStream, once every connected input has ended, and stopStreaming
 * lead to finish, which writes the trailer and commits, keeps or drops the file.
 */
#include "media/containers/containermux.h"

#include "base/fileio/atomicfile.h"
#include "formats/dv/dvcodes.h"
#include "media/codecs/libavlog.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediasample.h"
#include "media/graph/mediatype.h"
#include "media/stock/filewriter.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/dv_profile.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <span>

namespace {

// Size of the buffer libavformat fills before it calls Writing::write. The buffer is handed to the
// AVIO context and freed in ~Writing.
constexpr int kIoBufferSize = 256 * 1024;
// Sound that came before the first frame, at most: a second of 48 kHz stereo and more.
constexpr size_t kMaxEarlySound = 1024 * 1024;

// Only video with the dvsd subtype counts as DV here; acceptInputType refuses all other video.
bool isDvVideo(const MediaType &type) { return type.majorType == MajorType::Video && type.subtype == kSubtypeDvsd; }

}  // namespace

// The file being written: libavformat's context over an AtomicFile, through an I/O
// context that appends what goes past the end and patches what goes before it (the
// muxers go back to fill in sizes, QuickTime's mdat and Matroska's segment).
class ContainerMux::Writing {
public:
    // Frees things in the reverse order begin built them. It frees the AVIO buffer through
    // pb->buffer, because avio_context_free leaves the buffer and libavformat may have replaced
    // the one it was given. Then it frees the AVIO context and the format context. The packet is
    // freed even if no context was ever made. Destroying a Writing also destroys its AtomicFile,
    // which is how fail discards the temporary file.
    ~Writing()
    {
        if (context) {
            if (context->pb)
                av_freep(&context->pb->buffer);
            avio_context_free(&context->pb);
            avformat_free_context(context);
        }
        av_packet_free(&packet);
    }

    // AVIO write callback. position is where libavformat believes it is writing, and the file only
    // grows at its end. So each write is split against the current end: a gap beyond the end is
    // filled with zeros, bytes that fall before the end patch what is there, and the rest are
    // appended. Example: end 1000, position 990, 30 bytes: 10 bytes patch 990 to 999, 20 are
    // appended, and position ends at 1020. EIO is returned on any file failure so that libavformat
    // stops.
    static int write(void *opaque, uint8_t *bytes, int size)
    {
        auto &writing = *static_cast<Writing *>(opaque);
        AtomicFile &out = *writing.file;
        std::span<const uint8_t> data(bytes, static_cast<size_t>(size));
        const uint64_t end = out.position();
        // A seek beyond the end left a hole; the zeros keep every offset in the file equal to the
        // offset libavformat used.
        if (writing.position > end) {
            if (!out.appendZeros(static_cast<size_t>(writing.position - end)))
                return AVERROR(EIO);
        } else if (writing.position < end) {
            // before is capped at the data's size, so a write wholly inside the file becomes a
            // patch alone and leaves data empty.
            const size_t before = static_cast<size_t>(std::min<uint64_t>(end - writing.position, data.size()));
            if (!out.patch(writing.position, data.first(before)))
                return AVERROR(EIO);
            writing.position += before;
            data = data.subspan(before);
        }
        // The empty check skips the append after a pure patch.
        if (!data.empty() && !out.append(data))
            return AVERROR(EIO);
        writing.position += data.size();
        return size;
    }

    // AVIO seek callback. It moves only the logical position; the file is untouched until the next
    // write, which zero-fills or patches as needed. AVSEEK_SIZE reports the bytes in the file so
    // far. AVSEEK_FORCE is masked off because a seek here costs nothing.
    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        auto &writing = *static_cast<Writing *>(opaque);
        const auto end = static_cast<int64_t>(writing.file->position());
        int64_t target = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return end;
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<int64_t>(writing.position) + offset;
            break;
        case SEEK_END:
            target = end + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        // A negative target is refused. A target beyond the end is allowed, and write fills the
        // gap with zeros.
        if (target < 0)
            return AVERROR(EINVAL);
        writing.position = static_cast<uint64_t>(target);
        return target;
    }

    std::unique_ptr<AtomicFile> file;
    // Offset of the next write as libavformat sees it; it may lie below or beyond the file's
    // current end.
    uint64_t position = 0;
    AVFormatContext *context = nullptr;
    AVStream *video = nullptr;
    AVStream *sound = nullptr;
    // Seconds per frame, replaced in begin by the DV profile's time base. Video packets are
    // counted in this unit.
    AVRational frameTime{1, 25};
    // Allocated with the Writing and reused for every packet; begin fails if this returned null.
    AVPacket *packet = av_packet_alloc();
};

ContainerMux::ContainerMux() : MuxFilter(QStringLiteral("Container Mux"), InputPlace::AtEnd, 2), output_(addOutputPin(QStringLiteral("Out")))
{
    addInput();
}

ContainerMux::~ContainerMux() = default;

// Start of the latest video sample that carried a time, readable from any thread. It is kNoTime
// before such a sample arrives and again after startStreaming.
std::optional<MediaTime> ContainerMux::lastSampleTime() const
{
    const MediaTime start = lastStart_.load(std::memory_order_relaxed);
    if (start == kNoTime)
        return std::nullopt;
    return start;
}

// Accepts DV on a pin only while no connected input already carries video, and 16-bit PCM only
// while none carries sound, so at most one of each is connected. The pin being asked about counts
// too if it is itself already connected.
bool ContainerMux::acceptInputType(const InputPin &, const MediaType &type) const
{
    const auto connected = [this](MajorType major) {
        return std::ranges::any_of(inputs(), [major](const InputPin *input) {
            return input->isConnected() && input->connectionMediaType().majorType == major;
        });
    };
    if (isDvVideo(type))
        return !connected(MajorType::Video);
    // pcm16Format's optional is tested for presence here. Any type that is neither DV nor 16-bit
    // PCM is refused.
    return pcm16Format(type) && !connected(MajorType::Audio);
}

// The output is an untyped byte stream; startStreaming requires a file writer to be fed by it.
std::vector<MediaType> ContainerMux::outputTypes(const OutputPin &) const
{
    MediaType type;
    type.majorType = MajorType::Stream;
    return {type};
}

// Clears all per-run state first, so a run starts clean even after one that failed. An unused
// filter is finished at once: receive then answers end and finish does nothing. The file is not
// opened here; begin waits for the first frame so the header can use that frame's profile.
StreamResult ContainerMux::startStreaming()
{
    writing_.reset();
    finished_ = false;
    video_ = nullptr;
    sound_ = nullptr;
    soundBeforeFirstFrame_.clear();
    soundSamplesWritten_ = 0;
    lastStart_.store(kNoTime, std::memory_order_relaxed);
    framesWritten_.store(0, std::memory_order_relaxed);
    if (!inUse()) {
        finished_ = true;
        return StreamResult::ok();
    }
    const std::optional<QString> target = FileWriter::targetPathFedBy(output_);
    if (!target)
        return StreamResult::error(QCoreApplication::translate("ContainerMux",
                                                               "The container mux is connected to no file writer."));
    target_ = *target;
    // Any connected input that is not 16-bit PCM is taken as video, since acceptInputType lets in
    // nothing else.
    for (InputPin *input : inputs()) {
        if (!input->isConnected())
            continue;
        const MediaType &type = input->connectionMediaType();
        if (const std::optional<WaveFormatEx> wave = pcm16Format(type)) {
            sound_ = input;
            soundRate_ = static_cast<int>(wave->samplesPerSec);
            soundChannels_ = wave->channels;
            soundBlock_ = wave->blockAlign;
        } else {
            video_ = input;
        }
    }
    // Sound alone is refused, because the file is only begun by a video frame.
    if (!video_)
        return StreamResult::error(QCoreApplication::translate("ContainerMux",
                                                               "The container mux has no video stream to write."));
    return StreamResult::ok();
}

// Every error after streaming starts comes through here. The file is dropped, and later samples
// get end instead of further writes.
StreamResult ContainerMux::fail(const QString &message)
{
    writing_.reset();  // the temporary file goes with it
    finished_ = true;
    return StreamResult::error(message);
}

// Builds the whole output from the first frame. Its DV profile gives size, pixel format, time base
// and two sample aspect ratios, and its byte count gives the bit rate. The Writing moves into
// writing_ only after the header is written. On any earlier return, the local Writing is destroyed
// with its file and libav contexts.
StreamResult ContainerMux::begin(ByteSpan firstFrame)
{
    // With a null context, av_dv_frame_profile judges from the frame's bytes alone.
    const AVDVProfile *profile = av_dv_frame_profile(nullptr, firstFrame.data(), static_cast<unsigned>(firstFrame.size()));
    if (!profile)
        return fail(QCoreApplication::translate("ContainerMux", "The video to write holds no DV frame that FFmpeg knows."));
    auto writing = std::make_unique<Writing>();
    QString error;
    writing->file = AtomicFile::create(target_, &error);
    if (!writing->file)
        return fail(error);
    const QString containerText = containerName(container_);
    // Any container kind other than Matroska is written as QuickTime.
    const char *format = container_ == ContainerKind::Matroska ? "matroska" : "mov";
    int rc = avformat_alloc_output_context2(&writing->context, nullptr, format, nullptr);
    if (rc < 0 || !writing->context || !writing->packet)
        return fail(QCoreApplication::translate("ContainerMux", "The %1 writer is not available in the media libraries (%2).")
                        .arg(containerText, libavErrorText(rc < 0 ? rc : AVERROR(ENOMEM))));
    auto *buffer = static_cast<uint8_t *>(av_malloc(kIoBufferSize));
    // write_flag 1 makes the context writable, with no read callback. The Writing itself is the
    // opaque pointer that write and seek receive, so it must outlive the context, which ~Writing
    // ensures.
    writing->context->pb = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, writing.get(), nullptr, &Writing::write,
                                                       &Writing::seek)
                                  : nullptr;
    if (!writing->context->pb) {
        // No context took the buffer, so it is still freed here; av_free also accepts null.
        av_free(buffer);
        return fail(QCoreApplication::translate("ContainerMux", "There is not enough memory to write %1.").arg(target_));
    }

    writing->video = avformat_new_stream(writing->context, nullptr);
    if (!writing->video)
        return fail(QCoreApplication::translate("ContainerMux", "There is not enough memory to write %1.").arg(target_));
    AVCodecParameters &video = *writing->video->codecpar;
    video.codec_type = AVMEDIA_TYPE_VIDEO;
    video.codec_id = AV_CODEC_ID_DVVIDEO;
    video.width = profile->width;
    video.height = profile->height;
    video.format = profile->pix_fmt;
    // Bits per frame times frames per second, since den/num of a seconds-per-frame base is the
    // frame rate. Example: 144000-byte frames with time base 1/25 give 144000*8*25 = 28.8 Mbit/s.
    video.bit_rate = static_cast<int64_t>(firstFrame.size()) * 8 * profile->time_base.den / profile->time_base.num;
    // A frame whose wide flag cannot be read is taken as not wide, which picks sar[0]; a wide
    // frame picks sar[1].
    const bool wide = dvGetWide(firstFrame, profile->difseg_size).value_or(false);
    video.sample_aspect_ratio = profile->sar[wide ? 1 : 0];
    // One video tick is one frame, so frame n is written with start n.
    writing->frameTime = profile->time_base;
    writing->video->time_base = profile->time_base;
    writing->video->sample_aspect_ratio = video.sample_aspect_ratio;

    if (sound_) {
        writing->sound = avformat_new_stream(writing->context, nullptr);
        if (!writing->sound)
            return fail(QCoreApplication::translate("ContainerMux", "There is not enough memory to write %1.").arg(target_));
        AVCodecParameters &sound = *writing->sound->codecpar;
        sound.codec_type = AVMEDIA_TYPE_AUDIO;
        sound.codec_id = AV_CODEC_ID_PCM_S16LE;
        sound.sample_rate = soundRate_;
        // Takes libavutil's default layout for that channel count.
        av_channel_layout_default(&sound.ch_layout, soundChannels_);
        sound.bits_per_coded_sample = 16;
        sound.block_align = soundBlock_;
        // soundBlock_ already covers every channel, so rate times block is bytes per second.
        sound.bit_rate = static_cast<int64_t>(soundRate_) * soundBlock_ * 8;
        // One tick per sample frame, the unit writeSound counts in.
        writing->sound->time_base = AVRational{1, soundRate_};
    }
    rc = avformat_write_header(writing->context, nullptr);
    // If the AtomicFile failed, its own message is reported rather than libav's code, which from
    // write would only say EIO.
    if (rc < 0)
        return fail(writing->file->failed() ? writing->file->error()
                                            : QCoreApplication::translate("ContainerMux",
                                                                          "%1 could not be begun as a %2 file (%3).")
                                                  .arg(target_, containerText, libavErrorText(rc)));
    writing_ = std::move(writing);
    // Swapped out of the member before writing, so the buffer is empty whatever writeSound
    // returns.
    std::vector<uint8_t> early;
    early.swap(soundBeforeFirstFrame_);
    // Sound that arrived before the first frame starts the sound track at sample zero, alongside
    // frame zero.
    return early.empty() ? StreamResult::ok() : writeSound(ByteSpan(early.data(), early.size()));
}

// Fills the shared packet without copying the bytes. start and length, given in unit, are rescaled
// to the stream's own time base. That base may have been changed by avformat_write_header. The
// interleaving writer then orders video and sound by time.
StreamResult ContainerMux::writePacket(AVStream &stream, ByteSpan bytes, int64_t start, int64_t length, AVRational unit,
                                       const char *what)
{
    AVPacket &packet = *writing_->packet;
    av_packet_unref(&packet);
    // The cast only drops const to fit AVPacket; the muxer copies these bytes before keeping them.
    packet.data = const_cast<uint8_t *>(bytes.data());
    packet.size = static_cast<int>(bytes.size());
    packet.stream_index = stream.index;
    // pts equals dts, since neither DV nor PCM reorders anything.
    packet.pts = packet.dts = start;
    packet.duration = length;
    packet.flags = AV_PKT_FLAG_KEY;  // every DV frame and PCM block stands alone
    av_packet_rescale_ts(&packet, unit, stream.time_base);
    // libavformat copies a packet that is not reference-counted before it keeps it.
    const int rc = av_interleaved_write_frame(writing_->context, &packet);
    if (rc < 0)
        return fail(writing_->file->failed()
                        ? writing_->file->error()
                        : QCoreApplication::translate("ContainerMux", "%1 could not be written into %2 (%3).")
                              .arg(QCoreApplication::translate("ContainerMux", what), target_, libavErrorText(rc)));
    return StreamResult::ok();
}

StreamResult ContainerMux::writeSound(ByteSpan pcm)
{
    // Only whole sample frames are written, and a trailing partial block is dropped rather than
    // carried over. Example: stereo 16-bit has a block of 4, so 1026 bytes write 256 samples (1024
    // bytes) and lose 2.
    const int64_t samples = static_cast<int64_t>(pcm.size()) / soundBlock_;
    if (samples == 0)
        return StreamResult::ok();
    const ByteSpan whole = pcm.first(static_cast<size_t>(samples * soundBlock_));
    StreamResult written = writePacket(*writing_->sound, whole, soundSamplesWritten_, samples, AVRational{1, soundRate_},
                                       QT_TRANSLATE_NOOP("ContainerMux", "The sound"));
    // The count moves only on success, so later timestamps continue from what was actually
    // written.
    if (written.isOk())
        soundSamplesWritten_ += samples;
    return written;
}

// Sound arriving before the file exists is buffered up to kMaxEarlySound bytes in all. A sample
// that would cross the limit is dropped whole, though a later, smaller one may still fit. The
// video position is published before writing, so the graph sees progress even when the write then
// fails.
StreamResult ContainerMux::receive(InputPin &pin, MediaSample &sample)
{
    if (finished_)
        return StreamResult::end();
    if (&pin == sound_) {
        if (writing_)
            return writeSound(sample.data());
        if (soundBeforeFirstFrame_.size() + sample.data().size() <= kMaxEarlySound)
            soundBeforeFirstFrame_.insert(soundBeforeFirstFrame_.end(), sample.data().begin(), sample.data().end());
        return StreamResult::ok();
    }
    // Samples on any other pin are ignored.
    if (&pin != video_)
        return StreamResult::ok();
    if (sample.time()) {
        lastStart_.store(sample.time()->start, std::memory_order_relaxed);
        if (FilterGraph *graph = filterGraph())
            graph->positionReached(sample.time()->start);
    }
    // The first video frame opens the file; if that fails, fail has already recorded the failure.
    if (!writing_)
        if (StreamResult begun = begin(sample.data()); !begun.isOk())
            return begun;
    // Timestamps come from the count of frames written, not from the sample's own time.
    StreamResult written = writePacket(*writing_->video, sample.data(), framesWritten_.load(std::memory_order_relaxed), 1,
                                       writing_->frameTime, QT_TRANSLATE_NOOP("ContainerMux", "A frame"));
    if (written.isOk())
        framesWritten_.fetch_add(1, std::memory_order_relaxed);
    return written;
}

// Runs once per run: finished_ is set first, so a second call, such as stopStreaming after
// endOfStream, returns ok. A failed run drops the file. Otherwise the trailer is written and the
// AVIO buffer flushed before the AtomicFile's state is judged, so errors in those last writes are
// caught.
StreamResult ContainerMux::finish(RunEnd end)
{
    if (finished_)
        return StreamResult::ok();
    finished_ = true;
    if (end == RunEnd::Failed) {
        writing_.reset();
        return StreamResult::ok();
    }
    // No frame ever arrived, so no file was created and nothing needs discarding.
    if (!writing_)
        return StreamResult::error(QCoreApplication::translate("ContainerMux",
                                                               "No DV frame came to be written into %1.").arg(target_));
    const int rc = av_write_trailer(writing_->context);
    avio_flush(writing_->context->pb);
    AtomicFile &out = *writing_->file;
    if (rc < 0 || out.failed())
        return fail(out.failed() ? out.error()
                                 : QCoreApplication::translate("ContainerMux",
                                                               "%1 could not be finished (%2).").arg(target_, libavErrorText(rc)));
    // What a stopped run wrote is kept, but never in place of a file that was there.
    if (end == RunEnd::Stopped) {
        // commitIncomplete returns where the partial file was kept. An empty name means it was not
        // kept; a name other than the target means it was put beside an existing file instead of
        // over it.
        const QString keptAs = out.commitIncomplete();
        const QString error = out.error();
        // fail is not used here, because the file is already kept or lost, so writing_ is reset
        // directly.
        writing_.reset();
        if (keptAs.isEmpty())
            return StreamResult::error(error);
        if (keptAs != target_)
            return StreamResult::error(keptIncompleteMessage(keptAs, target_));
        return StreamResult::ok();
    }
    if (!out.commit())
        return fail(out.error());
    writing_.reset();
    return StreamResult::ok();
}

// Only the last connected input to end finishes the file; earlier ends return ok and wait. End of
// stream goes downstream only after the file is committed.
StreamResult ContainerMux::endOfStream(InputPin &)
{
    for (const InputPin *input : inputs())
        if (input->isConnected() && !input->atEndOfStream())
            return StreamResult::ok();
    if (StreamResult finished = finish(RunEnd::Complete); !finished.isOk())
        return finished;
    return output_.deliverEndOfStream();
}

// Also clears early sound that finish leaves behind when no frame ever came.
StreamResult ContainerMux::stopStreaming(RunEnd end)
{
    StreamResult result = finish(end);
    soundBeforeFirstFrame_.clear();
    return result;
}
