/*
 * Keeps the inlay's settings, font and position, counts frames through the timed display, and
 * caches the drawn lines upside down so each frame just lays them over the bottom-up picture.
 * start comes before nextFrame, and paintBottomUp draws what the last nextFrame laid out.
 */
#include "media/inlay/inlaypainter.h"

#include "media/picture/picturescaler.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

InlayPainter::InlayPainter()
{
    settings_.when = InlayWhen::kPermanently;
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(kInlayDefaultFontHeight);
    font_.setBold(true);
    // Plain pixels in two colours: the outline stays solid and a burnt-in text compresses cleanly.
    font_.setStyleStrategy(QFont::NoAntialias);
}

void InlayPainter::updateDurationFrames()
{
    // Seconds over the frame time: 5 s at 400000 units a frame gives 5 * 10^7 / 400000 = 125
    // frames. An unknown frame time keeps the previous count.
    if (frameTime_ != 0)
        durationFrames_ = static_cast<int32_t>(
            std::nearbyint(static_cast<double>(settings_.duration) * kUnitsPerSecond / static_cast<double>(frameTime_)));
}

void InlayPainter::applyFont()
{
    // Auto size follows the picture once a stream has given its width.
    font_ = inlayFont(settings_, width_);
    fontColour_ = settings_.font.color;
}

void InlayPainter::setSettings(const InlayRecord &rec)
{
    settings_ = rec;
    updateDurationFrames();
    applyFont();
}

void InlayPainter::setTextAlignment(InlayAlignment code)
{
    alignment_ = code;
}

void InlayPainter::setTimeDifference(double days)
{
    settings_.timeDifference = days;
}

void InlayPainter::setWhen(InlayWhen code)
{
    settings_.when = code;
    // With 125 frames, the first nextFrame after this brings the countdown to 123.
    countdown_ = durationFrames_ - 1;
}

void InlayPainter::setPosition(int x, int y, InlayAlignment code)
{
    posX_ = std::clamp(x, 0, InlayPosition::kMax);
    posY_ = std::clamp(y, 0, InlayPosition::kMax);
    alignment_ = code;
}

void InlayPainter::start(int width, int height, MediaTime frameTime)
{
    width_ = width;
    height_ = height;
    // Clearing the drawn size makes the stream's first shown frame draw the lines again.
    drawnSize_ = QSize();
    if (settings_.autoSize)
        font_.setPixelSize(std::max(1, width_ * kInlayDefaultFontHeight / kInlayReferenceWidth));
    frameTime_ = frameTime;
    updateDurationFrames();
    countdown_ = durationFrames_ - 1;
}

QRect InlayPainter::nextFrame(const FrameInfo &info)
{
    advanceInlayCountdown(settings_.when, durationFrames_, info, countdown_, lastDatecode_);
    // A disabled painter still advances the countdown, so enabling it again picks up the timed
    // display where it stands.
    shown_ = enabled_ && (settings_.when == InlayWhen::kPermanently || countdown_ > 0);
    return shown_ ? layOutLines(info) : QRect();
}

QRect InlayPainter::layOutLines(const FrameInfo &info)
{
    InlayLines lines = inlayLines(settings_, info);
    line1_ = lines.line1;
    line2_ = lines.line2;
    const InlayStyle style{font_, fontColour_, settings_.borderSize, posX_, posY_, alignment_};
    const QSize picture(width_, height_);
    // The text changes once a second at most: it is drawn again only then.
    if (line1_ != drawnLines_.line1 || line2_ != drawnLines_.line2 || !(style == drawnStyle_) ||
        picture != drawnSize_) {
        const InlayDrawing drawing = drawInlayLines(lines, style, picture);
        linesImage_ = drawing.image.isNull() ? QImage() : drawing.image.mirrored(false, true);
        linesOrigin_ = drawing.origin;
        drawnLines_ = std::move(lines);
        drawnStyle_ = style;
        drawnSize_ = picture;
    }
    return linesImage_.isNull() ? QRect() : QRect(linesOrigin_, linesImage_.size());
}

void InlayPainter::paintBottomUp(MutableByteSpan picture) const
{
    if (!shown_ || linesImage_.isNull())
        return;
    // A top-down view of bottom-up rows shows the picture upside down, as the lines are kept.
    QImage view(picture.data(), width_, height_, static_cast<qsizetype>(rgb24RowBytes(width_)), QImage::Format_BGR888);
    QPainter painter(&view);
    // The top-down origin turns into flipped rows: at height 576, origin y 480 and a 40-row image,
    // drawing starts at row 56.
    painter.drawImage(QPoint(linesOrigin_.x(), height_ - linesOrigin_.y() - linesImage_.height()), linesImage_);
}
