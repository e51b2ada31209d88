/*
 * Tests that the AVI format blocks are built at their fixed sizes and byte offsets and parse back
 * to equal values. These are the 88-byte video info header with its 40-byte bitmap header at
 * offset 48, the 18-byte wave format and the 32-byte DvInfo block. Input that is too short makes
 * each parser return nothing. A WAV file written by FFmpeg checks the wave parser against a real
 * fmt chunk.
 */
#include "formats/avi/formatblocks.h"

#include "formats/dv/dvprofile.h"

#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Views the array's bytes without copying, so the span is valid only while the array lives
// unchanged.
ByteSpan span(const QByteArray &bytes)
{
    return {reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

}  // namespace

TEST(FormatBlocks, VideoInfoHeaderLaysOutItsFields)
{
    VideoInfoHeader header;
    header.source = {0, 0, 720, 576};
    header.target = {1, 2, 3, 4};
    header.bitRate = 28800000;
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = 576;
    header.bmiHeader.bitCount = 24;
    header.bmiHeader.compression = avi::kDvsd;
    header.bmiHeader.sizeImage = 144000;

    const QByteArray block = buildVideoInfoHeader(header);
    // Two 16-byte rectangles, two 32-bit rates and a 64-bit frame time take 48 bytes, and the
    // 40-byte bitmap header follows for 88.
    ASSERT_EQ(block.size(), 88);
    const uint8_t *p = span(block).data();
    EXPECT_EQ(readLE32(p + 8), 720u);                     // rcSource.right
    EXPECT_EQ(readLE32(p + 16 + 12), 4u);                 // rcTarget.bottom
    EXPECT_EQ(readLE32(p + 32), 28800000u);               // dwBitRate
    EXPECT_EQ(readLE64(p + 40), uint64_t(kDv625.frameTime)); // AvgTimePerFrame
    EXPECT_EQ(readLE32(p + 48), 40u);                     // biSize
    EXPECT_EQ(readLE32(p + 48 + 16), avi::kDvsd);       // biCompression
    EXPECT_EQ(readLE32(p + 48 + 20), 144000u);            // biSizeImage

    EXPECT_EQ(parseVideoInfoHeader(span(block)), header);
    // One byte short of 88 is refused, while the bitmap header parses on its own from offset 48.
    EXPECT_FALSE(parseVideoInfoHeader(span(block).first(87)));
    EXPECT_EQ(parseBitmapInfoHeader(span(block).subspan(48)), header.bmiHeader);
}

TEST(FormatBlocks, WaveAndDvBlocksRoundTrip)
{
    // PCM tag 1, stereo at 32 kHz: 4-byte blocks at 32,000 a second give 128,000 bytes a second,
    // with no extra bytes.
    const WaveFormatEx wave{1, 2, 32000, 128000, 4, 16, 0};
    const QByteArray waveBlock = buildWaveFormatEx(wave);
    // 16 bytes of fields plus the 2-byte extra size.
    ASSERT_EQ(waveBlock.size(), 18);
    EXPECT_EQ(parseWaveFormatEx(span(waveBlock)), wave);
    // The 16-byte PCM form reads with extraSize 0; anything shorter is refused.
    EXPECT_EQ(parseWaveFormatEx(span(waveBlock).first(16)), wave);
    EXPECT_FALSE(parseWaveFormatEx(span(waveBlock).first(15)));
    // The AVI headers read the same bytes as the same format.
    EXPECT_EQ(avi::readWaveFormat(span(waveBlock)), wave);

    DvInfo info;
    info.aauxSrc = 0xD0C0C0C0;
    info.vauxCtl = 0xFFFF3F31;
    info.reserved = {7, 8};
    const QByteArray dvBlock = buildDvInfo(info);
    ASSERT_EQ(dvBlock.size(), 32);
    // vauxCtl is the sixth 32-bit word, at byte 20.
    EXPECT_EQ(readLE32(span(dvBlock).data() + 20), 0xFFFF3F31u);
    EXPECT_EQ(parseDvInfo(span(dvBlock)), info);
    EXPECT_FALSE(parseDvInfo(span(dvBlock).first(31)));
}

// The "fmt " chunk of a WAV file that FFmpeg writes is a wave format block.
TEST(FormatBlocks, ReadsTheWaveFormatFFmpegWrites)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    const auto result = testsupport::run(QStringLiteral("ffmpeg"),
                                         {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=1000:duration=0.1",
                                          "-ac", "2", "-ar", "48000", "-c:a", "pcm_s16le", "-y", path});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QByteArray file = testsupport::readWholeFile(path);
    // Finds the first "fmt " in the file and takes the chunk body after its 8-byte header, after
    // checking that the declared size fits inside the file.
    const qsizetype fmt = file.indexOf("fmt ");
    ASSERT_GE(fmt, 0);
    const uint32_t size = readLE32(span(file).data() + fmt + 4);
    ASSERT_LE(fmt + 8 + qsizetype(size), file.size());
    const auto wave = parseWaveFormatEx(span(file).subspan(fmt + 8, size));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->formatTag, 1);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->samplesPerSec, 48000u);
    // 48,000 samples a second in 4-byte stereo 16-bit blocks give 192,000 bytes a second.
    EXPECT_EQ(wave->avgBytesPerSec, 192000u);
    EXPECT_EQ(wave->blockAlign, 4);
    EXPECT_EQ(wave->bitsPerSample, 16);
}
