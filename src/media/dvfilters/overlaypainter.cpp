/*
 * Lays out and paints one or two overlay lines onto bottom-up RGB24 pictures. SetSettings, the
 * setters and Start feed in the settings, the picture size and the frame time. Start must come
 * before NextFrame. NextFrame runs once per frame: it updates the show countdown from the frame's
 * datecode and, while the lines are shown, renders them into a cropped, vertically flipped ARGB
 * image. That image is cached under a key of text, position and font. PaintBottomUp then blends
 * the cached image into the picture.
 */
#include "media/dvfilters/overlaypainter.h"

#include "media/dvfilters/overlaylines.h"
#include "media/picture/picturescaler.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Two seconds as a fraction of a day; a forward datecode jump larger than this starts a new scene
// in UpdateCountdown.
constexpr double kNewSceneGapDays = 2.0 / kSecondsPerDay;
const QColor kBorderColour = Qt::black;

// Pixel height of a font size in points, on the 96 dots-per-inch screen the sizes were chosen on.
int PixelHeight(int32_t points)
{
    // Adding 36 (half of 72) rounds to nearest: 10 points gives (960 + 36) / 72 = 13 pixels, and
    // the result is never below 1.
    return std::max(1, (points * 96 + 36) / 72);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect OpaqueBounds(const QImage &image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Right stays -1 only when every pixel is transparent, which gives an empty QRect.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TOverlayPainter::TOverlayPainter()
{
    settings_.When = IncrustWhen::kPermanently;
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(kDefaultFontHeight);
    font_.setBold(true);
    // Plain pixels in two colours: the outline stays solid and a burnt-in text compresses cleanly.
    font_.setStyleStrategy(QFont::NoAntialias);
}

void TOverlayPainter::UpdateDurationFrames()
{
    // Skipped while the frame time is zero, before Start supplies it, so there is no division by
    // zero; with frames of a 25th of a second, a Duration of 5 gives 125 frames.
    if (frameTime_ != 0)
        durationFrames_ = static_cast<int32_t>(
            std::nearbyint(static_cast<double>(settings_.Duration) * kUnitsPerSecond / static_cast<double>(frameTime_)));
}

void TOverlayPainter::ApplyFont()
{
    const TfontRecord &record = settings_.Font;
    font_.setFamily(record.name);
    // Auto size follows the picture once a stream has given its width.
    font_.setPixelSize(settings_.AutoSize && width_ > 0 ? std::max(1, width_ * kDefaultFontHeight / kReferenceWidth)
                                                         : PixelHeight(record.size));
    fontColour_ = record.color;
    font_.setBold(record.bold);
    font_.setItalic(record.italic);
    font_.setUnderline(record.underline);
    font_.setStrikeOut(record.strikeOut);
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
    // Restarts the countdown so the new mode begins with a fresh display window.
    countdown_ = durationFrames_ - 1;
}

void TOverlayPainter::SetPosition(int x, int y, IncrustAlignment code)
{
    // The position is a share of the picture in units of kMax, turned into pixels by LayOutLines.
    posX_ = std::clamp(x, 0, TIncrustPosition::kMax);
    posY_ = std::clamp(y, 0, TIncrustPosition::kMax);
    alignment_ = code;
}

void TOverlayPainter::Start(int width, int height, MediaTime frameTime)
{
    width_ = width;
    height_ = height;
    // Clearing the cache key forces the lines to be redrawn for the new picture size.
    linesKey_.clear();
    if (settings_.AutoSize)
        font_.setPixelSize(std::max(1, width_ * kDefaultFontHeight / kReferenceWidth));
    frameTime_ = frameTime;
    UpdateDurationFrames();
    countdown_ = durationFrames_ - 1;
}

void TOverlayPainter::UpdateCountdown(const TFrameInfo &info)
{
    // Steps down once per frame and stops at zero.
    if (countdown_ > 0)
        --countdown_;
    if (info.DatecodeValid) {
        const TDateTime datecode = info.Datecode;
        if (settings_.When == IncrustWhen::kEachNewScene) {
            // A new scene is a forward jump of more than two seconds or any backward jump; the
            // countdown set to durationFrames shows the lines for exactly that many frames, this
            // one included.
            if (datecode - lastDatecode_ > kNewSceneGapDays || datecode < lastDatecode_)
                countdown_ = durationFrames_;
        } else if (settings_.When == IncrustWhen::kEachNewDay) {
            // The second test catches the same day of the month in another month or year.
            const bool otherDay = DecodeDateTime(datecode).day != DecodeDateTime(lastDatecode_).day;
            if (otherDay || std::abs(datecode - lastDatecode_) > 1)
                countdown_ = durationFrames_;
        }
    }
    // Kept even when the datecode is not valid, so the next valid datecode is compared with it.
    lastDatecode_ = info.Datecode;
}

QRect TOverlayPainter::NextFrame(const TFrameInfo &info)
{
    UpdateCountdown(info);
    // Permanently shows the lines on every frame while enabled; the other modes show them only
    // while the countdown is positive.
    shown_ = enabled_ && (settings_.When == IncrustWhen::kPermanently || countdown_ > 0);
    return shown_ ? LayOutLines(info) : QRect();
}

QRect TOverlayPainter::LayOutLines(const TFrameInfo &info)
{
    TOverlayLines lines = OverlayLines(settings_, info);
    line1_ = std::move(lines.line1);
    line2_ = std::move(lines.line2);

    const QFontMetrics metrics(font_);
    const int h = font_.pixelSize();
    const int w = width_;
    // cx is the anchor x, and by is the bottom of the second line's cell; e.g. posX_ at half of
    // kMax on a 720-wide picture gives cx 360.
    const int cx = w * posX_ / TIncrustPosition::kMax;
    const int by = height_ * posY_ / TIncrustPosition::kMax;
    const int w1 = metrics.horizontalAdvance(line1_);
    const int w2 = metrics.horizontalAdvance(line2_);
    int x1 = 0;
    int x2 = 0;
    switch (alignment_) {
    case IncrustAlignment::kLeft:
        x1 = cx - w2 / 2;
        x2 = cx - w2 / 2;
        break;
    case IncrustAlignment::kCentred:
        x1 = cx - w1 / 2;
        x2 = cx - w2 / 2;
        break;
    case IncrustAlignment::kRight:
        x1 = cx - w1 + w2 / 2;
        x2 = cx - w2 / 2;
        break;
    // Subtitle ignores posX_ and centres each line across the full width.
    case IncrustAlignment::kSubtitle:
        x1 = (w - w1) / 2;
        x2 = (w - w2) / 2;
        break;
    // An unknown alignment draws nothing.
    default:
        return {};
    }
    // The key holds everything that changes the pixels, so unchanged text reuses linesImage_
    // without redrawing each frame.
    const QString key = line1_ + u'\n' + line2_ + u'\n' +
                        QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                            .arg(x1)
                            .arg(x2)
                            .arg(by)
                            .arg(h)
                            .arg(settings_.BorderSize)
                            .arg(fontColour_.rgb())
                            .arg(font_.key());
    if (key != linesKey_) {
        // Drawn top-down at full picture size on a transparent canvas, then cropped to its opaque
        // pixels and flipped to match bottom-up rows.
        QImage lines(width_, height_, QImage::Format_ARGB32_Premultiplied);
        lines.fill(Qt::transparent);
        {
            // Scoped so the painter ends before the pixels are scanned.
            QPainter painter(&lines);
            painter.setFont(font_);
            painter.setBackgroundMode(Qt::TransparentMode);
            DrawLine(painter, line1_, x1, by - 2 * h);
            DrawLine(painter, line2_, x2, by - h);
        }
        // The area is empty when both lines are empty, which leaves a null image and returns an
        // empty rect.
        const QRect used = OpaqueBounds(lines);
        linesImage_ = used.isEmpty() ? QImage() : lines.copy(used).mirrored(false, true);
        linesOrigin_ = used.topLeft();
        linesKey_ = key;
    }
    return linesImage_.isNull() ? QRect() : QRect(linesOrigin_, linesImage_.size());
}

void TOverlayPainter::PaintBottomUp(MutableByteSpan picture) const
{
    if (!shown_ || linesImage_.isNull())
        return;
    // A top-down view of bottom-up rows shows the picture upside down, as the lines are kept.
    QImage view(picture.data(), width_, height_, static_cast<qsizetype>(Rgb24RowBytes(width_)), QImage::Format_BGR888);
    QPainter painter(&view);
    // Converts the top-down origin into the flipped view: height 576, origin y 500 and image
    // height 40 give y 36.
    painter.drawImage(QPoint(linesOrigin_.x(), height_ - linesOrigin_.y() - linesImage_.height()), linesImage_);
}

void TOverlayPainter::DrawLine(QPainter &painter, const QString &text, int x, int y) const
{
    if (text.isEmpty())
        return;
    // (x, y) is the top of the text cell; QPainter places text on its baseline.
    const int baseline = y + QFontMetrics(font_).ascent();
    const int b = settings_.BorderSize;
    if (b > 0) {
        painter.setPen(kBorderColour);
        // The outline is the text drawn in black at every offset within BorderSize, (2b+1)² times,
        // underneath; size 2 draws 25 copies.
        for (int i = -b; i <= b; ++i)
            for (int j = -b; j <= b; ++j)
                painter.drawText(x + i, baseline + j, text);
    }
    painter.setPen(fontColour_);
    painter.drawText(x, baseline, text);
}
