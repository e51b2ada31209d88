/*
 * Decodes the first picture of a video file and scales it into a box for a thumbnail.
 * firstPictureOf opens the file with an interrupt callback tied to a deadline, then picks the best
 * video stream, probing packets only when the headers name no codec. It feeds that stream's
 * packets to a decoder until one frame comes out, and flushes the decoder at the end. shownSize
 * and scaled then turn the frame into an RGB QImage at its displayed proportions. Every failure
 * returns a translated reason instead of an image.
 */
#include "media/picture/firstpicture.h"

#include "base/fileio/filenames.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

// A file manager waits for its thumbnailers: a broken file must not hold it long.
constexpr auto kTimeLimit = std::chrono::seconds(10);
// Packets read for one picture: a stream whose first ones cannot be decoded is not a video to show.
constexpr int kMaxPackets = 200;

// Deleters let each libav object be released on every early return; avformat_close_input and the
// free functions take the address of the pointer, hence the local copy.
struct FormatCloser {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct ScalerFreer {
    void operator()(SwsContext *scaler) const { sws_freeContext(scaler); }
};

// Interrupt callback for libav's blocking I/O: a nonzero return after the deadline makes the
// pending open or read fail, which ends the packet loop in firstPictureOf.
int pastDeadline(void *opaque)
{
    const auto *deadline = static_cast<const std::chrono::steady_clock::time_point *>(opaque);
    return std::chrono::steady_clock::now() > *deadline ? 1 : 0;
}

// The size shown: the stored width stretched by the pixels' shape, then brought within
// the box (never enlarged).
QSize shownSize(const AVFrame &frame, int boxSize)
{
    double width = frame.width;
    const double height = frame.height;
    if (frame.sample_aspect_ratio.num > 0 && frame.sample_aspect_ratio.den > 0)
        width *= av_q2d(frame.sample_aspect_ratio);
    // Scales only down. For example, a 720×576 frame with sample aspect 16/15 is 768 wide as
    // shown; in a 256 box the scale is 256/768, giving 256×192. A box larger than both sides
    // leaves the scale at 1.
    const double scale = std::min(1.0, boxSize / std::max(width, height));
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

std::variant<QImage, QString> scaled(const AVFrame &frame, int boxSize)
{
    const QSize size = shownSize(frame, boxSize);
    std::unique_ptr<SwsContext, ScalerFreer> scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), size.width(),
                       size.height(), AV_PIX_FMT_RGB24, SWS_AREA, nullptr, nullptr, nullptr));
    if (!scaler)
        return QCoreApplication::translate("FirstPicture", "its picture cannot be scaled");
    QImage image(size, QImage::Format_RGB888);
    if (image.isNull())
        return QCoreApplication::translate("FirstPicture", "out of memory");
    // RGB24 is a single packed plane, and it matches Format_RGB888's byte order; bytesPerLine is
    // the stride because QImage pads its rows.
    uint8_t *planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return image;
}

}  // namespace

std::variant<QImage, QString> firstPictureOf(const QString &path, int boxSize)
{
    if (boxSize <= 0)
        return QCoreApplication::translate("FirstPicture", "the size must be a positive number of pixels");
    auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    // Allocated here rather than by avformat_open_input, so that the interrupt callback is in
    // place before opening, which may itself block.
    AVFormatContext *opened = avformat_alloc_context();
    if (!opened)
        return QCoreApplication::translate("FirstPicture", "out of memory");
    opened->interrupt_callback = AVIOInterruptCB{pastDeadline, &deadline};
    // "file:" keeps a colon in the name from being read as a protocol.
    const QByteArray name = "file:" + encodeFileName(path);
    // On failure avformat_open_input frees the context itself, so the unique_ptr takes ownership
    // only after it succeeds.
    if (avformat_open_input(&opened, name.constData(), nullptr, nullptr) < 0)
        return QCoreApplication::translate("FirstPicture", "it cannot be opened as a video");
    std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    // The AVI headers say enough of a DV stream; other files may need a look at their packets.
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // avformat_find_stream_info reads packets to learn what the headers leave out, so it runs only
    // when no video stream or no codec was found without it.
    if (stream < 0 || format->streams[stream]->codecpar->codec_id == AV_CODEC_ID_NONE) {
        if (avformat_find_stream_info(format.get(), nullptr) < 0)
            return QCoreApplication::translate("FirstPicture", "its streams cannot be read");
        stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    if (stream < 0)
        return QCoreApplication::translate("FirstPicture", "it holds no video");
    const AVCodecParameters *parameters = format->streams[stream]->codecpar;
    const AVCodec *codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        return QCoreApplication::translate("FirstPicture", "its video is of a kind that cannot be decoded");
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), parameters) < 0)
        return QCoreApplication::translate("FirstPicture", "out of memory");
    // One decoding thread: no worker threads are started for a single picture.
    decoder->thread_count = 1;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return QCoreApplication::translate("FirstPicture", "its video decoder cannot be opened");

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame)
        return QCoreApplication::translate("FirstPicture", "out of memory");
    // Every packet counts towards kMaxPackets, including other streams' packets. The loop also
    // ends when av_read_frame fails at the end of the file, on an error, or once pastDeadline
    // interrupts it.
    for (int read = 0; read < kMaxPackets && av_read_frame(format.get(), packet.get()) >= 0; ++read) {
        const bool ours = packet->stream_index == stream;
        const int sent = ours ? avcodec_send_packet(decoder.get(), packet.get()) : 0;
        // Released whatever happened, so that the next av_read_frame does not leak the previous
        // packet's data.
        av_packet_unref(packet.get());
        if (!ours || sent < 0)
            continue;
        // A frame without a size is no picture, so the loop reads on.
        if (avcodec_receive_frame(decoder.get(), frame.get()) == 0 && frame->width > 0 && frame->height > 0)
            return scaled(*frame, boxSize);
    }
    // A decoder that holds frames back gives them once told the stream ends.
    avcodec_send_packet(decoder.get(), nullptr);
    if (avcodec_receive_frame(decoder.get(), frame.get()) == 0 && frame->width > 0 && frame->height > 0)
        return scaled(*frame, boxSize);
    // The deadline tells an interrupted read apart from a stream that simply gave no picture.
    return std::chrono::steady_clock::now() > deadline ? QCoreApplication::translate("FirstPicture", "it took too long to read")
                                                         : QCoreApplication::translate("FirstPicture",
                                                                                       "no picture of it can be decoded");
}
