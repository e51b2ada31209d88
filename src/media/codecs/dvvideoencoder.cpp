/*
 * Wraps libavcodec's dvvideo encoder in one reusable context and packet, and can redo only some
 * video segments of an existing frame. open installs two hooks: noticedPacket records the packet
 * buffer the codec is given, and chosenSegments replaces the codec's work dispatcher. During an
 * encode with an update, chosenSegments copies the frame to keep into that buffer, then runs only
 * the chosen segments through the codec's own dispatcher; otherwise it passes all segments
 * straight on. update_ and the packet pointer are set only for the span of one encode call.
 */
#include "media/codecs/dvvideoencoder.h"

#include "formats/dv/dvprofile.h"
#include "media/codecs/dvsegmentmap.h"
#include "media/codecs/libavlog.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>

DvVideoEncoder::~DvVideoEncoder()
{
    close();
}

void DvVideoEncoder::close()
{
    avcodec_free_context(&context_);
    av_packet_free(&packet_);
}

int DvVideoEncoder::pixelFormat() const
{
    return ntsc_ ? AV_PIX_FMT_YUV411P : AV_PIX_FMT_YUV420P;
}

size_t DvVideoEncoder::frameSize() const
{
    return dvProfile().frameSize;
}

std::optional<QString> DvVideoEncoder::open(bool ntsc, int threads)
{
    // Closing first lets the same object be reopened for the other system.
    close();
    // Set before width(), height(), pixelFormat() and the profile are read, since all of them
    // follow it.
    ntsc_ = ntsc;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_DVVIDEO);
    if (!codec)
        return QCoreApplication::translate("DvVideoEncoder", "The DV video encoder is not available in the media libraries.");
    context_ = avcodec_alloc_context3(codec);
    packet_ = av_packet_alloc();
    if (!context_ || !packet_) {
        close();
        return QCoreApplication::translate("DvVideoEncoder", "Out of memory while opening the DV video encoder.");
    }
    context_->width = width();
    context_->height = height();
    context_->pix_fmt = static_cast<AVPixelFormat>(pixelFormat());
    const DvProfile &profile = dvProfile();
    const auto rational = [](Ratio ratio) {
        return AVRational{static_cast<int>(ratio.num), static_cast<int>(ratio.den)};
    };
    context_->framerate = rational(profile.frameRate);
    // One time-base tick per frame, the inverse of the frame rate.
    context_->time_base = av_inv_q(context_->framerate);
    context_->sample_aspect_ratio = rational(profile.pixelShape4x3);
    context_->thread_count = threads;
    context_->thread_type = FF_THREAD_SLICE;
    // Both hooks find this object through opaque, so it must stay at one address while open;
    // copying is deleted.
    context_->opaque = this;
    context_->get_encode_buffer = noticedPacket;
    if (const int rc = avcodec_open2(context_, codec, nullptr); rc < 0) {
        close();
        return QCoreApplication::translate("DvVideoEncoder",
                                           "The DV video encoder could not be opened: %1").arg(libavErrorText(rc));
    }
    // Opening installs the codec's work dispatcher; ours narrows it for updates.
    codecExecute_ = context_->execute;
    context_->execute = chosenSegments;
    return std::nullopt;
}

int DvVideoEncoder::noticedPacket(AVCodecContext *context, AVPacket *packet, int flags)
{
    // The codec's default allocation is used unchanged and only its result is noted. On failure
    // the pointer and size are cleared, so chosenSegments falls back to encoding every segment.
    const int rc = avcodec_default_get_encode_buffer(context, packet, flags);
    auto *self = static_cast<DvVideoEncoder *>(context->opaque);
    self->packetData_ = rc >= 0 ? packet->data : nullptr;
    self->packetSize_ = rc >= 0 ? static_cast<size_t>(packet->size) : 0;
    return rc;
}

int DvVideoEncoder::chosenSegments(AVCodecContext *context, int (*func)(AVCodecContext *, void *), void *items,
                                   int *ret, int count, int size)
{
    auto *self = static_cast<DvVideoEncoder *>(context->opaque);
    const DvSegmentUpdate *update = self->update_;
    // Any mismatch runs every segment as the codec would: no update, a segment list of another
    // length, a results array wanted, or a packet not the kept frame's size.
    if (!update || !update->segments || update->segments->size() != static_cast<size_t>(count) || ret
        || !self->packetData_ || self->packetSize_ != update->frame.size())
        return self->codecExecute_(context, func, items, ret, count, size);
    // The codec clears and formats its packet before it encodes the segments, so the
    // frame to keep is laid in here, under the segments made anew.
    std::memcpy(self->packetData_, update->frame.data(), update->frame.size());
    return DvSegmentMap::executeChosen(self->codecExecute_, context, func, items, count, size, *update->segments,
                                       self->chosenItems_);
}

std::optional<QString> DvVideoEncoder::encode(const AVFrame *picture, MutableByteSpan out,
                                              const DvSegmentUpdate *update)
{
    if (!context_)
        return QCoreApplication::translate("DvVideoEncoder", "The DV video encoder is not open.");
    if (out.size() < frameSize())
        return QCoreApplication::translate("DvVideoEncoder", "The DV frame buffer is too small.");
    // A kept frame of the wrong size is ignored and the whole picture is encoded.
    if (update && update->frame.size() != frameSize())
        update = nullptr;
    // Either call may run the codec.
    update_ = update;
    int rc = avcodec_send_frame(context_, picture);
    if (rc >= 0)
        rc = avcodec_receive_packet(context_, packet_);
    // Cleared after the call, so a dispatch outside encode never sees a stale update or packet.
    update_ = nullptr;
    packetData_ = nullptr;
    if (rc < 0)
        return QCoreApplication::translate("DvVideoEncoder", "DV encoding failed: %1").arg(libavErrorText(rc));
    // Anything but a whole frame is an error. The packet is unreferenced either way, so it can be
    // reused on the next call.
    const bool whole = static_cast<size_t>(packet_->size) == frameSize();
    if (whole)
        std::memcpy(out.data(), packet_->data, frameSize());
    av_packet_unref(packet_);
    if (!whole)
        return QCoreApplication::translate("DvVideoEncoder", "The DV video encoder gave a frame of an unexpected size.");
    return std::nullopt;
}
