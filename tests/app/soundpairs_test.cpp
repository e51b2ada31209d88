// Four-channel DV sound (two stereo pairs at 32 kHz, 12 bits, as camcorders record music
// dubbed beside the live sound) comes out whole from "Extract audio", from an AVI of
// either type (type 2's sound stream holds only the first pair; its frames hold both):
// one four-channel WAV whose first pair is what FFmpeg reads as the file's first sound
// stream and whose second pair is its second, as ffprobe and sox count its channels and length (on a
// generated tape whose pairs carry different tones). A second pair the camera marks as
// carrying no sound is left out (the real camera sample). Asked for two files, the pairs
// come out as two stereo WAVs, the second beside the first as NAME_pair2.wav, each dated
// as the one WAV is (its Broadcast Wave and INFO dates, as FFmpeg reads them); a file
// already there under the second's name is never replaced unasked, and a run stopped
// halfway keeps each pair's part apart from the files of an earlier run.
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

// A tag of the file as FFmpeg reads it (a WAV's 'bext' fields and INFO chunk).
QString formatTag(const QString &file, const QString &tag)
{
    return QString::fromUtf8(testsupport::run(QStringLiteral("ffprobe"),
                                              {"-v", "error", "-show_entries", "format_tags=" + tag, "-of",
                                               "default=nw=1:nk=1", file})
                                 .out)
        .trimmed();
}

// The sound of the video extracted as a WAV, in the video's folder.
QString extractSound(const QString &video, const QStringList &settings = {})
{
    QStringList arguments{"--batch"};
    for (const QString &setting : settings)
        arguments << QStringLiteral("--set") << setting;
    const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), arguments + QStringList{"/o=" + video, "/w"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QFileInfo source(video);
    const QString wav = source.dir().filePath(source.completeBaseName() + QStringLiteral(".wav"));
    EXPECT_TRUE(QFile::exists(wav));
    return wav;
}

// A tape of one recording whose frames carry two stereo pairs, each its own tone; a type
// 2 file's sound stream carries the first pair.
void makeFourChannelTape(const QString &path, const QString &system, int frames, const QString &type = QStringLiteral("1"))
{
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", type, "--system", system, "--audio", "32k12x4", "--out", path,
                                        "--recording", QStringLiteral("2021-06-05 14:30:00,00:00:00:00,%1").arg(frames)});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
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
    // FFmpeg reads both pairs of a type 1 file; a type 2 file's are its type 1 twin's.
    for (const char *system : {"pal", "ntsc"}) {
        const QString twin = dir.filePath(QStringLiteral("tape_%1.avi").arg(QLatin1String(system)));
        ASSERT_NO_FATAL_FAILURE(makeFourChannelTape(twin, QLatin1String(system), 30));
        for (const char *type : {"1", "2"}) {
            SCOPED_TRACE(testing::Message() << system << " type " << type);
            const QString tape = qstrcmp(type, "1") == 0
                                     ? twin
                                     : dir.filePath(QStringLiteral("tape_%1_type2.avi").arg(QLatin1String(system)));
            if (tape != twin)
                ASSERT_NO_FATAL_FAILURE(makeFourChannelTape(tape, QLatin1String(system), 30, QLatin1String(type)));
            const QString wav = extractSound(tape);
            expectFormat(wav, "4");
            // 30 frames of sound: 1.2 s in 625/50, 1.001 s in 525/60.
            EXPECT_NEAR(probe(QStringLiteral("stream=duration"), wav).toDouble(), qstrcmp(system, "pal") == 0 ? 1.2 : 1.001,
                        0.002);
            const auto [first, second] = pairsOfWav(wav);
            EXPECT_TRUE(first == ffmpegSound(twin, 0)) << "the first pair is FFmpeg's first stream";
            EXPECT_TRUE(second == ffmpegSound(twin, 1)) << "the second pair is FFmpeg's second stream";
            EXPECT_NE(first, second) << "the pairs carry different tones";
        }
    }
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(SoundPairs, AskedForTwoFilesEachPairComesOutAsADatedStereoWav)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("sox");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // FFmpeg reads both pairs of a type 1 file; a type 2 file's are its type 1 twin's.
    const struct {
        const char *system;
        const char *type;
        const char *name;
        double seconds;  // of 30 frames
    } cases[] = {{"pal", "1", "tape_pal.avi", 1.2},
                 {"ntsc", "1", "tape_ntsc.avi", 1.001},
                 {"pal", "2", "tape_pal_type2.avi", 1.2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString tape = dir.filePath(QLatin1String(c.name));
        const QString twin = dir.filePath(QStringLiteral("twin_%1.avi").arg(QLatin1String(c.system)));
        ASSERT_NO_FATAL_FAILURE(makeFourChannelTape(tape, QLatin1String(c.system), 30, QLatin1String(c.type)));
        ASSERT_NO_FATAL_FAILURE(makeFourChannelTape(twin, QLatin1String(c.system), 30));
        const QString first = extractSound(tape, {QStringLiteral("wav.sound_pairs=two_files")});
        const QString second = dir.filePath(QFileInfo(tape).completeBaseName() + QStringLiteral("_pair2.wav"));
        ASSERT_TRUE(QFile::exists(second));
        // FFmpeg gives the 'bext' description as the comment, its date and time as the date
        // and the creation time, and its time reference in samples from midnight.
        const struct {
            QString wav;
            const char *describedAs;
        } wavs[] = {{first, "Sound of the DV video"}, {second, "Second stereo pair of the DV video"}};
        for (const auto &[wav, describedAs] : wavs) {
            SCOPED_TRACE(qPrintable(wav));
            expectFormat(wav, "2");
            EXPECT_NEAR(probe(QStringLiteral("stream=duration"), wav).toDouble(), c.seconds, 0.002);
            EXPECT_TRUE(formatTag(wav, QStringLiteral("comment")).startsWith(QLatin1String(describedAs)));
            EXPECT_EQ(formatTag(wav, QStringLiteral("date")), QStringLiteral("2021-06-05"));
            EXPECT_EQ(formatTag(wav, QStringLiteral("creation_time")), QStringLiteral("14:30:00"));
            EXPECT_EQ(formatTag(wav, QStringLiteral("time_reference")), QString::number((14 * 3600 + 30 * 60) * 32000LL));
        }
        const QByteArray firstBytes = testsupport::readWholeFile(first);
        const QByteArray secondBytes = testsupport::readWholeFile(second);
        const std::vector<int16_t> firstPair = samplesOf(firstBytes.mid(firstBytes.indexOf("data") + 8));
        const std::vector<int16_t> secondPair = samplesOf(secondBytes.mid(secondBytes.indexOf("data") + 8));
        EXPECT_TRUE(firstPair == ffmpegSound(twin, 0)) << "the first pair is FFmpeg's first stream";
        EXPECT_TRUE(secondPair == ffmpegSound(twin, 1)) << "the second pair is FFmpeg's second stream";
        EXPECT_NE(firstPair, secondPair) << "the pairs carry different tones";
    }
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(SoundPairs, ASecondPairFileAlreadyThereIsNeverReplacedUnasked)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString tape = dir.filePath(QStringLiteral("tape.avi"));
    ASSERT_NO_FATAL_FAILURE(makeFourChannelTape(tape, QStringLiteral("pal"), 10));
    const QString second = dir.filePath(QStringLiteral("tape_pair2.wav"));
    ASSERT_TRUE(testsupport::writeWholeFile(second, "the user's own file"));
    const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                      {"--batch", "--set", "wav.sound_pairs=two_files", "/o=" + tape, "/w"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("tape_pair2.wav")) << run.err.constData();
    EXPECT_EQ(testsupport::readWholeFile(second), QByteArray("the user's own file"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tape.wav")))) << "no file of a run that failed";
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(SoundPairs, ASecondPairTheCameraMarksEmptyGivesNoSecondFile)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_SAMPLE(sample, QStringLiteral("sony_ntsc_32k12_4ch.dv"));
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString copy = dir.filePath(QStringLiteral("camera.dv"));
    ASSERT_TRUE(QFile::copy(sample, copy));
    const QString wav = extractSound(copy, {QStringLiteral("wav.sound_pairs=two_files")});
    expectFormat(wav, "2");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("camera_pair2.wav"))));
    qunsetenv("XDG_CONFIG_HOME");
}

// Stopped halfway, the run keeps what it wrote of each pair under a name that says it is
// incomplete, names both, and leaves the files of an earlier run as they were.
TEST(SoundPairs, AnInterruptedRunKeepsEachPairsPartBesideTheUsersFiles)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString tape = dir.filePath(QStringLiteral("long.avi"));
    ASSERT_NO_FATAL_FAILURE(makeFourChannelTape(tape, QStringLiteral("pal"), 3000));
    const QStringList earlier = {dir.filePath(QStringLiteral("long.wav")), dir.filePath(QStringLiteral("long_pair2.wav"))};
    for (const QString &file : earlier)
        ASSERT_TRUE(testsupport::writeWholeFile(file, "an earlier run's sound"));
    qputenv("MORVIK_TEST_INTERRUPT", "frames written");
    const auto batch = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                        {"--batch", "--yes", "--set", "wav.sound_pairs=two_files", "/o=" + tape, "/w"});
    qunsetenv("MORVIK_TEST_INTERRUPT");
    EXPECT_EQ(batch.exitCode, 130) << batch.err.constData();
    for (const QString &file : earlier)
        EXPECT_EQ(testsupport::readWholeFile(file), "an earlier run's sound") << qPrintable(file);
    for (const char *kept : {"long (incomplete).wav", "long_pair2 (incomplete).wav"}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(batch.err.contains(kept)) << batch.err.constData();
        const QString part = dir.filePath(QLatin1String(kept));
        EXPECT_EQ(probe(QStringLiteral("stream=channels"), part), QStringLiteral("2"));
        EXPECT_GT(probe(QStringLiteral("stream=duration"), part).toDouble(), 0);
    }
    QFile::remove(tape);
    qunsetenv("XDG_CONFIG_HOME");
}
