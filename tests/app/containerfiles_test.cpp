// QuickTime and Matroska files that FFmpeg and GStreamer wrote from the frames of our
// generator's AVIs (PAL and NTSC, 4:3 and 16:9, 48 kHz and 32 kHz 12-bit): `--frames`,
// scenes by datecode and their exports find in each what they find in the AVI; Rewrap
// gives back the frames byte for byte, with sound as long as the picture, as FFmpeg and
// MediaInfo read them; their scenes keep their container; the AVI-only commands say why
// they pass over them; damaged files are refused or read as far as they go, naming the file.
#include "support/containerfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

using testsupport::ContainerWriter;
using testsupport::ourProgram;

namespace {

testsupport::ProcessResult morvik(const QStringList &args) { return testsupport::run(ourProgram(QStringLiteral("morvik")), args); }

struct Source {
    const char *name;
    QStringList plan;
    double frameRate;
};

// Two recordings with a stretch without date between them, so that a reader that lost a
// frame or the recording starts shows it.
const Source kSources[] = {
    {"PAL type 2, 48 kHz", {"--type", "2", "--system", "pal", "--recording", "2020-05-01 10:00:00,00:00:00:00,30", "--gap", "4",
                            "--recording", "2020-05-01 11:30:00,00:00:01:09,40"}, 25},
    {"NTSC type 1, 16:9, 32 kHz", {"--type", "1", "--system", "ntsc", "--aspect", "16:9", "--audio", "32k12",
                                   "--recording", "2019-01-02 08:00:00,00:10:00;00,30", "--recording",
                                   "2019-01-03 09:00:00,00:10:00;25,35"}, 30000.0 / 1001},
};

void requireTools()
{
    for (const char *tool : {"ffmpeg", "ffprobe", "gst-launch-1.0"})
        if (!testsupport::haveTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is not installed: the containers are written by it";
}

struct Copies {
    QString avi;
    std::vector<std::pair<ContainerWriter, QString>> files;
};

Copies makeCopies(const QTemporaryDir &dir, const Source &source)
{
    Copies copies;
    copies.avi = dir.filePath(QStringLiteral("tape.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", copies.avi} + source.plan);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    int n = 0;
    for (const ContainerWriter writer : testsupport::kContainerWriters) {
        const QString path = dir.filePath(QStringLiteral("copy%1").arg(++n) + testsupport::containerWriterExtension(writer));
        if (testsupport::writeContainer(writer, copies.avi, path))
            copies.files.emplace_back(writer, path);
        // Every file has the same modification time, which the clock check reads.
        QFile(path).setFileTime(QFileInfo(copies.avi).lastModified(), QFileDevice::FileModificationTime);
    }
    return copies;
}

// The DV frames of a file as FFmpeg extracts them, byte for byte.
QByteArray framesByFfmpeg(const QString &video, const QString &out)
{
    const auto extracted = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", video, "-map", "0:v", "-c",
                                                                       "copy", "-f", "rawvideo", out});
    EXPECT_EQ(extracted.exitCode, 0) << extracted.err.constData();
    return testsupport::readWholeFile(out);
}

// How long FFmpeg's decoding of the first sound stream lasts, in seconds (ffprobe gives no
// duration for the sound of an AVI): the samples, brought to 48 kHz stereo, counted.
double soundSeconds(const QString &video)
{
    const auto decoded = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", video, "-map", "0:a:0", "-ac", "2", "-ar",
                                                                     "48000", "-f", "s16le", "-"});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err.constData();
    constexpr double kBytesPerSecond = 48000 * 4;
    return static_cast<double>(decoded.out.size()) / kBytesPerSecond;
}

}  // namespace

TEST(ContainerFiles, FramesGiveTheDatesTimecodesAndRecordingStartsOfTheAvi)
{
    requireTools();
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        const Copies copies = makeCopies(dir, source);
        const auto expected = morvik({"--frames", "--json", copies.avi});
        ASSERT_EQ(expected.exitCode, 0) << expected.err.constData();
        ASSERT_EQ(copies.files.size(), std::size(testsupport::kContainerWriters));
        for (const auto &[writer, path] : copies.files) {
            SCOPED_TRACE(std::string(source.name) + ", " + testsupport::containerWriterName(writer));
            const auto frames = morvik({"--frames", "--json", path});
            EXPECT_EQ(frames.exitCode, 0) << frames.err.constData();
            EXPECT_EQ(frames.out, expected.out);

            const QJsonObject info = QJsonDocument::fromJson(morvik({"--info", "--json", path}).out).object();
            EXPECT_EQ(info.value("container").toString(), path.endsWith(".mkv") ? QStringLiteral("Matroska") : QStringLiteral("QuickTime"));
            const auto line = morvik({"--info", path});
            EXPECT_TRUE(line.out.contains(path.endsWith(".mkv") ? "dvsd (Matroska)" : "dvsd (QuickTime)")) << line.out.constData();
        }
    }
}

// Scenes by datecode, their text export and the subtitles of each file are the AVI's.
TEST(ContainerFiles, ScenesByDatecodeAndTheirExportsAreTheAvis)
{
    requireTools();
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        const Copies copies = makeCopies(dir, source);
        const auto outputsOf = [](const QString &video) {
            const auto run = morvik({"--batch", "/o=" + video, "/cd", "/x", "/sr"});
            EXPECT_EQ(run.exitCode, 0) << run.err.constData();
            const QString base = video.left(video.lastIndexOf(u'.'));
            const QStringList text = QString::fromUtf8(testsupport::readWholeFile(base + "_scn.txt")).split(QStringLiteral("\r\n"));
            return std::tuple(text.filter(QRegularExpression(QStringLiteral("^ *\\d+, "))),
                              testsupport::readWholeFile(base + ".srt"));
        };
        const auto [expectedScenes, expectedSubtitles] = outputsOf(copies.avi);
        EXPECT_GE(expectedScenes.size(), 2) << expectedScenes.join(u'\n').toStdString();
        for (const auto &[writer, path] : copies.files) {
            SCOPED_TRACE(std::string(source.name) + ", " + testsupport::containerWriterName(writer));
            const auto [scenes, subtitles] = outputsOf(path);
            EXPECT_EQ(scenes, expectedScenes);
            EXPECT_EQ(subtitles, expectedSubtitles);
        }
        qunsetenv("XDG_CONFIG_HOME");
    }
}

// Rewrap into AVI (type 2, and type 1 when the run says so) and into raw DV: the frames
// FFmpeg extracts from the new file are the source's, and the sound lasts as long as the
// picture, as FFmpeg and MediaInfo read it, even where the source's sound track is short
// or missing.
TEST(ContainerFiles, RewrapKeepsTheFramesByteForByteAndTheSoundWhole)
{
    requireTools();
    const bool haveMediaInfo = testsupport::haveTool(QStringLiteral("mediainfo"));
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        const Copies copies = makeCopies(dir, source);
        const QByteArray frames = framesByFfmpeg(copies.avi, dir.filePath(QStringLiteral("source.raw")));
        ASSERT_FALSE(frames.isEmpty());
        const int frameCount = static_cast<int>(frames.size() / (source.frameRate < 26 ? 144'000 : 120'000));
        const double seconds = frameCount / source.frameRate;
        for (const auto &[writer, path] : copies.files) {
            const QString base = path.left(path.lastIndexOf(u'.'));
            for (const char *aviType : {"type2", "type1"}) {
                SCOPED_TRACE(std::string(source.name) + ", " + testsupport::containerWriterName(writer) + ", AVI " + aviType);
                QFile::remove(base + ".avi");
                const auto run = morvik({"--batch", "--set", QStringLiteral("rewrap.avi_type=") + aviType, "/o=" + path, "/rewrap"});
                ASSERT_EQ(run.exitCode, 0) << run.err.constData();
                EXPECT_EQ(framesByFfmpeg(base + ".avi", base + "-avi.raw"), frames);
                EXPECT_NEAR(soundSeconds(base + ".avi"), seconds, 1.0 / source.frameRate);
                if (haveMediaInfo) {
                    // One line a sound stream: 32 kHz DV may carry a second pair of channels.
                    const auto info = testsupport::run(QStringLiteral("mediainfo"), {"--Inform=Audio;%Duration%\\n", base + ".avi"});
                    EXPECT_NEAR(info.out.split('\n').front().toDouble() / 1000, seconds, 1.0 / source.frameRate) << info.out.constData();
                }
                const QJsonObject facts = QJsonDocument::fromJson(morvik({"--info", "--json", base + ".avi"}).out).object();
                EXPECT_EQ(facts.value("dv_type").toInt(), aviType == std::string("type2") ? 2 : 1);
            }
            SCOPED_TRACE(std::string(source.name) + ", " + testsupport::containerWriterName(writer) + ", raw DV");
            const auto run = morvik({"--batch", "/o=" + path, "/rewrap=dv"});
            ASSERT_EQ(run.exitCode, 0) << run.err.constData();
            EXPECT_EQ(testsupport::readWholeFile(base + ".dv"), frames);
        }
        // A QuickTime file of the frames alone: the AVI's sound comes from inside the frames.
        SCOPED_TRACE(std::string(source.name) + ", a .mov without a sound track");
        const QString silent = dir.filePath(QStringLiteral("silent.mov"));
        ASSERT_EQ(testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", copies.avi, "-map", "0:v", "-c", "copy", silent}).exitCode, 0);
        const auto run = morvik({"--batch", "/o=" + silent, "/rewrap"});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QString rewrapped = dir.filePath(QStringLiteral("silent.avi"));
        EXPECT_EQ(framesByFfmpeg(rewrapped, dir.filePath(QStringLiteral("silent.raw"))), frames);
        EXPECT_NEAR(soundSeconds(rewrapped), seconds, 1.0 / source.frameRate);
        qunsetenv("XDG_CONFIG_HOME");
    }
}

// "Split in scenes" of a QuickTime or Matroska file writes scenes in its container, as
// FFmpeg reads them: each holds the frames of the AVI's scene byte for byte, its picture's
// shape, and sound as long as its picture where the source had sound for it.
TEST(ContainerFiles, SplitInScenesKeepsTheContainerAndTheFrames)
{
    requireTools();
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        const Copies copies = makeCopies(dir, source);
        const auto split = [](const QString &video) {
            const auto run = morvik({"--batch", "/o=" + video, "/cd", "/c"});
            EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        };
        split(copies.avi);
        const QString aviBase = copies.avi.left(copies.avi.lastIndexOf(u'.'));
        std::vector<QByteArray> expected;
        for (int scene = 1; QFileInfo::exists(aviBase + QStringLiteral("_scene_%1.avi").arg(scene)); ++scene)
            expected.push_back(framesByFfmpeg(aviBase + QStringLiteral("_scene_%1.avi").arg(scene), dir.filePath(QStringLiteral("avi.raw"))));
        ASSERT_GE(expected.size(), 2U);
        const int frameSize = source.frameRate < 26 ? 144'000 : 120'000;
        const QString aspect = source.plan.contains(QStringLiteral("16:9")) ? QStringLiteral("16:9") : QStringLiteral("4:3");
        for (const auto &[writer, path] : copies.files) {
            SCOPED_TRACE(std::string(source.name) + ", " + testsupport::containerWriterName(writer));
            split(path);
            const QString extension = testsupport::containerWriterExtension(writer);
            const QString base = path.left(path.lastIndexOf(u'.'));
            EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("_scene_1.avi")));
            for (size_t i = 0; i < expected.size(); ++i) {
                const QString scene = base + QStringLiteral("_scene_%1").arg(i + 1) + extension;
                SCOPED_TRACE(scene.toStdString());
                EXPECT_EQ(framesByFfmpeg(scene, dir.filePath(QStringLiteral("scene.raw"))), expected[i]);
                const int frames = static_cast<int>(expected[i].size() / frameSize);
                const auto probed = testsupport::run(QStringLiteral("ffprobe"),
                                                     {"-v", "error", "-count_frames", "-select_streams", "v",
                                                      "-show_entries", "format=format_name:stream=codec_name,nb_read_frames,display_aspect_ratio",
                                                      "-of", "default=nw=1", scene});
                EXPECT_TRUE(probed.out.contains(extension == ".mkv" ? "format_name=matroska" : "format_name=mov"))
                    << probed.out.constData();
                EXPECT_TRUE(probed.out.contains("codec_name=dvvideo")) << probed.out.constData();
                EXPECT_TRUE(probed.out.contains("nb_read_frames=" + QByteArray::number(frames))) << probed.out.constData();
                EXPECT_TRUE(probed.out.contains("display_aspect_ratio=" + aspect.toUtf8())) << probed.out.constData();
                if (writer != ContainerWriter::FfmpegShortSound) {
                    EXPECT_NEAR(soundSeconds(scene), frames / source.frameRate, 1.0 / source.frameRate);
                }
            }
        }
        qunsetenv("XDG_CONFIG_HOME");
    }
}

// The header patches, the type conversions and the RIFF report are AVI's own: in batch they
// pass over a QuickTime, Matroska or raw DV file, saying what it is, and the run ends with 1.
TEST(ContainerFiles, AviOnlyCommandsSayTheyDoNotApply)
{
    requireTools();
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const Copies copies = makeCopies(dir, kSources[0]);
    const QString raw = dir.filePath(QStringLiteral("tape.dv"));
    framesByFfmpeg(copies.avi, raw);
    const struct {
        QString path;
        const char *what;
    } files[] = {{copies.files[0].second, "a QuickTime file"}, {copies.files[1].second, "a Matroska file"}, {raw, "a raw DV file"}};
    for (const auto &file : files) {
        for (const char *command : {"/1", "/ft", "/y=25", "/k=dvsd"}) {
            SCOPED_TRACE(std::string(file.what) + ", " + command);
            const QByteArray before = testsupport::readWholeFile(file.path);
            const auto run = morvik({"--batch", "/o=" + file.path, QString::fromLatin1(command)});
            EXPECT_EQ(run.exitCode, 1) << run.err.constData();
            EXPECT_TRUE(run.err.contains(QStringLiteral("does not apply to %1: it is %2, not an AVI file.").arg(file.path, file.what).toUtf8()))
                << run.err.constData();
            EXPECT_EQ(testsupport::readWholeFile(file.path), before);
        }
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// A file cut short, an index that lies, a Matroska cluster cut short: a sentence naming the
// file, or the frames up to the damage with "is cut short"; never a crash or a hang.
TEST(ContainerFiles, DamagedFilesAreToldNamingTheFile)
{
    requireTools();
    QTemporaryDir dir;
    const Copies copies = makeCopies(dir, kSources[0]);
    const QByteArray mov = testsupport::readWholeFile(copies.files[0].second);
    const QByteArray mkv = testsupport::readWholeFile(copies.files[1].second);
    // FFmpeg writes the index of a .mov after its frames unless asked to put it first.
    const QString faststart = dir.filePath(QStringLiteral("faststart.mov"));
    ASSERT_EQ(testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", copies.avi, "-c", "copy", "-movflags", "faststart", faststart})
                  .exitCode,
              0);
    const QByteArray indexFirst = testsupport::readWholeFile(faststart);
    // The index says the frames are twice their size (288,000 bytes): its 'stsz' atom holds
    // one size for every sample, or a table of them after the count.
    QByteArray lyingSizes = mov;
    const qsizetype stsz = lyingSizes.indexOf("stsz");
    ASSERT_GT(stsz, 0);
    const bool oneSize = lyingSizes.mid(stsz + 8, 4) != QByteArray(4, '\0');
    lyingSizes.replace(stsz + (oneSize ? 8 : 16), 4, QByteArray::fromHex("00046500"));
    const struct {
        const char *name;
        QByteArray bytes;
        int exitCode;
        const char *said;
    } cases[] = {
        {"cut.mov", mov.left(mov.size() / 2), 2, "the index of its frames (its moov atom) is missing"},
        {"cut-faststart.mov", indexFirst.left(indexFirst.size() / 2), 1, "is cut short"},
        {"lying.mov", lyingSizes, 2, "is no DV of 25 Mbit/s"},
        {"cut.mkv", mkv.left(mkv.size() / 2 + 1000), 1, "is cut short"},
        {"header.mkv", mkv.left(30), 2, "The Matroska file cannot be read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(testsupport::writeWholeFile(path, c.bytes));
        const auto frames = morvik({"--frames", path});
        EXPECT_TRUE(frames.exitCode == 1 || frames.exitCode == 2) << frames.exitCode;
        EXPECT_TRUE(frames.err.contains(QFileInfo(path).fileName().toUtf8())) << frames.err.constData();
        EXPECT_TRUE(frames.err.contains(c.said)) << frames.err.constData();
        const auto scenes = morvik({"--batch", "/o=" + path, "/cd"});
        EXPECT_TRUE(scenes.exitCode == 0 || scenes.exitCode == 1) << scenes.exitCode << scenes.err.constData();
    }
}
