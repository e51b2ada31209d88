/*
 * Burns the inlay into export pictures. The constructor fixes the style once and turns the inlay's
 * display time into a frame count. Each draw call first advances the countdown that sets when the
 * lines show. It redraws the lines only when their text changes, and blends the cached drawing
 * onto the picture's Y, U and V planes at the picture's own chroma subsampling.
 */
#include "media/share/shareinlay.h"

#include "media/picture/yuvblend.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

ShareInlay::ShareInlay(const InlaySettings &settings, int width, int height, int64_t frameTime)
    : record_(settings.settings), size_(width, height)
{
    style_.font = inlayFont(record_, width);
    style_.colour = record_.font.color;
    style_.borderSize = record_.borderSize;
    style_.posX = std::clamp(settings.position.x, 0, InlayPosition::kMax);
    style_.posY = std::clamp(settings.position.y, 0, InlayPosition::kMax);
    style_.alignment = settings.alignment;
    if (frameTime > 0)
        durationFrames_ = static_cast<int32_t>(std::nearbyint(record_.duration * 1e7 / static_cast<double>(frameTime)));
    countdown_ = durationFrames_ - 1;
}

void ShareInlay::draw(AVFrame &picture, const FrameInfo &info)
{
    advanceInlayCountdown(record_.when, durationFrames_, info, countdown_, lastDatecode_);
    if (record_.when != InlayWhen::kPermanently && countdown_ <= 0)
        return;
    InlayLines lines = inlayLines(record_, info);
    // Consecutive frames with the same two lines reuse one drawing.
    if (!drawn_ || lines.line1 != drawnLines_.line1 || lines.line2 != drawnLines_.line2) {
        drawing_ = drawInlayLines(lines, style_, size_);
        drawnLines_ = std::move(lines);
        drawn_ = true;
    }
    if (drawing_.image.isNull())
        return;
    // The chroma shifts come from the picture's format, so a 4:1:1 and a 4:2:0 picture both blend
    // at their chroma resolution.
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    if (!format)
        return;
    PicturePlanes planes;
    for (int i = 0; i < 3; ++i) {
        planes.data[i] = picture.data[i];
        planes.stride[i] = picture.linesize[i];
    }
    blendOntoYuv(drawing_.image, drawing_.origin, planes, picture.width, picture.height, format->log2_chroma_w,
                 format->log2_chroma_h);
}
