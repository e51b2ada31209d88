// Raw DV files that other programs wrote from the frames of our generator's AVIs, PAL and
// NTSC: `--frames`, `--info`, scenes by datecode and their exports find in each what they
// find in the AVI, and name the container for what it is.
#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using testsupport::ourProgram;
using testsupport::RawDvWriter;

namespace {

testsupport::ProcessResult morvik(const QStringList &args) { return testsupport::run(ourProgram(QStringLiteral("morvik")), args); }

struct Source {
    const char *name;
    QStringList plan;
    bool system525;
};

// Two recordings with a stretch without date between them, so that a reader that lost a
// frame or the recording starts shows it.
const Source kSources[] = {
    {"PAL type 2", {"--type", "2", "--system", "pal", "--recording", "2020-05-01 10:00:00,00:00:00:00,30", "--gap", "4",
                    "--recording", "2020-05-01 11:30:00,00:00:01:09,20"}, false},
    {"NTSC type 1, 16:9, 32 kHz", {"--type", "1", "--system", "ntsc", "--aspect", "16:9", "--audio", "32k12",
                                   "--recording", "2019-01-02 08:00:00,00:10:00;00,25", "--recording",
                                   "2019-01-03 09:00:00,00:10:00;25,20"}, true},
};

// The raw DV files of one source: by the writers that keep its frames byte for byte, and
// FFmpeg's copy with part of a frame after it.
struct Copies {
    QString avi;
    std::vector<std::pair<QString, QString>> raw;  // what made it, path
};

Copies makeCopies(const QTemporaryDir &dir, const Source &source)
{
    Copies copies;
    copies.avi = dir.filePath(QStringLiteral("tape.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", copies.avi} + source.plan);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    for (const RawDvWriter writer : testsupport::byteForByteWriters(source.system525)) {
        const QString path = dir.filePath(writer == RawDvWriter::Dvgrab ? QStringLiteral("dvgrab.dv") : QStringLiteral("ffmpeg.dv"));
        if (!testsupport::writeRawDv(writer, copies.avi, path))
            continue;
        copies.raw.emplace_back(QString::fromLatin1(testsupport::rawDvWriterName(writer)), path);
    }
    const QByteArray whole = testsupport::readWholeFile(copies.raw.front().second);
    const QString cut = dir.filePath(QStringLiteral("cut.dif"));
    EXPECT_TRUE(testsupport::writeWholeFile(cut, whole + whole.left(60'000)));
    copies.raw.emplace_back(QStringLiteral("a partial last frame"), cut);
    return copies;
}

// The facts of `--info --json` but those that name the file and its container, and those of
// the sound stream of its own that an AVI of type 2 has beside its frames.
QJsonObject infoJson(const QString &path)
{
    const auto info = morvik({"--info", "--json", path});
    EXPECT_EQ(info.exitCode, 0) << info.err.constData();
    QJsonObject facts = QJsonDocument::fromJson(info.out).object();
    for (const char *differing : {"path", "file_size", "file_date", "container", "dv_type", "duration_text", "duration_seconds",
                                  "audio_text", "avi_audio_rate", "avi_audio_bits", "avi_audio_channels"})
        facts.remove(QLatin1String(differing));
    return facts;
}

// What `--info --json` says the file is: its container and its AVI type.
QJsonObject naming(const QString &path)
{
    const QJsonObject info = QJsonDocument::fromJson(morvik({"--info", "--json", path}).out).object();
    return {{"container", info.value("container")}, {"dv_type", info.value("dv_type")}};
}

}  // namespace

TEST(RawDvFiles, FramesGiveTheDatesTimecodesAndRecordingStartsOfTheAvi)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("dvgrab");
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        const Copies copies = makeCopies(dir, source);
        const auto expected = morvik({"--frames", "--json", copies.avi});
        ASSERT_EQ(expected.exitCode, 0) << expected.err.constData();
        for (const auto &[writer, path] : copies.raw) {
            SCOPED_TRACE(std::string(source.name) + ", " + writer.toStdString());
            // Every file has the same modification time, which the clock check reads.
            QFile(path).setFileTime(QFileInfo(copies.avi).lastModified(), QFileDevice::FileModificationTime);
            const auto frames = morvik({"--frames", "--json", path});
            EXPECT_EQ(frames.out, expected.out);
            if (path.endsWith(QStringLiteral(".dif"))) {
                EXPECT_TRUE(frames.err.contains("is cut short")) << frames.err.constData();
            } else {
                EXPECT_EQ(frames.exitCode, 0) << frames.err.constData();
            }
        }
    }
}

// The list's facts of a raw DV file are those of the AVI holding the same frames; the
// container is named, and the AVI type, which it has none of, is not given.
TEST(RawDvFiles, InfoShowsTheFactsOfTheAviAndNamesTheContainer)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("dvgrab");
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        const Copies copies = makeCopies(dir, source);
        const QJsonObject expected = infoJson(copies.avi);
        EXPECT_EQ(naming(copies.avi).value("container"), QStringLiteral("AVI"));
        for (const auto &[writer, path] : copies.raw) {
            SCOPED_TRACE(std::string(source.name) + ", " + writer.toStdString());
            EXPECT_EQ(naming(path), (QJsonObject{{"container", "raw DV"}, {"dv_type", QJsonValue::Null}}));
            EXPECT_EQ(infoJson(path), expected);

            const auto line = morvik({"--info", path});
            EXPECT_TRUE(line.out.contains("dvsd (raw DV)")) << line.out.constData();
        }
    }
}

// Scenes by datecode, their text export and the subtitles of a raw DV file are the AVI's.
TEST(RawDvFiles, ScenesByDatecodeAndTheirExportsAreTheAvis)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("dvgrab");
    for (const Source &source : kSources) {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        const Copies copies = makeCopies(dir, source);
        const auto outputsOf = [](const QString &video) {
            const auto run = morvik({"--batch", "/o=" + video, "/cd", "/x", "/sr"});
            // A file cut short gets its scenes and says it is cut short, as an AVI does.
            if (video.endsWith(QStringLiteral(".dif")))
                EXPECT_TRUE(run.exitCode == 1 && run.err.contains("is cut short")) << run.err.constData();
            else
                EXPECT_EQ(run.exitCode, 0) << run.err.constData();
            const QString base = video.left(video.lastIndexOf(u'.'));
            // The text export's header names the file; its scene lines follow.
            const QStringList text = QString::fromUtf8(testsupport::readWholeFile(base + "_scn.txt")).split(QStringLiteral("\r\n"));
            return std::tuple(text.filter(QRegularExpression(QStringLiteral("^ *\\d+, "))),
                              testsupport::readWholeFile(base + ".srt"));
        };
        const auto [expectedScenes, expectedSubtitles] = outputsOf(copies.avi);
        EXPECT_GE(expectedScenes.size(), 2) << expectedScenes.join(u'\n').toStdString();
        EXPECT_FALSE(expectedSubtitles.isEmpty());
        for (const auto &[writer, path] : copies.raw) {
            SCOPED_TRACE(std::string(source.name) + ", " + writer.toStdString());
            const auto [scenes, subtitles] = outputsOf(path);
            EXPECT_EQ(scenes, expectedScenes);
            EXPECT_EQ(subtitles, expectedSubtitles);
        }
        qunsetenv("XDG_CONFIG_HOME");
    }
}

// FFmpeg's DV muxer writes date and timecode packs of its own (its creation time, one
// second a second, and its timecode): the frames read are the AVI's frames in number,
// system and aspect, dated and timed as FFmpeg wrote them.
TEST(RawDvFiles, FramesOfFfmpegsDvMuxerAreDatedAsFfmpegDatedThem)
{
    REQUIRE_TOOL("ffmpeg");
    for (const Source &source : kSources) {
        SCOPED_TRACE(source.name);
        QTemporaryDir dir;
        const QString avi = dir.filePath(QStringLiteral("tape.avi"));
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", avi} + source.plan);
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        const QString raw = dir.filePath(QStringLiteral("muxed.dv"));
        const auto muxed = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", avi, "-map", "0:v", "-c", "copy", "-metadata",
                                                                      "creation_time=2022-03-04T05:06:07Z", "-f", "dv", raw});
        ASSERT_EQ(muxed.exitCode, 0) << muxed.err.constData();

        const auto lines = [](const QString &path) {
            const auto frames = morvik({"--frames", "--json", path});
            EXPECT_EQ(frames.exitCode, 0) << frames.err.constData();
            QList<QJsonObject> objects;
            for (const QByteArray &line : frames.out.split('\n'))
                if (!line.isEmpty())
                    objects << QJsonDocument::fromJson(line).object();
            return objects;
        };
        const QList<QJsonObject> expected = lines(avi);
        const QList<QJsonObject> read = lines(raw);
        ASSERT_EQ(read.size(), expected.size());
        const double fps = source.system525 ? 30000.0 / 1001 : 25;
        const QDateTime created(QDate(2022, 3, 4), QTime(5, 6, 7));
        for (qsizetype n = 0; n < read.size(); ++n) {
            SCOPED_TRACE(n);
            for (const char *same : {"frame", "aspect", "system"})
                EXPECT_EQ(read[n][QLatin1String(same)], expected[n][QLatin1String(same)]) << same;
            const QDateTime dated = created.addSecs(static_cast<qint64>(static_cast<double>(n) / fps));
            // The datecode is the camera's wall time; the report adds the zone's offset to it.
            EXPECT_EQ(read[n]["datecode"].toString().left(19), dated.toString(Qt::ISODate));
        }
        EXPECT_EQ(read.front()["timecode"].toString().left(8), QStringLiteral("00:00:00"));
    }
}

// "Split in scenes" keeps raw DV raw: each scene is a .dv file of the source's frames, byte
// for byte, and together they are every frame of the recordings.
TEST(RawDvFiles, SplitInScenesWritesRawDvScenesOfTheSourcesFrames)
{
    REQUIRE_TOOL("ffmpeg");
    const Source &source = kSources[0];
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString avi = dir.filePath(QStringLiteral("tape.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")), QStringList{"--out", avi} + source.plan);
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString raw = dir.filePath(QStringLiteral("tape.dv"));
    ASSERT_TRUE(testsupport::writeRawDv(RawDvWriter::FfmpegCopy, avi, raw));
    const auto run = morvik({"--batch", "/o=" + raw, "/cd", "/c"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray whole = testsupport::readWholeFile(raw);
    QByteArray scenes;
    int n = 1;
    for (; QFileInfo::exists(dir.filePath(QStringLiteral("tape_scene_%1.dv").arg(n))); ++n) {
        const QByteArray scene = testsupport::readWholeFile(dir.filePath(QStringLiteral("tape_scene_%1.dv").arg(n)));
        EXPECT_EQ(scene.size() % 144'000, 0) << "scene " << n;
        EXPECT_TRUE(whole.contains(scene)) << "scene " << n << " is not the source's frames";
        scenes += scene;
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("tape_scene_1.avi"))));
    // At least the two recordings, of 30 and 20 frames.
    EXPECT_GE(n - 1, 2);
    EXPECT_GE(scenes.size(), 50 * 144'000);
    EXPECT_LE(scenes.size(), whole.size());
    qunsetenv("XDG_CONFIG_HOME");
}
