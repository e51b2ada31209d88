/*
 * Decodes one DV frame with libavcodec's dvvideo decoder and converts its planar picture to
 * bottom-up BGR through a PictureScaler. The codec context, packet and frame are made on the first
 * call and kept for later calls. If opening fails, all three are freed, so the next call tries
 * again.
 */
#include "media/codecs/dvframedecoder.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>

DvFrameDecoder::~DvFrameDecoder()
{
    close();
}

void DvFrameDecoder::close()
{
    avcodec_free_context(&context_);
    av_packet_free(&packet_);
    av_frame_free(&picture_);
}

std::optional<QString> DvFrameDecoder::decode(ByteSpan frame, MutableByteSpan bgrBottomUp, int width, int height)
{
    // Checked first, so a buffer that is too small is refused before the codec is even opened.
    if (bgrBottomUp.size() < rgb24ImageSize(width, height))
        return QCoreApplication::translate("DvFrameDecoder", "The picture buffer is too small for the DV frame.");
    if (!context_) {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
        if (!codec)
            return QCoreApplication::translate("DvFrameDecoder", "The DV video decoder is not available in the media libraries.");
        context_ = avcodec_alloc_context3(codec);
        packet_ = av_packet_alloc();
        picture_ = av_frame_alloc();
        if (!context_ || !packet_ || !picture_ || avcodec_open2(context_, codec, nullptr) < 0) {
            close();
            return QCoreApplication::translate("DvFrameDecoder", "The DV video decoder could not be opened.");
        }
    }
    // libavcodec may read past the end of its input, so the frame is copied into a buffer whose
    // padding is zeroed. The packet's size leaves the padding out.
    padded_.assign(frame.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::copy(frame.begin(), frame.end(), padded_.begin());
    packet_->data = padded_.data();
    packet_->size = static_cast<int>(frame.size());
    int rc = avcodec_send_packet(context_, packet_);
    // The packet only borrows padded_, so its pointer and size are cleared right after sending.
    packet_->data = nullptr;
    packet_->size = 0;
    if (rc >= 0)
        rc = avcodec_receive_frame(context_, picture_);
    if (rc < 0)
        return QCoreApplication::translate("DvFrameDecoder", "A DV frame could not be decoded.");
    bool converted = false;
    // A decoded size other than the one asked for leaves converted false, which is reported as a
    // conversion failure.
    if (picture_->width == width && picture_->height == height) {
        converted = scaler_.scale(planesOf(*picture_), width, height, picture_->format,
                                  rgb24BottomUpPlanes(bgrBottomUp, width, height), width, height, AV_PIX_FMT_BGR24);
    }
    // Releases the decoder's picture buffer on success and failure alike.
    av_frame_unref(picture_);
    if (!converted)
        return QCoreApplication::translate("DvFrameDecoder", "A DV frame's picture could not be converted to RGB.");
    return std::nullopt;
}
