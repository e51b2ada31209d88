/*
 * Checks a SoundConverter placed between a PCM list source and a recording renderer. Rate changes
 * must give exactly the expected number of samples, with times that have no gaps. A same-rate
 * change to 8-bit mono must follow the mixed input. Calling setFormat on a connected output must
 * reconnect the pin downstream, and formats it cannot handle are refused. Its output is also
 * written through the WAV writer and checked with ffprobe. Each test sets the format and connects
 * the pins before running the graph to completion.
 */
#include "media/writersources.h"

#include "media/dvfilters/wavwriterfilter.h"
#include "media/stock/filewriter.h"
#include "media/graph/rendererfilter.h"
#include "media/codecs/soundconverter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps the times and bytes of every sample it is given.
class Recorder final : public RendererFilter {
public:
    Recorder() : RendererFilter(QStringLiteral("Recorder")) {}

    // Each sample's time range, in arrival order; a sample without a time adds nothing here, so
    // there can be fewer times than samples.
    std::vector<MediaTimeRange> times;
    Buffer bytes;

protected:
    // Only audio types are accepted, so the converter's output must stay audio to connect.
    bool checkInputType(const MediaType &type) const override { return type.majorType == MajorType::Audio; }
    StreamResult render(const MediaSample &sample) override
    {
        if (sample.time())
            times.push_back(*sample.time());
        bytes.insert(bytes.end(), sample.data().begin(), sample.data().end());
        return StreamResult::ok();
    }
};

// Builds a PCM format (tag 1) with average bytes per second and block align left at zero; the
// connected output carries them filled in, as the check for 8-bit mono at 48 kHz expects 48000 and
// 1.
WaveFormatEx pcm(int rate, int channels, int bits)
{
    return {1, static_cast<uint16_t>(channels), static_cast<uint32_t>(rate), 0, 0, static_cast<uint16_t>(bits), 0};
}

struct ConverterGraph {
    // Feeds `samples` sample frames of PCM at inRate, in list items of `chunk` frames; the pins
    // stay unconnected so a test can set the format first.
    ConverterGraph(int inRate, int64_t samples, int64_t chunk, int inChannels = 2)
        : source(pcmType(inRate, inChannels), pcmList(inRate, samples, chunk, inChannels))
    {
        graph.addFilter(source);
        graph.addFilter(converter, QStringLiteral("acm1"));
        graph.addFilter(recorder);
    }
    bool connectPins() { return graph.connectPins(source.outputPin(), converter.inputPin()) && graph.connectPins(converter.outputPin(), recorder.inputPin()); }

    FilterGraph graph;
    ListSource source;
    SoundConverter converter;
    Recorder recorder;
};

struct RateCase {
    int inRate;
    int outRate;
    int64_t inSamples;
    int64_t outSamples;
};

class SoundConverterRates : public testing::TestWithParam<RateCase> {};

TEST_P(SoundConverterRates, GivesTheSamplesOfTheDurationWithContinuousTimes)
{
    const RateCase c = GetParam();
    ConverterGraph g(c.inRate, c.inSamples, 1920);
    ASSERT_TRUE(g.converter.setFormat(pcm(c.outRate, 2, 16)));
    ASSERT_TRUE(g.connectPins());
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    // An output frame takes four bytes at 16-bit stereo. For 44100 to 48000 Hz, one second in must
    // give 48000 frames, with none lost or added at chunk edges.
    EXPECT_EQ(static_cast<int64_t>(g.recorder.bytes.size()) / 4, c.outSamples);
    ASSERT_FALSE(g.recorder.times.empty());
    EXPECT_EQ(g.recorder.times.front().start, 0);
    // Each sample must start where the one before stopped, so rounding never opens a gap or an
    // overlap.
    for (size_t i = 1; i < g.recorder.times.size(); ++i)
        ASSERT_EQ(g.recorder.times[i].start, g.recorder.times[i - 1].stop) << "sample " << i;
    // The last stop is the output duration: 96000 frames at 32000 Hz give three seconds of
    // kUnitsPerSecond.
    EXPECT_EQ(g.recorder.times.back().stop, c.outSamples * kUnitsPerSecond / c.outRate);
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundConverterRates,
                         testing::Values(RateCase{48000, 32000, 48000 * 3, 32000 * 3},
                                         RateCase{32000, 48000, 32000 * 3, 48000 * 3},
                                         RateCase{44100, 48000, 44100, 48000},
                                         RateCase{48000, 48000, 10000, 10000}));

TEST(SoundConverter, ChangesSampleSizeAndChannels)
{
    // Same rate: 16-bit stereo to 8-bit mono is a plain mapping FFmpeg's resampler makes exactly.
    ConverterGraph g(48000, 4800, 1000);
    ASSERT_TRUE(g.converter.setFormat(pcm(48000, 1, 8)));
    ASSERT_TRUE(g.connectPins());
    const auto out = parseWaveFormatEx(g.converter.outputPin().connectionMediaType().formatBytes());
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, (WaveFormatEx{1, 1, 48000, 48000, 1, 8, 0}));
    const auto completion = runToCompletion(g.graph);
    ASSERT_TRUE(completion);
    // 4800 mono 8-bit frames take one byte each.
    ASSERT_EQ(g.recorder.bytes.size(), 4800u);
    int far = 0;
    for (int64_t s = 0; s < 4800; ++s) {
        const int mixed = (tone(s, 0) + tone(s, 1)) / 2;
        // 8-bit PCM is unsigned around 128; shifting it to signed and multiplying by 256 compares
        // it at 16-bit scale, and 512 allows two 8-bit steps of error.
        far += std::abs((static_cast<int>(g.recorder.bytes[static_cast<size_t>(s)]) - 128) * 256 - mixed) > 512;
    }
    EXPECT_EQ(far, 0);
}

TEST(SoundConverter, ANewFormatOnAConnectedOutputReconnectsIt)
{
    // With no samples, only connecting and reconnecting are checked; the graph never runs.
    ConverterGraph g(48000, 0, 1000);
    ASSERT_TRUE(g.connectPins());
    // Before setFormat, the output keeps the input's 48000 Hz.
    EXPECT_EQ(parseWaveFormatEx(g.converter.outputPin().connectionMediaType().formatBytes())->samplesPerSec, 48000u);
    ASSERT_TRUE(g.converter.setFormat(pcm(32000, 2, 16)));
    ASSERT_TRUE(g.recorder.inputPin().isConnected());
    EXPECT_EQ(parseWaveFormatEx(g.recorder.inputPin().connectionMediaType().formatBytes())->samplesPerSec, 32000u);
    // Formats a DV or WAV file cannot take are refused and change nothing.
    EXPECT_FALSE(g.converter.setFormat(pcm(32000, 6, 16)));
    EXPECT_FALSE(g.converter.setFormat(pcm(32000, 2, 24)));
    // The refused calls left the 32000 Hz format in place.
    EXPECT_EQ(g.converter.format()->samplesPerSec, 32000u);
}

// The extraction path: the converter before the WAV writer, judged by FFmpeg.
TEST(SoundConverter, FeedsTheWavWriter)
{
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("converted.wav"));
    FilterGraph graph;
    ListSource source(pcmType(32000, 2), pcmList(32000, 32000 * 2, 1280));
    SoundConverter converter;
    WavWriterFilter wave;
    FileWriter writer;
    writer.setFileName(path);
    writer.setMode(true);
    for (Filter *f : std::initializer_list<Filter *>{&source, &converter, &wave, &writer})
        graph.addFilter(*f);
    ASSERT_TRUE(converter.setFormat(pcm(48000, 2, 16)));
    ASSERT_TRUE(graph.connectPins(source.outputPin(), converter.inputPin()) && graph.connectPins(converter.outputPin(), wave.inputPin())
                && graph.connectPins(wave.outputPin(), writer.inputPin()));
    const auto completion = runToCompletion(graph);
    ASSERT_TRUE(completion);
    ASSERT_EQ(completion->result, GraphCompletion::Result::Complete) << completion->message.toStdString();
    const auto probe = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                                                    "stream=sample_rate,channels,duration_ts", "-of",
                                                                    "default=nw=1:nk=1", path});
    // Two seconds of 32 kHz input come out at 48000 Hz stereo, so the stream holds 2 × 48000 =
    // 96000 sample frames.
    EXPECT_EQ(QString::fromUtf8(probe.out).simplified(), QStringLiteral("48000 2 96000"));
}

}  // namespace
