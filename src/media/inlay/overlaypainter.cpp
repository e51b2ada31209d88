/*
 * Draws the two inlay lines into bottom-up BGR frames. Start must be called for each stream with
 * the picture size and frame time, so the duration in seconds becomes a frame count and auto size
 * can follow the width. NextFrame then decides whether the inlay shows on that frame and lays out
 * the lines. PaintBottomUp draws the kept image into the picture. The lines image is drawn again
 * only when the text, the style or the picture size changes.
 */
#include "media/inlay/overlaypainter.h"

#include "media/picture/picturescaler.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TOverlayPainter::TOverlayPainter()
{
    settings_.When = IncrustWhen::kPermanently;
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(kInlayDefaultFontHeight);
    font_.setBold(true);
    // Plain pixels in two colours: the outline stays solid and a burnt-in text compresses cleanly.
    font_.setStyleStrategy(QFont::NoAntialias);
}

void TOverlayPainter::UpdateDurationFrames()
{
    // A zero frame time, as before Start, keeps the last count; with a frame time of a 25th of a
    // second, 5 seconds give 125 frames.
    if (frameTime_ != 0)
        durationFrames_ = static_cast<int32_t>(
            std::nearbyint(static_cast<double>(settings_.Duration) * kUnitsPerSecond / static_cast<double>(frameTime_)));
}

void TOverlayPainter::ApplyFont()
{
    // Auto size follows the picture once a stream has given its width.
    font_ = InlayFont(settings_, width_);
    fontColour_ = settings_.Font.color;
}

void TOverlayPainter::SetSettings(const TincrustRec &rec)
{
    settings_ = rec;
    UpdateDurationFrames();
    ApplyFont();
}

void TOverlayPainter::SetAlignment(IncrustAlignment code)
{
    alignment_ = code;
}

void TOverlayPainter::SetTimeDifference(double days)
{
    settings_.TimeDifference = days;
}

void TOverlayPainter::SetWhen(IncrustWhen code)
{
    settings_.When = code;
    // Restarts the countdown as Start does, so the new mode counts its duration from here.
    countdown_ = durationFrames_ - 1;
}

void TOverlayPainter::SetPosition(int x, int y, IncrustAlignment code)
{
    posX_ = std::clamp(x, 0, TIncrustPosition::kMax);
    posY_ = std::clamp(y, 0, TIncrustPosition::kMax);
    alignment_ = code;
}

void TOverlayPainter::Start(int width, int height, MediaTime frameTime)
{
    width_ = width;
    height_ = height;
    // Clearing the drawn size makes the next LayOutLines draw again even when text and style are
    // unchanged.
    drawnSize_ = QSize();
    // std::max keeps the font at least one pixel high on a very narrow picture.
    if (settings_.AutoSize)
        font_.setPixelSize(std::max(1, width_ * kInlayDefaultFontHeight / kInlayReferenceWidth));
    frameTime_ = frameTime;
    UpdateDurationFrames();
    countdown_ = durationFrames_ - 1;
}

QRect TOverlayPainter::NextFrame(const TFrameInfo &info)
{
    AdvanceInlayCountdown(settings_.When, durationFrames_, info, countdown_, lastDatecode_);
    // Permanent mode ignores the countdown; enabled_ turns the inlay off in every mode.
    shown_ = enabled_ && (settings_.When == IncrustWhen::kPermanently || countdown_ > 0);
    return shown_ ? LayOutLines(info) : QRect();
}

QRect TOverlayPainter::LayOutLines(const TFrameInfo &info)
{
    TOverlayLines lines = OverlayLines(settings_, info);
    line1_ = lines.line1;
    line2_ = lines.line2;
    const TInlayStyle style{font_, fontColour_, settings_.BorderSize, posX_, posY_, alignment_};
    const QSize picture(width_, height_);
    // The text changes once a second at most: it is drawn again only then.
    if (line1_ != drawnLines_.line1 || line2_ != drawnLines_.line2 || !(style == drawnStyle_) ||
        picture != drawnSize_) {
        const TInlayDrawing drawing = DrawInlayLines(lines, style, picture);
        // Flipped upside down to match the upside-down view that PaintBottomUp draws into.
        linesImage_ = drawing.image.isNull() ? QImage() : drawing.image.mirrored(false, true);
        linesOrigin_ = drawing.origin;
        drawnLines_ = std::move(lines);
        drawnStyle_ = style;
        drawnSize_ = picture;
    }
    // In top-down picture pixels; empty when nothing was drawn.
    return linesImage_.isNull() ? QRect() : QRect(linesOrigin_, linesImage_.size());
}

void TOverlayPainter::PaintBottomUp(MutableByteSpan picture) const
{
    if (!shown_ || linesImage_.isNull())
        return;
    // A top-down view of bottom-up rows shows the picture upside down, as the lines are kept.
    QImage view(picture.data(), width_, height_, static_cast<qsizetype>(Rgb24RowBytes(width_)), QImage::Format_BGR888);
    QPainter painter(&view);
    // Turns the top-down origin into a row of the flipped view: height 576, origin y 500 and an
    // image 40 high give row 36.
    painter.drawImage(QPoint(linesOrigin_.x(), height_ - linesOrigin_.y() - linesImage_.height()), linesImage_);
}
