// Four-channel DV sound (two stereo pairs at 32 kHz, 12 bits, as camcorders record music
// dubbed beside the live sound) comes out whole from "Extract audio": one four-channel
// WAV whose first pair is what FFmpeg reads as the file's first sound stream and whose
// second pair is its second, as ffprobe and sox count its channels and length (on a
// generated tape whose pairs carry different tones). A second pair the camera marks as
// carrying no sound is left out (the real camera sample).
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using testsupport::ourProgram;

namespace {

std::vector<int16_t> samplesOf(const QByteArray &bytes)
{
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size()) / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

// One of FFmpeg's sound streams of the file as interleaved 16-bit samples.
std::vector<int16_t> ffmpegSound(const QString &file, int stream)
{
    const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map",
                                                                     QStringLiteral("0:a:%1").arg(stream), "-f", "s16le",
                                                                     "-acodec", "pcm_s16le", "-"});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err.constData();
    return samplesOf(decoded.out);
}

// The WAV's sample data, four channels interleaved, split into its two pairs.
std::pair<std::vector<int16_t>, std::vector<int16_t>> pairsOfWav(const QString &wav)
{
    const QByteArray bytes = testsupport::readWholeFile(wav);
    const qsizetype data = bytes.indexOf("data");
    EXPECT_GE(data, 0);
    const std::vector<int16_t> all = samplesOf(bytes.mid(data + 8));
    std::vector<int16_t> first, second;
    for (size_t i = 0; i + 3 < all.size(); i += 4) {
        first.insert(first.end(), {all[i], all[i + 1]});
        second.insert(second.end(), {all[i + 2], all[i + 3]});
    }
    return {first, second};
}

QString probe(const QString &entry, const QString &file)
{
    return QString::fromUtf8(testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a:0",
                                                                          "-show_entries", entry, "-of", "csv=p=0", file})
                                 .out)
        .trimmed();
}

// The sound of the video extracted as a WAV, in the video's folder.
QString extractSound(const QString &video)
{
    const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/w"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QFileInfo source(video);
    const QString wav = source.dir().filePath(source.completeBaseName() + QStringLiteral(".wav"));
    EXPECT_TRUE(QFile::exists(wav));
    return wav;
}

void expectFormat(const QString &wav, const char *channels)
{
    EXPECT_EQ(probe(QStringLiteral("stream=channels"), wav), QLatin1String(channels));
    EXPECT_EQ(probe(QStringLiteral("stream=sample_rate"), wav), QStringLiteral("32000"));
    const auto sox = testsupport::run(QStringLiteral("sox"), {"--i", "-c", wav});
    EXPECT_EQ(sox.out.trimmed(), QByteArray(channels)) << sox.err.constData();
}

}  // namespace

TEST(SoundPairs, TheCamerasSecondPairMarkedEmptyIsLeftOutAndTheFirstKeptWhole)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("sox");
    REQUIRE_SAMPLE(sample, QStringLiteral("sony_ntsc_32k12_4ch.dv"));
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // The camera records 12-bit sound, which has room for two pairs, and marks the second
    // pair's source packs "no sound": FFmpeg's second stream of it is silence.
    for (const char *name : {"sony_ntsc_32k12_4ch.dv", "sony_ntsc_type1.avi"}) {
        SCOPED_TRACE(name);
        const QString copy = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(testsupport::samplePath(QLatin1String(name)), copy));
        const std::vector<int16_t> ffmpegSecond = ffmpegSound(copy, 1);
        ASSERT_FALSE(ffmpegSecond.empty());
        EXPECT_TRUE(std::ranges::all_of(ffmpegSecond, [](int16_t value) { return value == 0; }));
        const QString wav = extractSound(copy);
        expectFormat(wav, "2");
        const QByteArray bytes = testsupport::readWholeFile(wav);
        EXPECT_TRUE(samplesOf(bytes.mid(bytes.indexOf("data") + 8)) == ffmpegSound(copy, 0))
            << "the first pair is FFmpeg's first stream, sample for sample";
    }
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(SoundPairs, BothPairsOfAFourChannelTapeComeOutInOneWav)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("sox");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    for (const char *system : {"pal", "ntsc"}) {
        SCOPED_TRACE(system);
        const QString tape = dir.filePath(QStringLiteral("tape_%1.avi").arg(QLatin1String(system)));
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                           {"--type", "1", "--system", system, "--audio", "32k12x4", "--out", tape,
                                            "--recording", "2021-06-05 14:30:00,00:00:00:00,30"});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        const QString wav = extractSound(tape);
        expectFormat(wav, "4");
        // 30 frames of sound: 1.2 s in 625/50, 1.001 s in 525/60.
        EXPECT_NEAR(probe(QStringLiteral("stream=duration"), wav).toDouble(), qstrcmp(system, "pal") == 0 ? 1.2 : 1.001,
                    0.002);
        const auto [first, second] = pairsOfWav(wav);
        EXPECT_TRUE(first == ffmpegSound(tape, 0)) << "the first pair is FFmpeg's first stream";
        EXPECT_TRUE(second == ffmpegSound(tape, 1)) << "the second pair is FFmpeg's second stream";
        EXPECT_NE(first, second) << "the pairs carry different tones";
    }
    qunsetenv("XDG_CONFIG_HOME");
}
