/*
 * Builds the inlay's font, steps the timed display's countdown once per frame, and draws the two
 * text lines with a black outline into a transparent ARGB picture. The picture is then cropped to
 * the pixels the text touched.
 */
#include "media/inlay/inlaydrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Two seconds in days, the unit DateTime differences are measured in.
constexpr double kNewSceneGapDays = 2.0 / kSecondsPerDay;
const QColor kBorderColour = Qt::black;

// Pixel height of a font size in points, on the 96 dots-per-inch screen the sizes were chosen on.
int pixelHeight(int32_t points)
{
    // Rounds to the nearest pixel: 10 points give (960 + 36) / 72 = 13 pixels; never below 1.
    return std::max(1, (points * 96 + 36) / 72);
}

void drawLine(QPainter &painter, const InlayStyle &style, const QString &text, int x, int y)
{
    if (text.isEmpty())
        return;
    // (x, y) is the top of the text cell; QPainter places text on its baseline.
    const int baseline = y + QFontMetrics(style.font).ascent();
    const int b = style.borderSize;
    if (b > 0) {
        painter.setPen(kBorderColour);
        // Draws the text at every offset of a (2b+1)-wide square, 25 copies for b = 2, so the
        // coloured text drawn last sits in a solid black rim b pixels wide.
        for (int i = -b; i <= b; ++i)
            for (int j = -b; j <= b; ++j)
                painter.drawText(x + i, baseline + j, text);
    }
    painter.setPen(style.colour);
    painter.drawText(x, baseline, text);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueBounds(const QImage &image)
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
    // right < 0 means no pixel had any alpha, which gives an empty rectangle; the two-corner QRect
    // includes both right and bottom.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QFont inlayFont(const InlayRecord &settings, int pictureWidth)
{
    const InlayFont &record = settings.font;
    QFont font(record.name);
    // Auto size: a 1440-wide picture gives 1440 * 21 / 720 = 42 pixels; with no width known, the
    // record's point size is used.
    font.setPixelSize(settings.autoSize && pictureWidth > 0
                          ? std::max(1, pictureWidth * kInlayDefaultFontHeight / kInlayReferenceWidth)
                          : pixelHeight(record.size));
    font.setBold(record.bold);
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setStrikeOut(record.strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void advanceInlayCountdown(InlayWhen when, int32_t durationFrames, const FrameInfo &info, int32_t &countdown,
                           DateTime &lastDatecode)
{
    // Stops at 0 rather than going negative.
    if (countdown > 0)
        --countdown;
    if (info.datecodeValid) {
        const DateTime datecode = info.datecode;
        if (when == InlayWhen::kEachNewScene) {
            if (datecode - lastDatecode > kNewSceneGapDays || datecode < lastDatecode)
                countdown = durationFrames;
        } else if (when == InlayWhen::kEachNewDay) {
            const bool otherDay = decodeDateTime(datecode).day != decodeDateTime(lastDatecode).day;
            // Besides a change of day number, a jump of more than one day either way restarts it,
            // so the same day of another month counts too.
            if (otherDay || std::abs(datecode - lastDatecode) > 1)
                countdown = durationFrames;
        }
    }
    // Updated on every frame, even one without a valid datecode, so the next frame compares
    // against this one.
    lastDatecode = info.datecode;
}

InlayDrawing drawInlayLines(const InlayLines &lines, const InlayStyle &style, QSize picture)
{
    const QFontMetrics metrics(style.font);
    const int h = style.font.pixelSize();
    const int w = picture.width();
    // Positions are thousandths: at 900 on a 720 by 576 picture, the block's centre x is 648 and
    // its bottom y is 518.
    const int cx = w * style.posX / InlayPosition::kMax;
    const int by = picture.height() * style.posY / InlayPosition::kMax;
    const int w1 = metrics.horizontalAdvance(lines.line1);
    const int w2 = metrics.horizontalAdvance(lines.line2);
    int x1 = 0;
    int x2 = 0;
    switch (style.alignment) {
    case InlayAlignment::kLeft:
        x1 = cx - w2 / 2;
        x2 = cx - w2 / 2;
        break;
    case InlayAlignment::kCentred:
        x1 = cx - w1 / 2;
        x2 = cx - w2 / 2;
        break;
    case InlayAlignment::kRight:
        x1 = cx - w1 + w2 / 2;
        x2 = cx - w2 / 2;
        break;
    case InlayAlignment::kSubtitle:
        // Both lines are centred across the whole width; posX is ignored.
        x1 = (w - w1) / 2;
        x2 = (w - w2) / 2;
        break;
    default:
        return {};
    }
    // A zero-sized picture gives the null drawing too.
    if (picture.isEmpty())
        return {};
    QImage drawn(picture, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setFont(style.font);
        painter.setBackgroundMode(Qt::TransparentMode);
        drawLine(painter, style, lines.line1, x1, by - 2 * h);
        drawLine(painter, style, lines.line2, x2, by - h);
    }
    const QRect used = opaqueBounds(drawn);
    if (used.isEmpty())
        return {};
    // Cropped to the used pixels, with its top-left corner in picture coordinates as the origin.
    return {drawn.copy(used), used.topLeft()};
}
