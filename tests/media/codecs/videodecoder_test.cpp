/*
 * Compares the decoders with FFmpeg's own decoding. DV fixtures in both systems, and an MPEG-4
 * file with B-frames, are fed one sample per frame through runChain. Each decoded RGB24 picture
 * must have a mean difference under 3 per byte from the ffmpeg tool's picture, and must carry the
 * time of its own frame. Other tests cover a truncated DV frame in mid-stream, reading the DV
 * system from the input type, the FourCC lookup, and the input types the decoder refuses when
 * connecting.
 */
#include "media/picturetestsupport.h"

#include "formats/dv/dvprofile.h"
#include "media/codecs/dvdecoder.h"
#include "media/graph/mediatype.h"
#include "media/picture/picturescaler.h"
#include "media/codecs/videodecoder.h"
#include "media/codecs/videofourccs.h"
#include "support/testsupport.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A DV input type with the size and frame time of the chosen system; the image size is one whole
// DV frame of that profile.
MediaType dvVideoType(bool ntsc)
{
    VideoInfoHeader header;
    header.avgTimePerFrame = ntsc ? kDv525.frameTime : kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = ntsc ? 480 : 576;
    header.bmiHeader.compression = kSubtypeDvsd;
    header.bmiHeader.sizeImage = static_cast<uint32_t>(ntsc ? kDv525.frameSize : kDv625.frameSize);
    return makeVideoType(kSubtypeDvsd, header);
}

// FFmpeg's own decoding of a file's first video stream, as top-down blue-green-red rows.
Bytes peerDecoding(const QString &file)
{
    // Writing bgr24 to stdout gives every frame back to back, width × height × 3 bytes each.
    const auto decoded = testsupport::run("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "bgr24", "-"});
    return Bytes(decoded.out.begin(), decoded.out.end());
}

// Mean absolute difference of our bottom-up picture against frame n of the peer's top-down pictures.
double meanDifference(const Rgb24Picture &ours, const Bytes &peer, size_t n)
{
    // Bytes per row and per frame: at 720×576 a row is 2160 bytes and a frame is 1,244,160.
    const size_t row = static_cast<size_t>(ours.width) * 3;
    const size_t frame = row * static_cast<size_t>(ours.height);
    // A peer too short to hold frame n scores 255, the largest possible byte difference, so the
    // comparison fails instead of reading past the end.
    if (peer.size() < (n + 1) * frame)
        return 255;
    uint64_t sum = 0;
    for (int y = 0; y < ours.height; ++y)
        for (size_t i = 0; i < row; ++i)
            sum += static_cast<uint64_t>(std::abs(ours.at(0, y)[i] - peer[n * frame + static_cast<size_t>(y) * row + i]));
    // The sum over every colour byte is divided by the frame's byte count, so 3.0 means about
    // three levels per byte.
    return static_cast<double>(sum) / static_cast<double>(frame);
}

}  // namespace

TEST(DvDecoder, DecodesTheGeneratedPicturesInBothSystems)
{
    REQUIRE_TOOL("ffmpeg");
    for (const bool ntsc : {false, true}) {
        SCOPED_TRACE(ntsc ? "ntsc" : "pal");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fixture.avi"));
        constexpr int kFrames = 5;
        // The generated frames carry their frame number in the picture, and frameNumberOf reads it
        // back.
        std::vector<Bytes> frames = generatedDvFrames(file, ntsc, kFrames);
        ASSERT_EQ(frames.size(), size_t{kFrames});
        SampleListSource source(dvVideoType(ntsc), frames, ntsc ? kDv525.frameTime : kDv625.frameTime);
        DvDecoder decoder;
        KeepingSink sink(MediaType{MajorType::Video, kSubtypeRgb24, FormatType::VideoInfo});
        std::vector<MediaType> types;
        // An empty message means the chain ran through; types.at(0) is expected to hold the
        // decoder's RGB24 output header, checked below.
        ASSERT_EQ(runChain(source, {&decoder}, sink, &types), QString());

        const int height = ntsc ? 480 : 576;
        const auto output = parseVideoInfoHeader(types.at(0).formatBytes());
        ASSERT_TRUE(output);
        EXPECT_EQ(output->bmiHeader.width, 720);
        EXPECT_EQ(output->bmiHeader.height, height);
        EXPECT_EQ(output->bmiHeader.bitCount, 24);
        EXPECT_EQ(output->avgTimePerFrame, ntsc ? kDv525.frameTime : kDv625.frameTime);
        const Bytes peer = peerDecoding(file);
        ASSERT_EQ(sink.samples.size(), size_t{kFrames});
        for (int n = 0; n < kFrames; ++n) {
            ASSERT_EQ(sink.samples[n].size(), rgb24ImageSize(720, height));
            const Rgb24Picture picture(720, height, sink.samples[n]);
            EXPECT_EQ(frameNumberOf(picture), n);
            EXPECT_LT(meanDifference(picture, peer, static_cast<size_t>(n)), 3.0) << "frame " << n;
            // Times count in frames: picture n spans n to n + 1.
            EXPECT_EQ(sink.mediaTimes[n], (MediaTimeRange{n, n + 1}));
        }
    }
}

// Frames decoded side by side come out a frame late: each picture still carries its own
// frame's number, past a frame the decoder refuses, which is dropped with its number.
TEST(DvDecoder, EachPictureKeepsItsFrameNumberPastARefusedFrame)
{
    for (const bool sideBySide : {false, true}) {
        SCOPED_TRACE(sideBySide ? "frames side by side" : "slices");
        QTemporaryDir dir;
        constexpr int kFrames = 8;
        constexpr int kRefused = 3;
        std::vector<Bytes> frames = generatedDvFrames(dir.filePath(QStringLiteral("fixture.avi")), false, kFrames);
        ASSERT_EQ(frames.size(), size_t{kFrames});
        // Truncating frame 3 means one frame fewer comes out, 7 of 8.
        frames[kRefused].resize(1000);  // less than a frame: libavcodec refuses it
        SampleListSource source(dvVideoType(false), frames, kDv625.frameTime);
        DvDecoder decoder;
        decoder.setDecodesFramesSideBySide(sideBySide);
        KeepingSink sink(MediaType{MajorType::Video, kSubtypeRgb24, FormatType::VideoInfo});
        ASSERT_EQ(runChain(source, {&decoder}, sink).toStdString(), std::string());
        ASSERT_EQ(sink.samples.size(), size_t{kFrames - 1});
        for (size_t i = 0; i < sink.samples.size(); ++i) {
            const Rgb24Picture picture(720, 576, sink.samples[i]);
            // In both modes a picture's time comes from its own frame, so the refused frame leaves
            // a gap at 3 instead of shifting the times of later pictures.
            const int64_t frame = frameNumberOf(picture);
            EXPECT_NE(frame, kRefused);
            EXPECT_EQ(sink.mediaTimes[i], (MediaTimeRange{frame, frame + 1})) << "picture " << i;
        }
    }
}

TEST(DvDecoder, TakesTheSystemFromTheInputFormat)
{
    DvInfo pal;
    pal.vauxSrc = 0xFF'3F'FF'FF;  // PC3 with the 50/60 bit set
    DvInfo ntsc;
    ntsc.vauxSrc = 0xFF'1F'FF'FF;
    // With this header information the expected answer follows the sample size, which is set to
    // the size of a 525-line frame.
    MediaType bySize = makeInterleavedDvType(DvInfo{0, 0, 0, 0, 0xFFFFFFFF, 0, {}});
    bySize.sampleSize = static_cast<uint32_t>(kDv525.frameSize);
    const struct {
        MediaType type;
        bool is525;
    } cases[] = {
        {dvVideoType(false), false},           {dvVideoType(true), true},
        {makeInterleavedDvType(pal), false},   {makeInterleavedDvType(ntsc), true},
        {bySize, true},                        {makeInterleavedDvType(DvInfo{}), false},
    };
    // A DvInfo left at its defaults is expected to read as 625 lines.
    for (const auto &c : cases)
        EXPECT_EQ(DvDecoder::isSystem525(c.type), c.is525);
}

TEST(VideoDecoder, KnowsTheCodecsByTheirCodeInEitherCase)
{
    const struct {
        const char *code;
        std::optional<int> codec;
    } cases[] = {
        {"XVID", AV_CODEC_ID_MPEG4}, {"xvid", AV_CODEC_ID_MPEG4},  {"dvsd", AV_CODEC_ID_DVVIDEO},
        {"MJPG", AV_CODEC_ID_MJPEG}, {"H264", AV_CODEC_ID_H264},   {"abcd", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(videoCodecForFourCC(makeFourCC(c.code)), c.codec) << c.code;
    // The RGB24 subtype names no compressed codec, so it maps to nothing.
    EXPECT_EQ(videoCodecForFourCC(kSubtypeRgb24), std::nullopt);
}

// MPEG-4 with B-frames: the decoder holds pictures back and gives the rest at the end.
TEST(VideoDecoder, DecodesAsFfmpegDoesWithPicturesHeldBack)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mpeg4.avi"));
    constexpr int kFrames = 12;
    // Two B-frames make the decoder hold pictures back; all 12 are still expected to come out, in
    // display order and matching FFmpeg's.
    const auto made = testsupport::run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25",
                                                  "-frames:v", QString::number(kFrames), "-c:v", "mpeg4", "-bf", "2",
                                                  "-q:v", "3", "-vtag", "XVID", file});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    FourCC handler = 0;
    Bytes format;
    std::vector<Bytes> chunks = videoChunks(file, &handler, &format);
    ASSERT_EQ(chunks.size(), size_t{kFrames});
    const auto bitmap = parseBitmapInfoHeader(format);
    ASSERT_TRUE(bitmap);
    VideoInfoHeader header;
    // The PAL frame time is set so that times count in whole frames.
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader = *bitmap;
    MediaType type = makeVideoType(handler, header);
    // The bytes after the bitmap header are the codec's extra data, carried in the type's format
    // after the header.
    type.format.append(reinterpret_cast<const char *>(format.data()) + BitmapInfoHeader::kSize,
                       static_cast<qsizetype>(format.size() - BitmapInfoHeader::kSize));

    SampleListSource source(type, chunks);
    VideoDecoder decoder;
    KeepingSink sink;
    ASSERT_EQ(runChain(source, {&decoder}, sink), QString());
    const Bytes peer = peerDecoding(file);
    ASSERT_EQ(sink.samples.size(), size_t{kFrames});
    for (int n = 0; n < kFrames; ++n) {
        EXPECT_LT(meanDifference(Rgb24Picture(320, 240, sink.samples[n]), peer, static_cast<size_t>(n)), 3.0)
            << "frame " << n;
        // Pictures that were held back still get consecutive frame times.
        EXPECT_EQ(sink.mediaTimes[n], (MediaTimeRange{n, n + 1}));
    }
}

TEST(VideoDecoder, RefusesPicturesItCannotDecode)
{
    VideoDecoder decoder;
    SampleListSource rgb(makeRgb24VideoType(320, 240, kDv625.frameTime), {});
    FilterGraph graph;
    graph.addFilter(rgb);
    graph.addFilter(decoder);
    // Uncompressed RGB24 is refused as input.
    EXPECT_FALSE(graph.connectPins(rgb.outputPin(), decoder.inputPin()));
    VideoInfoHeader huge;
    huge.bmiHeader.width = 100000;
    huge.bmiHeader.height = 576;
    SampleListSource damaged(makeVideoType(makeFourCC("XVID"), huge), {});
    graph.addFilter(damaged);
    // A width of 100000 is refused when connecting, before any sample arrives.
    EXPECT_FALSE(graph.connectPins(damaged.outputPin(), decoder.inputPin()));
}
