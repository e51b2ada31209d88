/*
 * Decodes compressed video with libavcodec into bottom-up BGR24 pictures. The properties of each
 * input sample go into a ring of pending entries when its packet is sent, and come out oldest
 * first as each picture is received, so held-back pictures keep input order and times. Pictures go
 * out through a PictureOut: PinOut delivers downstream at once, while JobOut stores them in a
 * DecodeJob for the decode-ahead worker, whose pictures receive and endOfStream deliver one sample
 * later. With a DV segment map, the codec's work dispatcher is swapped for one that runs only the
 * segments under the used area, and pictures may carry their compressed frame and decoded planes.
 */
#include "media/codecs/videodecoder.h"

#include "media/picture/cellconverter.h"
#include "media/picture/combscreen.h"
#include "media/codecs/dvsegmentmap.h"
#include "media/codecs/libavlog.h"
#include "media/graph/mediatype.h"
#include "media/picture/usedpicturearea.h"
#include "media/codecs/videofourccs.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A picture the codec cannot decode from its packet: damaged data, or for dvvideo a
// packet shorter than a frame, which it refuses with -1 (EPERM).
bool isRefusedPicture(int rc)
{
    return rc == AVERROR_INVALIDDATA || rc == AVERROR(EPERM);
}

// Pictures larger than this are refused: a damaged header must not size the buffers.
constexpr int kMaxDimension = 8192;

}  // namespace

class VideoDecoder::PinOut final : public PictureOut {
public:
    explicit PinOut(OutputPin &pin) : pin_(pin) {}
    // Buffers come from the pin, so each picture goes downstream as soon as ready is called.
    MediaSample &next(size_t size) override { return pin_.getDeliveryBuffer(size); }
    StreamResult ready(MediaSample &picture) override { return pin_.deliver(picture); }

private:
    OutputPin &pin_;
};

class VideoDecoder::JobOut final : public PictureOut {
public:
    explicit JobOut(DecodeJob &job) : job_(job) {}
    MediaSample &next(size_t size) override
    {
        // Picture samples are reused across jobs; the vector grows only when a job yields more
        // pictures than any job before it.
        if (job_.count == job_.pictures.size())
            job_.pictures.push_back(std::make_unique<MediaSample>());
        MediaSample &picture = *job_.pictures[job_.count];
        // Properties left from the sample's last use are cleared before it is refilled.
        picture.resetProperties();
        picture.reserve(size);
        picture.setActualLength(size);
        return picture;
    }
    StreamResult ready(MediaSample &) override
    {
        ++job_.count;
        return StreamResult::ok();
    }

private:
    DecodeJob &job_;
};

VideoDecoder::VideoDecoder() : VideoDecoder(QString::fromLatin1(kFriendlyName)) {}

VideoDecoder::VideoDecoder(QString friendlyName)
    : Filter(std::move(friendlyName)), input_(addInputPin(QStringLiteral("In"))),
      output_(addOutputPin(QStringLiteral("Out")))
{
}

VideoDecoder::~VideoDecoder()
{
    worker_.stop();
    close();
}

std::optional<VideoDecoderSetup> VideoDecoder::setupFor(const MediaType &type) const
{
    if (type.majorType != MajorType::Video || type.formatType != FormatType::VideoInfo)
        return std::nullopt;
    const std::optional<VideoInfoHeader> header = parseVideoInfoHeader(type.formatBytes());
    if (!header)
        return std::nullopt;
    // The media subtype is tried first, then the bitmap header's compression code.
    std::optional<int> codec = videoCodecForFourCC(type.subtype);
    if (!codec)
        codec = videoCodecForFourCC(header->bmiHeader.compression);
    if (!codec || !avcodec_find_decoder(static_cast<AVCodecID>(*codec)))
        return std::nullopt;
    VideoDecoderSetup setup;
    setup.codecId = *codec;
    setup.width = header->bmiHeader.width;
    // The sign of a bitmap height gives only the row order; its magnitude is the picture height.
    setup.height = std::abs(header->bmiHeader.height);
    if (setup.width <= 0 || setup.height <= 0 || setup.width > kMaxDimension || setup.height > kMaxDimension)
        return std::nullopt;
    setup.frameTime = header->avgTimePerFrame;
    // Bytes beyond the fixed header become the codec's extradata.
    if (type.format.size() > static_cast<qsizetype>(VideoInfoHeader::kSize))
        setup.extradata = type.format.mid(static_cast<qsizetype>(VideoInfoHeader::kSize));
    return setup;
}

bool VideoDecoder::acceptInputType(const InputPin &, const MediaType &type) const
{
    return setupFor(type).has_value();
}

std::vector<MediaType> VideoDecoder::outputTypes(const OutputPin &) const
{
    if (!input_.isConnected())
        return {};
    const std::optional<VideoDecoderSetup> setup = setupFor(input_.connectionMediaType());
    if (!setup)
        return {};
    // A single RGB24 type, sized and timed from the input.
    return {makeRgb24VideoType(setup->width, setup->height, setup->frameTime)};
}

void VideoDecoder::close()
{
    // Each libav free call nulls its pointer, so close may run again, as it does from the
    // destructor, startStreaming and stopStreaming.
    avcodec_free_context(&context_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    codecExecute_ = nullptr;
    forgetPending();
}

StreamResult VideoDecoder::startStreaming()
{
    // The worker is stopped before close, because its jobs use the codec context.
    worker_.stop();
    close();
    const std::optional<VideoDecoderSetup> setup = setupFor(input_.connectionMediaType());
    if (!setup)
        return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                               "The video decoder does not know the type of its input."));
    setup_ = *setup;
    const AVCodec *codec = avcodec_find_decoder(static_cast<AVCodecID>(setup_.codecId));
    if (!codec)
        return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                               "The video codec is not available in the media libraries."));
    context_ = avcodec_alloc_context3(codec);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!context_ || !packet_ || !frame_) {
        close();
        return StreamResult::error(QCoreApplication::translate("VideoDecoder", "Out of memory while opening the video decoder."));
    }
    context_->width = setup_.width;
    context_->height = setup_.height;
    context_->thread_count = setup_.threads;
    // Frame threads let the codec hold pictures back; the pending ring keeps their properties in
    // step.
    context_->thread_type = setup_.frameThreads ? FF_THREAD_FRAME | FF_THREAD_SLICE : FF_THREAD_SLICE;
    if (!setup_.extradata.isEmpty()) {
        const size_t size = static_cast<size_t>(setup_.extradata.size());
        // libavcodec reads extradata with AV_INPUT_BUFFER_PADDING_SIZE zeroed bytes after it;
        // av_mallocz gives them.
        context_->extradata = static_cast<uint8_t *>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context_->extradata) {
            close();
            return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                                   "Out of memory while opening the video decoder."));
        }
        std::memcpy(context_->extradata, setup_.extradata.constData(), size);
        context_->extradata_size = static_cast<int>(size);
    }
    if (const int rc = avcodec_open2(context_, codec, nullptr); rc < 0) {
        close();
        return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                               "The video decoder could not be opened: %1").arg(libavErrorText(rc)));
    }
    // Narrowing needs a segment map, a used area and source frames; only pictures carrying their
    // compressed frame are ever given out partly decoded.
    if (setup_.segments && setup_.usedArea && setup_.keepsSourceFrames) {
        // Opening installs the codec's work dispatcher; ours narrows it to the segments in use.
        context_->opaque = this;
        codecExecute_ = context_->execute;
        context_->execute = chosenSegments;
    }
    // Each run starts by decoding whole pictures until an area is chosen.
    decodingArea_.reset();
    if (decodesAhead_)
        worker_.start([this](DecodeJob &job) {
            JobOut out(job);
            job.result = decode(job.packet, out, job.area);
        });
    return StreamResult::ok();
}

StreamResult VideoDecoder::stopStreaming(RunEnd)
{
    worker_.stop();
    close();
    return StreamResult::ok();
}

void VideoDecoder::flush()
{
    // The worker's last job is awaited and its pictures are dropped, not delivered.
    worker_.finish();
    if (context_)
        avcodec_flush_buffers(context_);
    forgetPending();
}

void VideoDecoder::pushPending(const MediaSample &sample)
{
    // A full ring drops its oldest entry to make room.
    if (pendingCount_ == kMaxPending)
        popPending();
    // Example: with pendingFirst_ 62 and 3 entries, the new entry goes to slot (62 + 3) % 64 = 1.
    pending_[(pendingFirst_ + pendingCount_) % kMaxPending] =
        PendingProperties{sample.time(), sample.mediaTimes(), sample.isDiscontinuity(), sample.isPreroll(),
                          setup_.keepsSourceFrames ? sourceCopy(sample) : nullptr, decodingArea_};
    ++pendingCount_;
}

void VideoDecoder::forgetPending()
{
    while (pendingCount_ > 0)
        popPending();
}

std::optional<QRect> VideoDecoder::knownArea() const
{
    // An area is used only while our dispatcher is installed.
    return codecExecute_ && setup_.usedArea ? setup_.usedArea->known() : std::nullopt;
}

void VideoDecoder::chooseSegments(const std::optional<QRect> &area)
{
    // Cleared first so that, without the dispatcher or an area, the packet is decoded whole and
    // its pending entry records no partial area.
    decodingArea_.reset();
    if (!codecExecute_)
        return;
    decodingArea_ = area;
    if (!decodingArea_)
        return;
    // One zeroed flag per segment; the map sets those under the area.
    chosenSegments_.assign(static_cast<size_t>(setup_.segments->segmentCount()), 0);
    setup_.segments->select(*decodingArea_, chosenSegments_);
}

int VideoDecoder::chosenSegments(AVCodecContext *context, int (*func)(AVCodecContext *, void *), void *items,
                                 int *ret, int count, int size)
{
    auto *self = static_cast<VideoDecoder *>(context->opaque);
    // Falls back to the codec's own dispatcher when no area is chosen, when per-item results are
    // asked for, or when the item count is not the map's segment count.
    if (!self->decodingArea_ || ret || self->chosenSegments_.size() != static_cast<size_t>(count))
        return self->codecExecute_(context, func, items, ret, count, size);
    return DvSegmentMap::executeChosen(self->codecExecute_, context, func, items, count, size, self->chosenSegments_,
                                       self->chosenItems_);
}

std::shared_ptr<const std::vector<uint8_t>> VideoDecoder::sourceCopy(const MediaSample &sample)
{
    std::shared_ptr<std::vector<uint8_t>> *free = nullptr;
    // A buffer owned only by this list is held by no picture or pending entry any more, so it can
    // be refilled; otherwise a new one is added, and the list grows to the number of frames in use
    // at once.
    for (auto &frame : sourceFrames_)
        if (frame.use_count() == 1) {
            free = &frame;
            break;
        }
    if (!free)
        free = &sourceFrames_.emplace_back(std::make_shared<std::vector<uint8_t>>());
    const ByteSpan data = sample.data();
    (*free)->assign(data.begin(), data.end());
    return *free;
}

std::optional<VideoDecoder::PendingProperties> VideoDecoder::popPending()
{
    if (pendingCount_ == 0)
        return std::nullopt;
    // Moved out, so the slot no longer holds the source frame.
    PendingProperties properties = std::move(pending_[pendingFirst_]);
    pendingFirst_ = (pendingFirst_ + 1) % kMaxPending;
    --pendingCount_;
    return properties;
}

StreamResult VideoDecoder::receive(InputPin &, MediaSample &sample)
{
    if (!context_)
        return StreamResult::error(QCoreApplication::translate("VideoDecoder", "The video decoder is not open."));
    // Decoding ahead needs the sample's media times. Otherwise the worker's last job is delivered
    // first, so that pictures keep their order, and this sample is decoded here.
    if (!decodesAhead_ || !sample.mediaTimes()) {
        if (StreamResult result = deliverJob(); !result.isOk())
            return result;
        PinOut out(output_);
        return decode(sample, out, knownArea());
    }
    // Waits for the previous job; since nextJob_ alternates between the two jobs, the job just
    // finished is not the one refilled.
    DecodeJob *done = worker_.finish();
    DecodeJob &job = jobs_[nextJob_];
    nextJob_ = 1 - nextJob_;
    job.packet.copyFrom(sample);
    job.count = 0;
    job.result = StreamResult::ok();
    job.area = knownArea();
    worker_.post(job);
    // The pictures of frame n - 1 go downstream while the worker decodes frame n.
    return done ? deliverPictures(*done) : StreamResult::ok();
}

StreamResult VideoDecoder::deliverJob()
{
    DecodeJob *done = worker_.finish();
    return done ? deliverPictures(*done) : StreamResult::ok();
}

StreamResult VideoDecoder::deliverPictures(DecodeJob &job)
{
    // A job's error surfaces only when its pictures would have gone out, one sample later.
    if (!job.result.isOk())
        return job.result;
    for (size_t i = 0; i < job.count; ++i)
        if (StreamResult result = output_.deliver(*job.pictures[i]); !result.isOk())
            return result;
    return StreamResult::ok();
}

StreamResult VideoDecoder::decode(const MediaSample &sample, PictureOut &out, const std::optional<QRect> &area)
{
    const ByteSpan data = sample.data();
    if (data.empty())
        return StreamResult::ok();  // an AVI frame that repeats the previous picture
    // libavcodec reads past the end of a packet, so the bytes are copied with zeroed padding
    // rather than handed over from the sample.
    packetBytes_.resize(data.size() + AV_INPUT_BUFFER_PADDING_SIZE);
    std::copy(data.begin(), data.end(), packetBytes_.begin());
    std::fill(packetBytes_.begin() + static_cast<std::ptrdiff_t>(data.size()), packetBytes_.end(), 0);
    packet_->data = packetBytes_.data();
    packet_->size = static_cast<int>(data.size());
    packet_->flags = sample.isSyncPoint() ? AV_PKT_FLAG_KEY : 0;
    // Chosen before the packet is sent, so the dispatcher sees this packet's choice.
    chooseSegments(area);
    int rc = avcodec_send_packet(context_, packet_);
    if (rc == AVERROR(EAGAIN)) {
        // The decoder wants its finished pictures taken before it takes more.
        StreamResult result = takePictures(out);
        if (!result.isOk())
            return result;
        rc = avcodec_send_packet(context_, packet_);
    }
    packet_->data = nullptr;
    packet_->size = 0;
    // A damaged picture is dropped: one bad frame of a tape must not end a conversion.
    // On frame threads the packet was taken and the failure is that of the oldest
    // frame in flight, whose properties go with it.
    if (rc >= 0) {
        // On slice threads a refused packet pushes no entry, since no picture will come for it.
        pushPending(sample);
    } else if (isRefusedPicture(rc) && (context_->active_thread_type & FF_THREAD_FRAME)) {
        pushPending(sample);
        popPending();
    } else if (!isRefusedPicture(rc))
        return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                               "Video decoding failed: %1").arg(libavErrorText(rc)));
    return takePictures(out);
}

StreamResult VideoDecoder::endOfStream(InputPin &pin)
{
    if (StreamResult result = deliverJob(); !result.isOk())
        return result;
    if (context_) {
        // A null packet starts the drain; every held picture comes out before AVERROR_EOF ends
        // takePictures.
        avcodec_send_packet(context_, nullptr);
        PinOut out(output_);
        StreamResult result = takePictures(out);
        if (!result.isOk())
            return result;
    }
    return Filter::endOfStream(pin);
}

StreamResult VideoDecoder::takePictures(PictureOut &out)
{
    for (;;) {
        const int rc = avcodec_receive_frame(context_, frame_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return StreamResult::ok();
        if (isRefusedPicture(rc)) {
            popPending();  // the oldest frame in flight, which failed
            continue;
        }
        if (rc < 0)
            return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                                   "Video decoding failed: %1").arg(libavErrorText(rc)));
        // Taken before conversion, so the ring stays in step with the pictures even when a
        // conversion fails.
        const std::optional<PendingProperties> properties = popPending();
        MediaSample &output = out.next(rgb24ImageSize(setup_.width, setup_.height));
        // A picture decoded only in some segments, or holding combs only in a few rows,
        // is converted only in that part: the encoder takes the rest from the planes.
        const bool segmentsChosen = properties && properties->source && properties->decoded;
        std::optional<QRect> decoded = segmentsChosen ? properties->decoded : std::nullopt;
        bool converted = true;
        // Partial and sampled conversions need a frame of the setup's size; a frame of another
        // size goes through the scaler.
        const bool fullSize = frame_->width == setup_.width && frame_->height == setup_.height;
        if (setup_.convertsCombRowsOnly && !segmentsChosen && properties && properties->source && fullSize)
            if (const std::optional<RowRange> rows = rowsThatMayComb(*frame_)) {
                // libswscale converts a whole picture in about the time the cell
                // converter takes for a tenth of it: past that the whole is converted.
                constexpr int kMostCombRowsShare = 10;
                // Example: for 576 rows, a comb span of 57 rows is converted alone (570 <= 576);
                // 58 rows give 580, and the whole picture is converted.
                if ((rows->end - rows->top) * kMostCombRowsShare <= setup_.height)
                    decoded = QRect(0, rows->top, setup_.width, rows->end - rows->top);
            }
        const bool sampled = setup_.sampledBytes && fullSize
                          && (frame_->format == AV_PIX_FMT_YUV420P || frame_->format == AV_PIX_FMT_YUV411P);
        // In order of choice: a partial area, then sampled bytes, then the scaler.
        if (decoded) {
            convertAreaToRgb(*frame_, *decoded, output.data(), setup_.width, setup_.height);
        } else if (sampled) {
            convertSampledPixelsToRgb(*frame_, setup_.sampledBytes->step, setup_.sampledBytes->count, output.data(),
                                      setup_.width, setup_.height);
        } else if (decodesAhead_) {
            // One stage of a pipeline whose other threads keep the processors busy.
            converted = scaler_.scale(planesOf(*frame_), frame_->width, frame_->height, frame_->format,
                                      rgb24BottomUpPlanes(output.data(), setup_.width, setup_.height), setup_.width,
                                      setup_.height, AV_PIX_FMT_BGR24);
        } else {
            converted = scaler_.scaleInSlices(*frame_, rgb24BottomUpPlanes(output.data(), setup_.width, setup_.height),
                                              setup_.width, setup_.height, AV_PIX_FMT_BGR24);
        }
        // Planes are kept only for pictures carrying a source frame; av_frame_clone makes a new
        // reference to the frame's buffers, and a failed clone leaves planes empty.
        std::shared_ptr<const AVFrame> planes;
        if (properties && properties->source)
            if (AVFrame *kept = av_frame_clone(frame_))
                planes.reset(kept, [](AVFrame *frame) { av_frame_free(&frame); });
        // Unreferenced before the error check, so frame_ is empty for the next receive either way.
        av_frame_unref(frame_);
        if (!converted)
            return StreamResult::error(QCoreApplication::translate("VideoDecoder",
                                                                   "The decoded picture could not be converted to RGB."));
        if (properties) {
            output.setTime(properties->time);
            output.setMediaTimes(properties->mediaTimes);
            output.setDiscontinuity(properties->discontinuity);
            output.setPreroll(properties->preroll);
            if (properties->source)
                output.setSource(PictureSource{properties->source, QRect(),
                                               decoded.value_or(PictureSource::wholePicture()), std::move(planes),
                                               !segmentsChosen});
        }
        output.setSyncPoint(true);
        StreamResult result = out.ready(output);
        if (!result.isOk())
            return result;
    }
}
