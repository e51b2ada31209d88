/*
 * Converts pictures between pixel formats and sizes with libswscale, and describes the 24-bit
 * bottom-up layout that the program's filters share. Free functions build that layout's media type
 * and wrap raw bytes or libav frames as PicturePlanes. PictureScaler keeps two contexts. context_
 * serves whole-picture scale calls and is remade by sws_getCachedContext on any change.
 * sliceContext_ serves threaded scaleInSlices and is rebuilt only when the six values in
 * sliceShape_ differ. The plane-target scaleInSlices dresses the caller's planes as wrapper_, a
 * frame whose buffer is the one-byte heldElsewhere_, and hands it to the frame overload.
 */
#include "media/picture/picturescaler.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// True for pixel formats whose descriptor marks them as RGB; an unknown format has no descriptor
// and counts as not RGB.
bool isRgb(int format)
{
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0;
}

// Full chroma on the RGB side: swscale otherwise takes every other pixel's colour from
// an RGB source (on a slow path) and interpolates it roughly for an RGB target.
int chromaFlags(int sourceFormat, int targetFormat)
{
    return (isRgb(sourceFormat) ? SWS_FULL_CHR_H_INP : 0) | (isRgb(targetFormat) ? SWS_FULL_CHR_H_INT : 0);
}

}  // namespace

MediaType makeRgb24VideoType(int width, int height, MediaTime avgTimePerFrame)
{
    VideoInfoHeader header;
    header.source = {0, 0, width, height};
    header.target = header.source;
    header.avgTimePerFrame = avgTimePerFrame;
    header.bmiHeader.width = width;
    header.bmiHeader.height = height;
    header.bmiHeader.bitCount = 24;
    header.bmiHeader.sizeImage = static_cast<uint32_t>(rgb24ImageSize(width, height));
    // Bits per picture times pictures per second: sizeImage × 8 × kUnitsPerSecond divided by the
    // frame duration. It is computed in 64 bits, then clamped to the 32-bit field. Without a
    // positive duration, bitRate is left as constructed.
    if (avgTimePerFrame > 0)
        header.bitRate = static_cast<uint32_t>(std::min<uint64_t>(
            uint64_t{header.bmiHeader.sizeImage} * 8 * kUnitsPerSecond / static_cast<uint64_t>(avgTimePerFrame),
            UINT32_MAX));
    return makeVideoType(kSubtypeRgb24, header);
}

PicturePlanes rgb24BottomUpPlanes(MutableByteSpan bytes, int width, int height)
{
    PicturePlanes planes;
    const size_t row = rgb24RowBytes(width);
    // No rows or too few bytes gives empty planes, which scale and scaleInSlices refuse because
    // data[0] is null.
    if (height <= 0 || bytes.size() < row * static_cast<size_t>(height))
        return planes;
    // Points at the last stored row with a negative stride, so libswscale's first row is the
    // picture's top. Width 5 gives 16-byte rows; with height 3 the planes start at byte 32 with
    // stride −16.
    planes.data[0] = bytes.data() + row * static_cast<size_t>(height - 1);
    planes.stride[0] = -static_cast<int>(row);
    return planes;
}

PicturePlanes planesOf(const AVFrame &frame)
{
    PicturePlanes planes;
    for (int plane = 0; plane < 4; ++plane) {
        planes.data[plane] = frame.data[plane];
        planes.stride[plane] = frame.linesize[plane];
    }
    return planes;
}

PictureScaler::~PictureScaler()
{
    sws_freeContext(context_);
    sws_freeContext(sliceContext_);
    // heldElsewhere_ is released separately below; buf[0] is cleared so that av_frame_free does
    // not drop that same reference a second time.
    if (wrapper_) {
        wrapper_->buf[0] = nullptr;  // not the frame's own reference
        av_frame_free(&wrapper_);
    }
    av_buffer_unref(&heldElsewhere_);
}

int PictureScaler::scalerFlags(int sourceWidth, int sourceHeight, int sourceFormat, int targetWidth, int targetHeight,
                         int targetFormat) const
{
    // Fast at an unchanged size uses point sampling, so that swscale can take its direct colour
    // converters; any change of size, or Accurate quality, goes bicubic.
    const bool direct = quality_ == ScalerQuality::Fast && sourceWidth == targetWidth && sourceHeight == targetHeight;
    return direct ? SWS_POINT
                  : SWS_BICUBIC | (quality_ == ScalerQuality::Accurate ? SWS_ACCURATE_RND : 0)
                        | chromaFlags(sourceFormat, targetFormat);
}

bool PictureScaler::scale(const PicturePlanes &source, int sourceWidth, int sourceHeight, int sourceFormat,
                          const PicturePlanes &target, int targetWidth, int targetHeight, int targetFormat)
{
    if (!source.data[0] || !target.data[0] || sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0
        || targetHeight <= 0)
        return false;
    const int flags = scalerFlags(sourceWidth, sourceHeight, sourceFormat, targetWidth, targetHeight, targetFormat);
    // Reused when every parameter matches the previous call; otherwise sws_getCachedContext
    // replaces it with a new context.
    context_ = sws_getCachedContext(context_, sourceWidth, sourceHeight, static_cast<AVPixelFormat>(sourceFormat),
                                    targetWidth, targetHeight, static_cast<AVPixelFormat>(targetFormat), flags,
                                    nullptr, nullptr, nullptr);
    if (!context_)
        return false;
    // Success means every target row was written: sws_scale returns the height of the output it
    // produced.
    return sws_scale(context_, source.data, source.stride, 0, sourceHeight, target.data, target.stride)
        == targetHeight;
}

bool PictureScaler::scaleInSlices(const AVFrame &source, AVFrame &target)
{
    // The target must own a buffer in buf[0] because sws_scale_frame requires one; the
    // plane-target overload supplies a token buffer for bare planes.
    if (!source.data[0] || !target.buf[0] || source.width <= 0 || source.height <= 0 || target.width <= 0
        || target.height <= 0)
        return false;
    const int shape[6] = {source.width, source.height, source.format, target.width, target.height, target.format};
    // A context is built on the first call and again whenever any width, height or format on
    // either side differs from the recorded shape.
    if (!sliceContext_ || !std::equal(std::begin(shape), std::end(shape), std::begin(sliceShape_))) {
        sws_freeContext(sliceContext_);
        sliceContext_ = sws_alloc_context();
        if (!sliceContext_)
            return false;
        const int flags = scalerFlags(source.width, source.height, source.format, target.width, target.height, target.format);
        // Threads 0: one a processor core.
        const bool set = av_opt_set_int(sliceContext_, "srcw", source.width, 0) >= 0
                      && av_opt_set_int(sliceContext_, "srch", source.height, 0) >= 0
                      && av_opt_set_int(sliceContext_, "src_format", source.format, 0) >= 0
                      && av_opt_set_int(sliceContext_, "dstw", target.width, 0) >= 0
                      && av_opt_set_int(sliceContext_, "dsth", target.height, 0) >= 0
                      && av_opt_set_int(sliceContext_, "dst_format", target.format, 0) >= 0
                      && av_opt_set_int(sliceContext_, "sws_flags", flags, 0) >= 0
                      && av_opt_set_int(sliceContext_, "threads", 0, 0) >= 0;
        // After a failure sliceContext_ is null, so the next call rebuilds it whatever sliceShape_
        // holds.
        if (!set || sws_init_context(sliceContext_, nullptr, nullptr) < 0) {
            sws_freeContext(sliceContext_);
            sliceContext_ = nullptr;
            return false;
        }
        // Recorded only after a successful init, so whenever sliceContext_ is non-null the shape
        // describes it.
        std::copy(std::begin(shape), std::end(shape), std::begin(sliceShape_));
    }
    return sws_scale_frame(sliceContext_, &target, &source) >= 0;
}

bool PictureScaler::scaleInSlices(const AVFrame &source, const PicturePlanes &target, int targetWidth,
                                  int targetHeight, int targetFormat)
{
    if (!target.data[0])
        return false;
    // libswscale takes a target frame only with a buffer, which it merely references:
    // a token one does, the planes are written where they point.
    if (!heldElsewhere_ && !(heldElsewhere_ = av_buffer_alloc(1)))
        return false;
    if (!wrapper_ && !(wrapper_ = av_frame_alloc()))
        return false;
    // The same pointer is lent on each call, not a new reference; the destructor clears it from
    // the frame before freeing both.
    wrapper_->buf[0] = heldElsewhere_;
    wrapper_->width = targetWidth;
    wrapper_->height = targetHeight;
    wrapper_->format = targetFormat;
    // Pointers and strides are set anew on each call, so one wrapper serves any buffer the caller
    // passes.
    std::copy(std::begin(target.data), std::end(target.data), std::begin(wrapper_->data));
    std::copy(std::begin(target.stride), std::end(target.stride), std::begin(wrapper_->linesize));
    return scaleInSlices(source, *wrapper_);
}
