/*
 * Checks the ColorConverter filter against FFmpeg. FFmpeg renders one 64×48 frame of its testsrc2
 * source in several raw pixel formats, and the helpers reshape those bytes into the layouts each
 * input type expects. FFmpeg's own bicubic conversion to top-down bgr24 gives the expected output.
 * Each case runs a one-filter chain from a SampleListSource to a KeepingSink and scores the result
 * by mean absolute byte difference. The first two tests need the ffmpeg tool; the last checks
 * refusals without it.
 */
#include "formats/dv/dvprofile.h"
#include "media/picturetestsupport.h"

#include "media/stock/colorconverter.h"
#include "media/graph/mediatype.h"
#include "media/picture/picturescaler.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Size of every source picture; peerConversion always declares its input at this size, whatever
// output size it is asked for.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// One picture of FFmpeg's test source in a raw pixel format, top-down, at a size.
Bytes peerPicture(const char *pixelFormat)
{
    // The trailing "-" sends the raw frame to standard output, which becomes the returned bytes.
    const auto made = testsupport::run(
        "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1x%2").arg(kWidth).arg(kHeight),
                   "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", pixelFormat, "-"});
    return Bytes(made.out.begin(), made.out.end());
}

// Rows of `bytesPerPixel` pixels turned bottom-up and padded to 4 bytes.
Bytes bottomUp(const Bytes &topDown, int width, int height, int bytesPerPixel)
{
    const size_t row = static_cast<size_t>(width * bytesPerPixel);
    // Rounds the row up to a multiple of 4: 64×3 = 192 stays 192, 64×4 = 256 stays 256, and 30×3 =
    // 90 becomes 92.
    const size_t padded = (row + 3) / 4 * 4;
    Bytes out(padded * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                    out.begin() + static_cast<std::ptrdiff_t>(padded * static_cast<size_t>(height - 1 - y)));
    return out;
}

// FFmpeg's conversion of a raw top-down picture to blue-green-red at a size.
Bytes peerConversion(const Bytes &picture, const char *pixelFormat, int width, int height)
{
    // The picture goes in through a file that the temporary directory removes when this function
    // returns, after ffmpeg has finished reading it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.raw"));
    testsupport::writeWholeFile(file, QByteArray(reinterpret_cast<const char *>(picture.data()),
                                                 static_cast<qsizetype>(picture.size())));
    const auto made = testsupport::run(
        "ffmpeg", {"-v", "error", "-f", "rawvideo", "-pix_fmt", pixelFormat, "-s",
                   QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), "-i", file, "-vf",
                   QStringLiteral("scale=%1:%2:flags=bicubic+accurate_rnd+full_chroma_int").arg(width).arg(height), "-f", "rawvideo", "-pix_fmt",
                   "bgr24", "-"});
    return Bytes(made.out.begin(), made.out.end());
}

// Walks ours row by row through at(0, y), so any row padding in ours is skipped, while the peer
// bytes are read as tightly packed rows of width×3; .at throws if the peer output is shorter than
// that.
double meanDifference(const Rgb24Picture &ours, const Bytes &peerBgrTopDown)
{
    uint64_t sum = 0;
    const size_t row = static_cast<size_t>(ours.width) * 3;
    for (int y = 0; y < ours.height; ++y)
        for (size_t i = 0; i < row; ++i)
            sum += static_cast<uint64_t>(std::abs(ours.at(0, y)[i] - peerBgrTopDown.at(static_cast<size_t>(y) * row + i)));
    return static_cast<double>(sum) / static_cast<double>(row * static_cast<size_t>(ours.height));
}

MediaType uncompressedType(FourCC subtype, int bitCount)
{
    VideoInfoHeader header;
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader.width = kWidth;
    header.bmiHeader.height = kHeight;
    header.bmiHeader.bitCount = static_cast<uint16_t>(bitCount);
    // RGB subtypes get compression 0, as in bitmap headers, while the YUV subtypes carry their
    // FourCC there; the positive height makes the RGB inputs bottom-up, which is why the cases
    // feed them through bottomUp.
    header.bmiHeader.compression = subtype == kSubtypeRgb24 || subtype == kSubtypeRgb32 ? 0 : subtype;
    return makeVideoType(subtype, header);
}

}  // namespace

TEST(ColorConverter, ConvertsEveryInputAsFfmpegDoes)
{
    REQUIRE_TOOL("ffmpeg");
    const Bytes reference = peerPicture("bgr24");
    // 64×48×3 = 9216 bytes confirms FFmpeg produced exactly one frame.
    ASSERT_EQ(reference.size(), size_t{kWidth * kHeight * 3});
    Bytes yv12 = peerPicture("yuv420p");
    const size_t luma = kWidth * kHeight;
    const size_t chroma = luma / 4;
    // yuv420p is Y, then U, then V (3072 + 768 + 768 bytes); swapping the two 768-byte chroma
    // planes gives the Y, V, U order of YV12.
    std::swap_ranges(yv12.begin() + static_cast<std::ptrdiff_t>(luma),
                     yv12.begin() + static_cast<std::ptrdiff_t>(luma + chroma),
                     yv12.begin() + static_cast<std::ptrdiff_t>(luma + chroma));
    const Bytes i420 = peerPicture("yuv420p");
    const Bytes yuy2 = peerPicture("yuyv422");
    const Bytes uyvy = peerPicture("uyvy422");
    const struct {
        const char *name;
        FourCC subtype;
        int bitCount;
        Bytes picture;
        Bytes expected;
    } cases[] = {
        {"rgb24", kSubtypeRgb24, 24, bottomUp(reference, kWidth, kHeight, 3), reference},
        {"rgb32", kSubtypeRgb32, 32, bottomUp(peerPicture("bgr0"), kWidth, kHeight, 4), reference},
        {"yuy2", kSubtypeYuy2, 16, yuy2, peerConversion(yuy2, "yuyv422", kWidth, kHeight)},
        {"uyvy", kSubtypeUyvy, 16, uyvy, peerConversion(uyvy, "uyvy422", kWidth, kHeight)},
        {"i420", kSubtypeI420, 12, i420, peerConversion(i420, "yuv420p", kWidth, kHeight)},
        {"yv12", kSubtypeYv12, 12, yv12, peerConversion(i420, "yuv420p", kWidth, kHeight)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SampleListSource source(uncompressedType(c.subtype, c.bitCount), {c.picture});
        ColorConverter converter;
        // The sink accepts only 24-bit RGB video, so the converter must produce that subtype.
        KeepingSink sink(MediaType{MajorType::Video, kSubtypeRgb24, FormatType::VideoInfo});
        ASSERT_EQ(runChain(source, {&converter}, sink), QString());
        ASSERT_EQ(sink.samples.size(), size_t{1});
        ASSERT_EQ(sink.samples[0].size(), rgb24ImageSize(kWidth, kHeight));
        // Below one unit per byte on average counts as the same conversion.
        EXPECT_LT(meanDifference(Rgb24Picture(kWidth, kHeight, sink.samples[0]), c.expected), 1.0);
    }
}

TEST(ColorConverter, ScalesToTheSizeAsked)
{
    REQUIRE_TOOL("ffmpeg");
    constexpr int kOutWidth = 30;  // rows of 90 bytes, padded to 92
    constexpr int kOutHeight = 20;
    const Bytes picture = peerPicture("bgr24");
    SampleListSource source(uncompressedType(kSubtypeRgb24, 24), {bottomUp(picture, kWidth, kHeight, 3)});
    ColorConverter converter;
    converter.setOutputSize(kOutWidth, kOutHeight);
    KeepingSink sink;
    std::vector<MediaType> types;
    // runChain fills types; the first type recorded is read here for the size the converter
    // declared.
    ASSERT_EQ(runChain(source, {&converter}, sink, &types), QString());
    const auto header = parseVideoInfoHeader(types.at(0).formatBytes());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bmiHeader.width, kOutWidth);
    EXPECT_EQ(header->bmiHeader.height, kOutHeight);
    ASSERT_EQ(sink.samples.size(), size_t{1});
    // 20 rows of 92 bytes each gives 1840 bytes.
    ASSERT_EQ(sink.samples[0].size(), size_t{92 * kOutHeight});
    EXPECT_LT(meanDifference(Rgb24Picture(kOutWidth, kOutHeight, sink.samples[0]),
                             peerConversion(picture, "bgr24", kOutWidth, kOutHeight)),
              2.0);
}

TEST(ColorConverter, RefusesShortPicturesAndUnknownSubtypes)
{
    Bytes tooShort(100);
    // I420 at 64×48 needs 3072 + 768 + 768 = 4608 bytes; with only 100, the layout reports a null
    // first plane.
    EXPECT_EQ(uncompressedPictureLayout(kSubtypeI420, kWidth, kHeight, tooShort).planes.data[0], nullptr);
    // An unknown FourCC yields pixel format -1.
    EXPECT_EQ(uncompressedPictureLayout(makeFourCC("XVID"), kWidth, kHeight, tooShort).pixelFormat, -1);
    SampleListSource source(uncompressedType(kSubtypeYuy2, 16), {Bytes(100)});
    ColorConverter converter;
    KeepingSink sink;
    // YUY2 at 64×48 needs 6144 bytes, so the run must fail with an error that mentions the short
    // picture.
    EXPECT_TRUE(runChain(source, {&converter}, sink).contains(QStringLiteral("too short")));
}
