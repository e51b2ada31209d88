/*
 * Paints one test picture into an already allocated planar YUV frame: eight colour bars whose
 * chroma turns with the recording number, a grey band across the top holding the frame number as a
 * row of light and dark luma cells, and the frame number again as six seven-segment digits on a
 * dark plate in the middle. Planes carries the frame with the chroma subsampling shifts of its
 * pixel format, so every fill is given in luma pixels and scaled down for the chroma planes. Later
 * fills paint over earlier ones, so the order bars, band, cells, plate, digits decides what ends
 * up on top.
 */
#include "testpattern.h"

#include "framecode.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <cstring>

namespace {

struct Planes {
    AVFrame *picture;
    int chromaShiftX;
    int chromaShiftY;

    // Rows are filled with memset and nothing is clipped, so each rectangle must lie inside the
    // picture.
    void fillLuma(int x, int y, int w, int h, uint8_t value) const
    {
        for (int row = y; row < y + h; ++row)
            std::memset(picture->data[0] + row * picture->linesize[0] + x, value, w);
    }
    // A luma rectangle is shifted down to chroma samples, never narrower or shorter than one
    // sample. In yuv411p (x shift 2, y shift 0), x 90 and w 90 give cx 22 and cw 22, and a bar 3
    // pixels wide still gets cw max(1, 0) = 1.
    void fillChroma(int x, int y, int w, int h, uint8_t u, uint8_t v) const
    {
        const int cx = x >> chromaShiftX, cw = std::max(1, w >> chromaShiftX);
        const int cy = y >> chromaShiftY, ch = std::max(1, h >> chromaShiftY);
        for (int row = cy; row < cy + ch; ++row) {
            std::memset(picture->data[1] + row * picture->linesize[1] + cx, u, cw);
            std::memset(picture->data[2] + row * picture->linesize[2] + cx, v, cw);
        }
    }
};

// Segments a..g of a seven-segment digit, as bit masks per digit 0..9.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Writes luma only, so a digit keeps the chroma already beneath it, here the plate's neutral grey;
// digit must be 0..9 to index kSegments.
void drawDigit(const Planes &planes, int x, int y, int digit)
{
    constexpr int w = 40, h = 80, t = 8;
    struct Bar { int x, y, w, h; };
    // Bars are placed within the 40 by 80 box from its top-left corner: b sits at (32, 8) and is 8
    // by 32, and g is centred on the middle at y 40 - 4 = 36.
    const Bar bars[7] = {
        {t, 0, w - 2 * t, t},          // a: top
        {w - t, t, t, h / 2 - t},      // b: top right
        {w - t, h / 2, t, h / 2 - t},  // c: bottom right
        {t, h - t, w - 2 * t, t},      // d: bottom
        {0, h / 2, t, h / 2 - t},      // e: bottom left
        {0, t, t, h / 2 - t},          // f: top left
        {t, h / 2 - t / 2, w - 2 * t, t},  // g: middle
    };
    // Bit s of the digit's mask lights bars[s], so bit 0 is the top bar and bit 6 the middle one.
    for (int s = 0; s < 7; ++s)
        if (kSegments[digit] & (1 << s))
            planes.fillLuma(x + bars[s].x, y + bars[s].y, bars[s].w, bars[s].h, framecode::kLumaOne);
}

}  // namespace

void fillTestPattern(AVFrame *picture, int recording, int frameNumber)
{
    // The descriptor supplies the subsampling: yuv420p halves the chroma both ways, yuv411p
    // quarters only its width.
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture->format));
    const Planes planes{picture, desc->log2_chroma_w, desc->log2_chroma_h};
    const int width = picture->width, height = picture->height;

    // Eight vertical bars; the hue of bar i turns with the recording number.
    constexpr int kBars = 8;
    // A 720-pixel width gives 90-pixel bars with nothing left over; any other width leaves its
    // last width % 8 columns unpainted.
    const int barWidth = width / kBars;
    for (int i = 0; i < kBars; ++i) {
        // Bars sit 45 degrees apart and each recording turns them all by 67 degrees. For recording
        // 1, bar 0: u = 128 + 90 cos 67° ≈ 163 and v = 128 + 90 sin 67° ≈ 210; every value stays
        // between 38 and 218, so the cast never wraps.
        const double angle = (i * 45.0 + recording * 67.0) * M_PI / 180.0;
        const auto u = static_cast<uint8_t>(128 + 90 * std::cos(angle));
        const auto v = static_cast<uint8_t>(128 + 90 * std::sin(angle));
        // Luma rises from 60 to 165 in steps of 15, left to right.
        planes.fillLuma(i * barWidth, 0, barWidth, height, static_cast<uint8_t>(60 + 15 * i));
        planes.fillChroma(i * barWidth, 0, barWidth, height, u, v);
    }

    // The cell code on a neutral band.
    planes.fillLuma(0, 0, width, framecode::kTop * 2 + framecode::kCellSize, framecode::kLumaZero);
    // Neutral chroma lets the cells differ in luma alone.
    planes.fillChroma(0, 0, width, framecode::kTop * 2 + framecode::kCellSize, 128, 128);
    for (int bit = 0; bit < framecode::kBits; ++bit) {
        // The most significant bit is drawn first, on the left; bits of frameNumber above kBits
        // are dropped.
        const bool one = frameNumber & (1 << (framecode::kBits - 1 - bit));
        planes.fillLuma(framecode::kLeft + bit * framecode::kCellSize, framecode::kTop, framecode::kCellSize,
                        framecode::kCellSize, one ? framecode::kLumaOne : framecode::kLumaZero);
    }

    // Six digits in the middle, on a dark plate.
    constexpr int kDigits = 6, kDigitStep = 56;
    // On 720 by 576, plateX = (720 - 336) / 2 = 192 and plateY = 288 - 56 = 232, so the plate
    // spans x 176..544 and y 232..344, and the digits occupy y 248..328.
    const int plateX = (width - kDigits * kDigitStep) / 2, plateY = height / 2 - 56;
    planes.fillLuma(plateX - 16, plateY, kDigits * kDigitStep + 32, 112, framecode::kLumaZero);
    planes.fillChroma(plateX - 16, plateY, kDigits * kDigitStep + 32, 112, 128, 128);
    int rest = frameNumber;
    // Digits are taken from the right by remainder, so 1234 shows as 001234 and anything above
    // 999999 loses its leading digits.
    for (int d = kDigits - 1; d >= 0; --d) {
        drawDigit(planes, plateX + d * kDigitStep + 8, plateY + 16, rest % 10);
        rest /= 10;
    }
}
