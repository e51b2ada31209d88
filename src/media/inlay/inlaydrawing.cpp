#include "media/inlay/inlaydrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNewSceneGapDays = 2.0 / kSecondsPerDay;
const QColor kBorderColour = Qt::black;

// Pixel height of a font size in points, on the 96 dots-per-inch screen the sizes were chosen on.
int PixelHeight(int32_t points)
{
    return std::max(1, (points * 96 + 36) / 72);
}

void DrawLine(QPainter &painter, const TInlayStyle &style, const QString &text, int x, int y)
{
    if (text.isEmpty())
        return;
    // (x, y) is the top of the text cell; QPainter places text on its baseline.
    const int baseline = y + QFontMetrics(style.font).ascent();
    const int b = style.borderSize;
    if (b > 0) {
        painter.setPen(kBorderColour);
        for (int i = -b; i <= b; ++i)
            for (int j = -b; j <= b; ++j)
                painter.drawText(x + i, baseline + j, text);
    }
    painter.setPen(style.colour);
    painter.drawText(x, baseline, text);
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
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QFont InlayFont(const TincrustRec &settings, int pictureWidth)
{
    const TfontRecord &record = settings.Font;
    QFont font(record.name);
    font.setPixelSize(settings.AutoSize && pictureWidth > 0
                          ? std::max(1, pictureWidth * kInlayDefaultFontHeight / kInlayReferenceWidth)
                          : PixelHeight(record.size));
    font.setBold(record.bold);
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setStrikeOut(record.strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void AdvanceInlayCountdown(IncrustWhen when, int32_t durationFrames, const TFrameInfo &info, int32_t &countdown,
                           TDateTime &lastDatecode)
{
    if (countdown > 0)
        --countdown;
    if (info.DatecodeValid) {
        const TDateTime datecode = info.Datecode;
        if (when == IncrustWhen::kEachNewScene) {
            if (datecode - lastDatecode > kNewSceneGapDays || datecode < lastDatecode)
                countdown = durationFrames;
        } else if (when == IncrustWhen::kEachNewDay) {
            const bool otherDay = DecodeDateTime(datecode).day != DecodeDateTime(lastDatecode).day;
            if (otherDay || std::abs(datecode - lastDatecode) > 1)
                countdown = durationFrames;
        }
    }
    lastDatecode = info.Datecode;
}

TInlayDrawing DrawInlayLines(const TOverlayLines &lines, const TInlayStyle &style, QSize picture)
{
    const QFontMetrics metrics(style.font);
    const int h = style.font.pixelSize();
    const int w = picture.width();
    const int cx = w * style.posX / TIncrustPosition::kMax;
    const int by = picture.height() * style.posY / TIncrustPosition::kMax;
    const int w1 = metrics.horizontalAdvance(lines.line1);
    const int w2 = metrics.horizontalAdvance(lines.line2);
    int x1 = 0;
    int x2 = 0;
    switch (style.alignment) {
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
    case IncrustAlignment::kSubtitle:
        x1 = (w - w1) / 2;
        x2 = (w - w2) / 2;
        break;
    default:
        return {};
    }
    if (picture.isEmpty())
        return {};
    QImage drawn(picture, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setFont(style.font);
        painter.setBackgroundMode(Qt::TransparentMode);
        DrawLine(painter, style, lines.line1, x1, by - 2 * h);
        DrawLine(painter, style, lines.line2, x2, by - h);
    }
    const QRect used = OpaqueBounds(drawn);
    if (used.isEmpty())
        return {};
    return {drawn.copy(used), used.topLeft()};
}
