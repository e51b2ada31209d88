/*
 * Turns interleaved 16-bit stereo at any rate into AAC at 48 kHz. Each add passes samples through
 * a libswresample context into planar float. The output queues in an audio FIFO, and encoder-sized
 * frames are cut from the FIFO and sent to the encoder. Every finished packet goes to the caller's
 * sink. The calls run in the order open, then add any number of times, then finish once. When the
 * input rate changes, the old resampler is flushed into the FIFO before the new one is built, so
 * samples keep their order. Frame timestamps count 48 kHz samples from zero.
 */
#include "media/share/shareaudio.h"

#include "media/share/sharefailure.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <vector>

namespace {

const AVChannelLayout kStereo = AV_CHANNEL_LAYOUT_STEREO;

}  // namespace

ShareAudio::~ShareAudio()
{
    avcodec_free_context(&encoder_);
    swr_free(&resampler_);
    if (fifo_)
        av_audio_fifo_free(fifo_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

// When an allocation fails here, the members already allocated are freed by the destructor.
std::optional<QString> ShareAudio::open(bool globalHeader)
{
    const AVCodec *aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac)
        return QCoreApplication::translate("ShareAudio", "The AAC encoder is not available in the media libraries.");
    encoder_ = avcodec_alloc_context3(aac);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    fifo_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, 4096);
    if (!encoder_ || !frame_ || !packet_ || !fifo_)
        return QCoreApplication::translate("ShareAudio", "Out of memory while preparing the export.");
    encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder_->sample_rate = kRate;
    encoder_->bit_rate = kBitRate;
    encoder_->time_base = {1, kRate};
    if (const int rc = av_channel_layout_copy(&encoder_->ch_layout, &kStereo); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareAudio", "The AAC encoder could not be set up"), rc);
    // With this flag, the encoder's setup goes into its extradata instead of the stream, for
    // containers that ask for it.
    if (globalHeader)
        encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int rc = avcodec_open2(encoder_, aac, nullptr); rc < 0)
        return shareFailure(QCoreApplication::translate("ShareAudio", "The AAC encoder could not be opened"), rc);
    return std::nullopt;
}

// `outputRoom` is the number of floats reserved per channel. The two vectors act as the left and
// right planes of planar float. A null input asks the resampler for what it still buffers.
// Everything produced is appended to the FIFO.
std::optional<QString> ShareAudio::resample(const uint8_t *input, int samples, int outputRoom)
{
    std::vector<float> left(static_cast<size_t>(outputRoom));
    std::vector<float> right(static_cast<size_t>(outputRoom));
    uint8_t *planes[2] = {reinterpret_cast<uint8_t *>(left.data()), reinterpret_cast<uint8_t *>(right.data())};
    const uint8_t *inputs[1] = {input};
    const int made = swr_convert(resampler_, planes, outputRoom, input ? inputs : nullptr, samples);
    if (made < 0)
        return shareFailure(QCoreApplication::translate("ShareAudio", "The sound could not be resampled"), made);
    if (made > 0 && av_audio_fifo_write(fifo_, reinterpret_cast<void **>(planes), made) < made)
        return QCoreApplication::translate("ShareAudio", "Out of memory while exporting the sound.");
    return std::nullopt;
}

std::optional<QString> ShareAudio::endResampler()
{
    if (!resampler_)
        return std::nullopt;
    // What the resampler still holds comes out once it is given no more input.
    std::optional<QString> failure = resample(nullptr, 0, swr_get_out_samples(resampler_, 0) + 64);
    swr_free(&resampler_);
    // Rate 0 matches no real rate, so the next add builds a fresh resampler.
    resamplerRate_ = 0;
    return failure;
}

std::optional<QString> ShareAudio::add(std::span<const int16_t> stereo, int rate, const PacketSink &sink)
{
    // Empty input or a rate of zero or below is skipped, and the current resampler is kept.
    if (stereo.empty() || rate <= 0)
        return std::nullopt;
    if (rate != resamplerRate_) {
        if (std::optional<QString> failure = endResampler())
            return failure;
        // The 5.1 libraries take the layouts without const; they only read them.
        AVChannelLayout stereo = kStereo;
        int rc = swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_FLTP, kRate, &stereo, AV_SAMPLE_FMT_S16,
                                     rate, 0, nullptr);
        if (rc >= 0)
            rc = swr_init(resampler_);
        if (rc < 0)
            return shareFailure(QCoreApplication::translate("ShareAudio", "The sound resampler could not be set up"), rc);
        resamplerRate_ = rate;
    }
    // Each stereo sample is two values. For example, 1600 values at 32 kHz are 800 samples, which
    // become about 1200 at 48 kHz.
    const int samples = static_cast<int>(stereo.size() / 2);
    if (std::optional<QString> failure = resample(reinterpret_cast<const uint8_t *>(stereo.data()), samples,
                                                  swr_get_out_samples(resampler_, samples) + 64))
        return failure;
    return encodeFull(sink, false);
}

std::optional<QString> ShareAudio::encodeFull(const PacketSink &sink, bool last)
{
    // An encoder that reports no fixed frame size is fed 1024 samples per frame.
    const int frameSize = encoder_->frame_size > 0 ? encoder_->frame_size : 1024;
    // Without `last`, a remainder smaller than one frame waits in the FIFO for the next add. With
    // `last`, it goes out as a final short frame.
    while (av_audio_fifo_size(fifo_) >= frameSize || (last && av_audio_fifo_size(fifo_) > 0)) {
        // av_frame_get_buffer needs a frame without buffers, so the previous frame's buffers and
        // fields are released first. That is why the layout is copied again on every pass.
        av_frame_unref(frame_);
        frame_->nb_samples = std::min(frameSize, av_audio_fifo_size(fifo_));
        frame_->format = AV_SAMPLE_FMT_FLTP;
        frame_->sample_rate = kRate;
        int rc = av_channel_layout_copy(&frame_->ch_layout, &kStereo);
        if (rc >= 0)
            rc = av_frame_get_buffer(frame_, 0);
        if (rc < 0)
            return shareFailure(QCoreApplication::translate("ShareAudio", "The sound could not be exported"), rc);
        av_audio_fifo_read(fifo_, reinterpret_cast<void **>(frame_->data), frame_->nb_samples);
        // The timestamp is the count of samples already sent; after three 1024-sample frames the
        // next one starts at 3072.
        frame_->pts = samplesEncoded_;
        samplesEncoded_ += frame_->nb_samples;
        if (std::optional<QString> failure = encode(frame_, sink))
            return failure;
    }
    return std::nullopt;
}

std::optional<QString> ShareAudio::encode(AVFrame *frame, const PacketSink &sink)
{
    int rc = avcodec_send_frame(encoder_, frame);
    if (rc < 0)
        return shareFailure(QCoreApplication::translate("ShareAudio", "The sound could not be encoded"), rc);
    for (;;) {
        rc = avcodec_receive_packet(encoder_, packet_);
        // EAGAIN means the encoder wants more input. EOF follows a null frame once the encoder is
        // fully drained.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return std::nullopt;
        if (rc < 0)
            return shareFailure(QCoreApplication::translate("ShareAudio", "The sound could not be encoded"), rc);
        std::optional<QString> failure = sink(*packet_);
        // The packet is released whether or not the sink failed.
        av_packet_unref(packet_);
        if (failure)
            return failure;
    }
}

// The order matters: the resampler's tail goes into the FIFO, then the FIFO's short remainder is
// encoded, then the null frame drains the encoder.
std::optional<QString> ShareAudio::finish(const PacketSink &sink)
{
    if (std::optional<QString> failure = endResampler())
        return failure;
    if (std::optional<QString> failure = encodeFull(sink, true))
        return failure;
    return encode(nullptr, sink);
}
