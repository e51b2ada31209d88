/*
 * Checks that rowsThatMayComb, a cheap screen over a YUV picture, never leaves out a row where the
 * full deinterlacer finds combing, and that it reports the expected 8-row bands on drawn pictures.
 * The helpers write directly into the libav planes of 4:2:0 or 4:1:1 pictures. combRows converts a
 * picture to RGB through the cell converter, runs deinterlacePicture and collects the odd rows its
 * comb mask marks. The random test compares those rows with the screened range over thousands of
 * near-threshold trials, the band test fixes expected ranges, and the last test checks which
 * pictures the screen refuses.
 */
#include "media/picturetestsupport.h"

#include "media/picture/cellconverter.h"
#include "media/picture/combscreen.h"
#include "media/dvfilters/deinterlacefilter.h"
#include "media/picture/picturescaler.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <vector>

namespace {

// Horizontal chroma subsampling as a shift: 4:1:1 keeps one chroma sample per 4 luma columns
// (shift 2), and every other format is treated as 4:2:0, one sample per 2 columns (shift 1).
int shiftX(const AVFrame &picture) { return picture.format == AV_PIX_FMT_YUV411P ? 2 : 1; }
// 4:1:1 chroma keeps every row (shift 0), while 4:2:0 chroma has one row per two luma rows.
int shiftY(const AVFrame &picture) { return picture.format == AV_PIX_FMT_YUV411P ? 0 : 1; }

uint8_t &lumaAt(AVFrame &picture, int x, int y) { return picture.data[0][y * picture.linesize[0] + x]; }
uint8_t &chroma(AVFrame &picture, int plane, int x, int y)
{
    // Maps a luma coordinate to the chroma sample that covers it. For example, in 4:2:0 pixel (5,
    // 3) reads sample (2, 1), so writes for neighbouring pixels land on the same byte and the last
    // write wins.
    return picture.data[plane][(y >> shiftY(picture)) * picture.linesize[plane] + (x >> shiftX(picture))];
}

void fill(AVFrame &picture, uint8_t luma, uint8_t cb, uint8_t cr)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Each chroma byte is written once for every luma pixel sharing it, always with the
            // same value.
            lumaAt(picture, x, y) = luma;
            chroma(picture, 1, x, y) = cb;
            chroma(picture, 2, x, y) = cr;
        }
}

// The odd rows where the deinterlacer finds a comb pixel (before it drops the
// isolated ones) in the picture as the cell converter makes it.
std::vector<int> combRows(const AVFrame &picture)
{
    const int width = picture.width;
    const int height = picture.height;
    // convertAreaToRgb fills a bottom-up buffer with padded rows, and the loop below flips it into
    // top-down scanlines, copying 3 * width bytes per row so the padding is dropped.
    std::vector<uint8_t> bottomUp(rgb24ImageSize(width, height));
    convertAreaToRgb(picture, QRect(0, 0, width, height), bottomUp, width, height);
    QImage source(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + rgb24RowBytes(width) * static_cast<size_t>(height - 1 - y), 3 * width,
                    source.scanLine(y));
    QImage out(source.size(), QImage::Format_BGR888);
    QImage comb(source.size(), QImage::Format_Grayscale8);
    QImage keep(source.size(), QImage::Format_Grayscale8);
    // The mask is zeroed first so that only marks written by the deinterlacer count as combs.
    comb.fill(0);
    EXPECT_TRUE(deinterlacePicture(source, out, comb, keep));
    std::vector<int> rows;
    // Only odd rows with a row above and below are examined, for example 1 to 13 in a 16-row
    // picture, the same rows the random test picks.
    for (int y = 1; y < height - 1; y += 2) {
        const uchar *marks = comb.constScanLine(y);
        if (std::any_of(marks, marks + width, [](uchar m) { return m != 0; }))
            rows.push_back(y);
    }
    return rows;
}

bool covers(const RowRange &range, int row)
{
    // A comb on odd row r involves rows r - 1 to r + 1, so the half-open range [top, end) must
    // hold all three. For example, row 17 needs top <= 16 and end >= 19.
    return range.top <= row - 1 && row + 2 <= range.end;
}

constexpr int kFormats[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV411P};

}  // namespace

// Pixels near the comb threshold, one odd row and its neighbours changed at a time,
// in the vector part of a row and in its tail: every comb the deinterlacer finds
// lies in the rows screened.
TEST(RowsThatMayComb, NeverMissesACombTheDeinterlacerFinds)
{
    // A fixed seed makes every trial reproducible, so the trial number in a failure message
    // identifies it.
    QRandomGenerator random(20261211);
    // Returns base plus or minus spread, uniformly, clamped to 0..255. For example, near(128, 110)
    // lies in 18..238, and near(250, 10) lies in 240..255.
    const auto near = [&](int base, int spread) {
        return static_cast<uint8_t>(std::clamp(base + static_cast<int>(random.bounded(2 * spread + 1)) - spread, 0, 255));
    };
    for (const int format : kFormats) {
        SCOPED_TRACE(format);
        FramePtr picture = newPicture(format, 24, 16);
        int combs = 0;
        int withoutComb = 0;
        for (int trial = 0; trial < 20000; ++trial) {
            const uint8_t luma = near(128, 110);
            const uint8_t cb = near(128, 100);
            const uint8_t cr = near(128, 100);
            fill(*picture, luma, cb, cr);
            // An odd row from 1 to 13, so both neighbours y - 1 and y + 1 exist in the 16-row
            // picture.
            const int y = 1 + 2 * static_cast<int>(random.bounded(7));
            const int x = static_cast<int>(random.bounded(24));
            // lumaAt or chroma may make the most of the difference.
            const int lumaSpread = static_cast<int>(random.bounded(46));
            const int chromaSpread = static_cast<int>(random.bounded(30));
            // The odd row and both its neighbours are varied together, so the trial can make the
            // odd row differ from the rows around it.
            for (int row = y - 1; row <= y + 1; ++row) {
                lumaAt(*picture, x, row) = near(luma, lumaSpread);
                // x ^ 1 pairs the column with its neighbour (6 with 7, 23 with 22), making the
                // change two pixels wide.
                lumaAt(*picture, x ^ 1, row) = near(luma, lumaSpread);
                chroma(*picture, 1, x, row) = near(cb, chromaSpread);
                chroma(*picture, 2, x, row) = near(cr, chromaSpread);
            }
            const std::vector<int> rows = combRows(*picture);
            const std::optional<RowRange> screened = rowsThatMayComb(*picture);
            // A 24x16 picture in either format is whole cells, so the screen must give a range,
            // possibly empty.
            ASSERT_TRUE(screened);
            for (const int row : rows)
                ASSERT_TRUE(covers(*screened, row)) << "trial " << trial << " row " << row << " screened ["
                                                    << screened->top << ", " << screened->end << ")";
            // Counting both outcomes lets the checks below prove that the random spreads fall on
            // both sides of the comb threshold.
            combs += rows.empty() ? 0 : 1;
            withoutComb += rows.empty() ? 1 : 0;
        }
        // Both sides of the threshold were tried.
        EXPECT_GT(combs, 2000);
        EXPECT_GT(withoutComb, 2000);
    }
}

// Whole pictures: what is screened, in 8-row bands.
TEST(RowsThatMayComb, ScreensTheBandsAroundTheOddRowsThatStandOut)
{
    // 64x48 is whole cells in both formats, unlike the 60 and 44 sizes refused in the last test.
    constexpr int kW = 64;
    constexpr int kH = 48;
    struct Case {
        const char *name;
        void (*draw)(AVFrame &);
        int top, end;  // top == end: nothing screened
    };
    // Each case draws on a flat picture of luma 100 and neutral chroma. The expected ranges are
    // whole 8-row bands, so a mark on row 17 screens 16..24.
    const Case cases[] = {
        {"flat", [](AVFrame &) {}, 0, 0},
        {"decoding noise",
         [](AVFrame &p) {
             for (int y = 0; y < kH; ++y)
                 for (int x = 0; x < kW; ++x) {
                     // Adds a pattern of -2..+2 to luma and -1..+1 around neutral to Cb, small
                     // changes that must stay under the comb threshold.
                     lumaAt(p, x, y) = static_cast<uint8_t>(lumaAt(p, x, y) + (x * 7 + y * 3) % 5 - 2);
                     chroma(p, 1, x, y) = static_cast<uint8_t>(128 + (x + y) % 3 - 1);
                 }
         },
         0, 0},
        {"horizontal edge",
         [](AVFrame &p) {
             // Row 19 differs from row 18 but matches row 20, so no odd row stands out from both
             // neighbours and nothing is screened.
             for (int y = 19; y < kH; ++y)
                 for (int x = 0; x < kW; ++x) {
                     lumaAt(p, x, y) = 230;
                     chroma(p, 2, x, y) = 200;
                 }
         },
         0, 0},
        {"bright odd row 17",
         [](AVFrame &p) {
             // Row 17 and its neighbours 16 and 18 all lie in the band 16..24, so exactly one band
             // is screened.
             for (int x = 30; x < 33; ++x)
                 lumaAt(p, x, 17) = 200;
         },
         16, 24},
        {"odd row 23 and its row below in the next band",
         [](AVFrame &p) {
             // Row 23 is the last row of band 16..24, but its lower neighbour 24 starts the next
             // band, so the range grows to 32.
             for (int x = 0; x < 3; ++x)
                 lumaAt(p, x, 23) = 200;
         },
         16, 32},
        {"first and last rows tested",
         [](AVFrame &p) {
             // Row 1 is the first odd row tested and needs row 0 in band 0. Row kH - 3 = 45 is the
             // last and needs row 46 in band 40..48. Because one range covers both, it spans the
             // whole picture.
             lumaAt(p, 60, 1) = 20;
             lumaAt(p, 61, 1) = 20;
             lumaAt(p, 5, kH - 3) = 220;
         },
         0, kH},
    };
    for (const int format : kFormats)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == AV_PIX_FMT_YUV411P ? " 4:1:1" : " 4:2:0"));
            FramePtr picture = newPicture(format, kW, kH);
            fill(*picture, 100, 128, 128);
            c.draw(*picture);
            const std::optional<RowRange> screened = rowsThatMayComb(*picture);
            ASSERT_TRUE(screened);
            // For an empty expectation, the deinterlacer must also find no comb, so the case
            // cannot pass merely by the screen returning nothing.
            if (c.top == c.end) {
                EXPECT_TRUE(screened->isEmpty()) << screened->top << ", " << screened->end;
                EXPECT_TRUE(combRows(*picture).empty());
            } else {
                EXPECT_EQ(screened->top, c.top);
                EXPECT_EQ(screened->end, c.end);
            }
        }
}

TEST(RowsThatMayComb, TakesOnlyDvPlanesInWholeCells)
{
    // Refused are a 4:2:2 picture and 4:2:0 pictures 60 wide or 44 high, sizes that are not whole
    // cells where 64 and 48 are.
    EXPECT_FALSE(rowsThatMayComb(*newPicture(AV_PIX_FMT_YUV422P, 64, 48)));
    EXPECT_FALSE(rowsThatMayComb(*newPicture(AV_PIX_FMT_YUV420P, 60, 48)));
    EXPECT_FALSE(rowsThatMayComb(*newPicture(AV_PIX_FMT_YUV420P, 64, 44)));
}
