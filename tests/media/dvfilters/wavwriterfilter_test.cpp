#include "media/writersources.h"

#include "media/dvfilters/wavwriterfilter.h"
#include "media/stock/filewriter.h"
#include "media/graph/mediatype.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The header fields a reader checks, in file order.
struct HeaderCase {
    int formatBytes;
    uint32_t dataSize;
    int headerSize;
    uint32_t riffSize;
    int dataTagAt;
};

class WaveHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(WaveHeader, SizesFollowTheFormatBlock)
{
    const HeaderCase c = GetParam();
    const QByteArray format = buildWaveFormatEx({1, 2, 48000, 192000, 4, 16, 0}).left(c.formatBytes);
    const QByteArray header = WavWriterFilter::buildHeader(format, c.dataSize);
    ASSERT_EQ(header.size(), c.headerSize);
    const auto *p = reinterpret_cast<const uint8_t *>(header.constData());
    EXPECT_EQ(header.left(4), "RIFF");
    EXPECT_EQ(readLE32(p + 4), c.riffSize);
    EXPECT_EQ(header.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLE32(p + 16), static_cast<uint32_t>(c.formatBytes));
    EXPECT_EQ(header.mid(20, c.formatBytes), format);
    EXPECT_EQ(header.mid(c.dataTagAt, 4), "data");
    EXPECT_EQ(readLE32(p + c.dataTagAt + 4), c.dataSize);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaveHeader,
                         testing::Values(HeaderCase{18, 1920000, 46, 1920038, 38},  // 10 s of 48 kHz stereo
                                         HeaderCase{16, 1000, 44, 1036, 36},
                                         HeaderCase{18, 0, 46, 38, 38}));

// source → WAV writer → file writer.
struct WavGraph {
    WavGraph(const QString &path, std::vector<TimedBuffer> chunks, MediaType type = pcmType(48000, 2))
        : source(std::move(type), std::move(chunks))
    {
        writer.setFileName(path);
        writer.setMode(true);
        graph.addFilter(source, QStringLiteral("source"));
        graph.addFilter(wave, QString::fromLatin1(WavWriterFilter::kGraphName));
        graph.addFilter(writer, QStringLiteral("destination"));
        connected = graph.connectPins(source.outputPin(), wave.inputPin()) && graph.connectPins(wave.outputPin(), writer.inputPin());
    }

    FilterGraph graph;
    ListSource source;
    WavWriterFilter wave;
    FileWriter writer;
    bool connected = false;
};

// What FFmpeg makes of the file: "rate channels samples", the samples counted by
// decoding the whole file.
std::string probeWave(const QString &path)
{
    const auto probe = testsupport::run(
        QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                    QStringLiteral("stream=sample_rate,channels"), QStringLiteral("-of"),
                                    QStringLiteral("default=nw=1:nk=1"), path});
    const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"),
                                                                     QStringLiteral("-i"), path, QStringLiteral("-f"),
                                                                     QStringLiteral("s16le"), QStringLiteral("-")});
    if (probe.exitCode != 0 || decoded.exitCode != 0)
        return "ffprobe/ffmpeg failed: " + probe.err.toStdString() + decoded.err.toStdString();
    const QStringList fields = QString::fromUtf8(probe.out).simplified().split(QLatin1Char(' '));
    const int channels = fields.size() == 2 ? fields[1].toInt() : 0;
    const qsizetype samples = channels > 0 ? decoded.out.size() / 2 / channels : -1;
    return QStringLiteral("%1 %2").arg(fields.join(QLatin1Char(' '))).arg(samples).toStdString();
}

TEST(WaveDest, WritesAWavFileThatFfprobeReads)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("sound.wav"));
    WavGraph g(path, pcmList(48000, 48000, 1920));
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    EXPECT_EQ(g.wave.dataSize(), 48000u * 4);
    EXPECT_EQ(probeWave(path), "48000 2 48000");
    const QByteArray bytes = testsupport::readWholeFile(path);
    ASSERT_EQ(bytes.size(), 46 + 48000 * 4);
    const Buffer expected = tonePcm(0, 48000);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t *>(bytes.constData()) + 46));
}

TEST(WaveDest, AStopInTheMiddleLeavesAValidFile)
{
    REQUIRE_TOOL("ffprobe");
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    for (const int chunks : {0, 7}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("stopped%1.wav").arg(chunks));
        WavGraph g(path, pcmList(32000, 32000 * 10, 1280, 1), pcmType(32000, 1));
        ASSERT_TRUE(g.connected);
        g.source.holdAfter(chunks);
        const auto completion = runAndStopAt(g.graph, g.source, chunks);
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->result, GraphCompletion::Result::StoppedEarly);
        EXPECT_EQ(probeWave(path), QStringLiteral("32000 1 %1").arg(chunks * 1280).toStdString()) << chunks;
        EXPECT_EQ(QFile(path).size(), 46 + chunks * 1280 * 2);
    }
}

TEST(WaveDest, AFailedWriteIsReportedAndNotCounted)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("missing folder/sound.wav"));
    WavGraph g(path, pcmList(48000, 48000, 1920));
    ASSERT_TRUE(g.connected);
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, GraphCompletion::Result::Error);
    EXPECT_FALSE(completion->message.isEmpty());
    EXPECT_EQ(g.wave.dataSize(), 0u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(WaveDest, TakesOnlyWaveFormats)
{
    FilterGraph graph;
    ListSource video(dvVideoType(), {});
    ListSource sound(pcmType(44100, 2), {});
    WavWriterFilter wave;
    graph.addFilter(video);
    graph.addFilter(sound);
    graph.addFilter(wave);
    EXPECT_FALSE(graph.connectPins(video.outputPin(), wave.inputPin()));
    EXPECT_TRUE(graph.connectPins(sound.outputPin(), wave.inputPin()));
    EXPECT_EQ(wave.outputPin().name(), QStringLiteral("Out"));
    EXPECT_EQ(wave.inputPin().name(), QStringLiteral("In"));
}

}  // namespace
