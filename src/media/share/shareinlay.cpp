#include "media/share/shareinlay.h"

#include "media/picture/yuvblend.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

TShareInlay::TShareInlay(const TIncrustSettings &settings, int width, int height, int64_t frameTime)
    : record_(settings.Settings), size_(width, height)
{
    style_.font = InlayFont(record_, width);
    style_.colour = record_.Font.color;
    style_.borderSize = record_.BorderSize;
    style_.posX = std::clamp(settings.position.x, 0, TIncrustPosition::kMax);
    style_.posY = std::clamp(settings.position.y, 0, TIncrustPosition::kMax);
    style_.alignment = settings.alignment;
    if (frameTime > 0)
        durationFrames_ = static_cast<int32_t>(std::nearbyint(record_.Duration * 1e7 / static_cast<double>(frameTime)));
    countdown_ = durationFrames_ - 1;
}

void TShareInlay::Draw(AVFrame &picture, const TFrameInfo &info)
{
    AdvanceInlayCountdown(record_.When, durationFrames_, info, countdown_, lastDatecode_);
    if (record_.When != IncrustWhen::kPermanently && countdown_ <= 0)
        return;
    TOverlayLines lines = OverlayLines(record_, info);
    if (!drawn_ || lines.line1 != drawnLines_.line1 || lines.line2 != drawnLines_.line2) {
        drawing_ = DrawInlayLines(lines, style_, size_);
        drawnLines_ = std::move(lines);
        drawn_ = true;
    }
    if (drawing_.image.isNull())
        return;
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    if (!format)
        return;
    PicturePlanes planes;
    for (int i = 0; i < 3; ++i) {
        planes.data[i] = picture.data[i];
        planes.stride[i] = picture.linesize[i];
    }
    BlendOntoYuv(drawing_.image, drawing_.origin, planes, picture.width, picture.height, format->log2_chroma_w,
                 format->log2_chroma_h);
}
