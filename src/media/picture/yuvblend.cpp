/*
 * Blends a drawing into a YUV picture in place. Luma is blended pixel by pixel. Each chroma sample
 * is then blended with the drawing averaged over the block of pixels it covers. The drawing is
 * first brought to premultiplied ARGB, and only the part that overlaps the picture is visited.
 */
#include "media/picture/yuvblend.h"

#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

uint8_t clamped(double value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

void blendOntoYuv(const QImage &drawing, QPoint origin, const PicturePlanes &picture, int width, int height,
                  int chromaShiftX, int chromaShiftY)
{
    const QImage argb = drawing.format() == QImage::Format_ARGB32_Premultiplied
                            ? drawing
                            : drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Both rectangles are in picture coordinates; pixel() maps back to the drawing by subtracting
    // origin.
    const QRect area = QRect(origin, argb.size()).intersected(QRect(0, 0, width, height));
    if (area.isEmpty())
        return;
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const QRgb *>(argb.constScanLine(y - origin.y()))[x - origin.x()];
    };

    // Luma: Y·(1 − a) plus the drawing's own (premultiplied) luma.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uint8_t *row = picture.data[0] + static_cast<ptrdiff_t>(y) * picture.stride[0];
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = pixel(x, y);
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            // The colours are already scaled by alpha, and so is the offset 16. Opaque white gives
            // 16 + 220·255/256 ≈ 235 and replaces Y entirely.
            const double own = 16.0 * a / 255 + (66.0 * qRed(p) + 129.0 * qGreen(p) + 25.0 * qBlue(p)) / 256;
            row[x] = clamped(row[x] * (255 - a) / 255.0 + own);
        }
    }

    // Chroma: each sample blends with the mean of the drawing over the pixels it covers.
    const int blockW = 1 << chromaShiftX;
    const int blockH = 1 << chromaShiftY;
    const double blockPixels = blockW * blockH;
    // The chroma samples covering the area: with shift 1, pixels 3 to 6 fall in samples 1 to 3.
    for (int cy = area.top() >> chromaShiftY; cy <= area.bottom() >> chromaShiftY; ++cy) {
        uint8_t *uRow = picture.data[1] + static_cast<ptrdiff_t>(cy) * picture.stride[1];
        uint8_t *vRow = picture.data[2] + static_cast<ptrdiff_t>(cy) * picture.stride[2];
        for (int cx = area.left() >> chromaShiftX; cx <= area.right() >> chromaShiftX; ++cx) {
            double alpha = 0;
            double red = 0;
            double green = 0;
            double blue = 0;
            for (int y = std::max(cy * blockH, area.top()); y <= std::min(cy * blockH + blockH - 1, area.bottom()); ++y)
                for (int x = std::max(cx * blockW, area.left()); x <= std::min(cx * blockW + blockW - 1, area.right());
                     ++x) {
                    const QRgb p = pixel(x, y);
                    alpha += qAlpha(p);
                    red += qRed(p);
                    green += qGreen(p);
                    blue += qBlue(p);
                }
            if (alpha == 0)
                continue;
            // Block pixels outside the area add nothing but still count in blockPixels. So a 2×2
            // block that is half covered by opaque pixels blends with a = 0.5.
            const double a = alpha / (255 * blockPixels);
            red /= blockPixels;
            green /= blockPixels;
            blue /= blockPixels;
            // The offset 128 is weighted by coverage like luma's 16. White gives −38−74+112 = 0,
            // leaving 128·a plus the kept part of the old sample.
            uRow[cx] = clamped(uRow[cx] * (1 - a) + 128 * a + (-38 * red - 74 * green + 112 * blue) / 256);
            vRow[cx] = clamped(vRow[cx] * (1 - a) + 128 * a + (112 * red - 94 * green - 18 * blue) / 256);
        }
    }
}
