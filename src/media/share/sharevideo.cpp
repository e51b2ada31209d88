/*
 * Wraps a libx264 encoder from libavcodec. open sets it up for the export's picture at the DV
 * frame rate, with standard-definition colour tags. encode and finish both go through send, which
 * pushes one frame and passes every packet the encoder has ready to the sink. finish sends
 * nullptr, which makes the encoder drain, so the packets it still holds come out.
 */
#include "media/share/sharevideo.h"

#include "formats/dv/dvprofile.h"
#include "media/share/sharefailure.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <algorithm>

ShareVideo::~ShareVideo()
{
    // Both free functions accept pointers to null, so a ShareVideo whose open failed early is
    // still destroyed without harm.
    avcodec_free_context(&encoder_);
    av_packet_free(&packet_);
}

std::optional<QString> ShareVideo::open(const SharePicture &picture, bool is525, int quality, const QString &preset,
                                         bool globalHeader)
{
    const AVCodec *h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264)
        return QCoreApplication::translate("ShareVideo", "The H.264 encoder (libx264) is not available in the media libraries.");
    encoder_ = avcodec_alloc_context3(h264);
    packet_ = av_packet_alloc();
    if (!encoder_ || !packet_)
        return QCoreApplication::translate("ShareVideo", "Out of memory while preparing the export.");
    encoder_->width = picture.width;
    encoder_->height = picture.height;
    encoder_->sample_aspect_ratio = {picture.sarNum, picture.sarDen};
    encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
    const Ratio frameRate = (is525 ? kDv525 : kDv625).frameRate;
    // The time base is the inverse of the frame rate, so each pts step is one frame.
    encoder_->time_base = {static_cast<int>(frameRate.den), static_cast<int>(frameRate.num)};
    encoder_->framerate = av_inv_q(encoder_->time_base);
    // The pictures come deinterlaced, so they are tagged progressive.
    encoder_->field_order = AV_FIELD_PROGRESSIVE;
    // Standard-definition colours, so that players do not take them for HD ones.
    encoder_->color_range = AVCOL_RANGE_MPEG;
    encoder_->color_primaries = is525 ? AVCOL_PRI_SMPTE170M : AVCOL_PRI_BT470BG;
    encoder_->colorspace = is525 ? AVCOL_SPC_SMPTE170M : AVCOL_SPC_BT470BG;
    encoder_->color_trc = AVCOL_TRC_BT709;
    // Zero lets libavcodec choose the number of threads.
    encoder_->thread_count = 0;
    // Puts the stream headers into extradata for containers that need them up front.
    if (globalHeader)
        encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // An unknown preset falls back to the default rather than failing open.
    const QString known = shareSpeedPresets().contains(preset) ? preset : kDefaultSharePreset;
    av_opt_set(encoder_->priv_data, "preset", known.toLatin1().constData(), 0);
    // In x264, a lower crf means higher quality; the value is clamped to 0 .. kMaxShareQuality.
    av_opt_set_double(encoder_->priv_data, "crf", std::clamp(quality, 0, kMaxShareQuality), 0);
    if (const int rc = avcodec_open2(encoder_, h264, nullptr); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareVideo", "The H.264 encoder could not be opened"), rc);
    return std::nullopt;
}

std::optional<QString> ShareVideo::send(AVFrame *picture, const PacketSink &sink)
{
    int rc = avcodec_send_frame(encoder_, picture);
    if (rc < 0)
        return shareFailure(QCoreApplication::translate("ShareVideo", "A picture could not be encoded"), rc);
    for (;;) {
        rc = avcodec_receive_packet(encoder_, packet_);
        // EAGAIN means the encoder wants more input, and EOF means the flush has finished; neither
        // is a failure.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return std::nullopt;
        if (rc < 0)
            return shareFailure(QCoreApplication::translate("ShareVideo", "A picture could not be encoded"), rc);
        std::optional<QString> failure = sink(*packet_);
        // The sink only borrows the packet: it is unreferenced before packet_ is reused by the
        // next receive.
        av_packet_unref(packet_);
        if (failure)
            return failure;
    }
}

std::optional<QString> ShareVideo::encode(AVFrame &picture, const PacketSink &sink)
{
    return send(&picture, sink);
}

std::optional<QString> ShareVideo::finish(const PacketSink &sink)
{
    return send(nullptr, sink);
}
