// `morvik --batch FILE /a /rec` on files other programs made (FFmpeg's DV of three
// recordings wrapped in AVI, dvgrab's type 1 copy of it, the camera samples): one file a
// recording whose frames FFmpeg copies out byte for byte as they were in the source, named
// after the recording's start and dated to it in the zone the program runs in, as `stat`
// tells; /rec=mp4 gives files that ffprobe, ExifTool and the file's own date all date to
// the recording.
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

using testsupport::ourProgram;

namespace {

struct Stretch {
    const char *start;  // the recording's wall time, "yyyy-MM-dd HH:mm:ss"
    int frames;
};

QProcessEnvironment inZone(const char *zone)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    return environment;
}

// Raw DV of the recordings written by FFmpeg's DV muxer, which dates each frame from the
// creation time it is given (UTC, so that the wall times are those written). The muxer
// leaves out the last few frames, whose sound it has not whole, and then says it failed:
// each stretch takes the frames it wrote.
bool ffmpegRecordings(const QString &raw, std::vector<Stretch> &stretches)
{
    QByteArray all;
    for (Stretch &stretch : stretches) {
        const QString part = raw + QStringLiteral(".part");
        const QString when = QString::fromLatin1(stretch.start).replace(u' ', u'T') + u'Z';
        const auto made = testsupport::runIn(
            inZone("UTC"), QStringLiteral("ffmpeg"),
            {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=48000", "-frames:v", QString::number(stretch.frames), "-pix_fmt", "yuv420p",
             "-c:a", "pcm_s16le", "-ac", "2", "-metadata", "creation_time=" + when, "-f", "dv", part});
        const QByteArray frames = testsupport::readWholeFile(part);
        QFile::remove(part);
        EXPECT_TRUE(!frames.isEmpty() && frames.size() % 144000 == 0) << made.err.constData();
        if (frames.isEmpty() || frames.size() % 144000 != 0)
            return false;
        stretch.frames = static_cast<int>(frames.size() / 144000);
        all += frames;
    }
    return testsupport::writeWholeFile(raw, all);
}

// dvgrab's type 1 AVI of a raw DV file; empty when dvgrab wrote no whole copy.
QString dvgrabType1(const QString &raw, const QString &base)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString written = base + QStringLiteral("001.avi");
        QFile::remove(written);
        testsupport::run(QStringLiteral("dvgrab"), {"-input", raw, "-format", "dv1", "-size", "0", base}, 30000);
        // Whole when it holds every frame (and headers besides).
        if (QFileInfo(written).size() > QFileInfo(raw).size())
            return written;
    }
    return {};
}

QByteArray rawFrames(const QString &path, const QString &out)
{
    const auto copied = testsupport::run(QStringLiteral("ffmpeg"),
                                         {"-v", "error", "-y", "-i", path, "-map", "0:v", "-c", "copy", "-f", "rawvideo", out});
    EXPECT_EQ(copied.exitCode, 0) << copied.err.constData();
    return testsupport::readWholeFile(out);
}

qint64 statSeconds(const QString &path)
{
    return testsupport::run(QStringLiteral("stat"), {"-c", "%Y", path}).out.trimmed().toLongLong();
}

qint64 wallSeconds(const char *start, const char *zone)
{
    QDateTime wall = QDateTime::fromString(QString::fromLatin1(start), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    wall.setTimeZone(QTimeZone(zone));
    return wall.toSecsSinceEpoch();
}

testsupport::ProcessResult split(const char *zone, const QString &source, const QString &folder, const QStringList &more = {})
{
    EXPECT_TRUE(QDir().mkpath(folder));
    return testsupport::runIn(inZone(zone), ourProgram(QStringLiteral("morvik")),
                              QStringList{"--batch", "--set", "destination.folder=" + folder, "--set", "destination.same_folder=off",
                                          "--set", "share.speed=ultrafast", source, "/a"} + more);
}

// Checks the lossless pieces of a source whose frames are `whole` (its raw copy), in two zones.
void checkLosslessPieces(const QTemporaryDir &dir, const QString &source, const QByteArray &whole, int frameSize,
                         const std::vector<Stretch> &stretches, const QString &extension)
{
    for (const char *zone : {"Europe/Paris", "America/New_York"}) {
        SCOPED_TRACE(zone);
        const QString folder = dir.filePath(QStringLiteral("out-%1-%2").arg(QFileInfo(source).completeBaseName(), QString::fromLatin1(zone).section(u'/', 1)));
        const auto run = split(zone, source, folder, {"/rec"});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), static_cast<qsizetype>(stretches.size()))
            << QDir(folder).entryList(QDir::Files).join(u' ').toStdString();
        int first = 0;
        for (const Stretch &stretch : stretches) {
            const QString name = QString::fromLatin1(stretch.start).replace(u':', u'.') + extension;
            const QString piece = folder + u'/' + name;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(QFileInfo::exists(piece));
            EXPECT_TRUE(rawFrames(piece, dir.filePath(QStringLiteral("piece.dv"))) == whole.mid(qsizetype(first) * frameSize, qsizetype(stretch.frames) * frameSize))
                << "the frames as the source holds them";
            EXPECT_EQ(statSeconds(piece), wallSeconds(stretch.start, zone)) << "the file's date is the recording's start there";
            first += stretch.frames;
        }
    }
}

}  // namespace

TEST(RecordingSplit, FilesOfOtherProgramsGiveOneExactFilePerRecordingDatedInEachZone)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    std::vector<Stretch> stretches = {{"2004-07-14 10:32:05", 34}, {"2004-07-14 11:00:00", 44}, {"2004-07-15 09:15:30", 29}};
    const QString raw = dir.filePath(QStringLiteral("tape.dv"));
    ASSERT_TRUE(ffmpegRecordings(raw, stretches));
    const QByteArray whole = testsupport::readWholeFile(raw);

    // FFmpeg's AVI of the frames, which it copies as they are.
    const QString avi = dir.filePath(QStringLiteral("ffmpeg.avi"));
    const auto wrapped = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "dv", "-i", raw, "-c", "copy", avi});
    ASSERT_EQ(wrapped.exitCode, 0) << wrapped.err.constData();
    checkLosslessPieces(dir, avi, whole, 144000, stretches, QStringLiteral(".avi"));
    checkLosslessPieces(dir, raw, whole, 144000, stretches, QStringLiteral(".dv"));

    if (!testsupport::haveTool(QStringLiteral("dvgrab"))) {
        GTEST_SKIP() << "dvgrab is not installed: its type 1 file is not split";
    }
    const QString type1 = dvgrabType1(raw, dir.filePath(QStringLiteral("dvgrab-")));
    ASSERT_FALSE(type1.isEmpty()) << "dvgrab wrote no whole type 1 file";
    checkLosslessPieces(dir, type1, whole, 144000, stretches, QStringLiteral(".avi"));
}

TEST(RecordingSplit, TheCameraSamplesGiveTheirRecordingAsItWas)
{
    REQUIRE_TOOL("ffmpeg");
    const QString type2 = testsupport::samplePath(QStringLiteral("sony_ntsc_type2.avi"));
    const QString raw = testsupport::samplePath(QStringLiteral("sony_ntsc_32k12_4ch.dv"));
    if (!QFileInfo::exists(type2) || !QFileInfo::exists(raw)) {
        GTEST_SKIP() << "the camera samples are not in " << testsupport::samplesDir().toStdString();
    }
    QTemporaryDir dir;
    const QByteArray whole = testsupport::readWholeFile(raw);
    checkLosslessPieces(dir, type2, whole, 120000, {{"2024-07-08 19:55:58", 5}}, QStringLiteral(".avi"));
    checkLosslessPieces(dir, raw, whole, 120000, {{"2024-07-08 19:55:58", 5}}, QStringLiteral(".dv"));
}

TEST(RecordingSplit, SharedFilesAreDatedToTheirRecordingByEveryReader)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("ffprobe");
    QTemporaryDir dir;
    std::vector<Stretch> stretches = {{"2004-07-14 10:32:05", 34}, {"2004-07-15 09:15:30", 29}};
    const QString raw = dir.filePath(QStringLiteral("tape.dv"));
    ASSERT_TRUE(ffmpegRecordings(raw, stretches));
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const auto run = split("Europe/Paris", raw, folder, {"/rec=mp4"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    for (const Stretch &stretch : stretches) {
        const QString piece = folder + u'/' + QString::fromLatin1(stretch.start).replace(u':', u'.') + QStringLiteral(".mp4");
        SCOPED_TRACE(piece.toStdString());
        ASSERT_TRUE(QFileInfo::exists(piece));
        const qint64 start = wallSeconds(stretch.start, "Europe/Paris");
        EXPECT_EQ(statSeconds(piece), start);
        const auto probed = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format_tags=creation_time",
                                                                         "-show_chapters", "-of", "json", piece});
        const QJsonObject facts = QJsonDocument::fromJson(probed.out).object();
        QDateTime created = QDateTime::fromString(
            facts[QStringLiteral("format")][QStringLiteral("tags")][QStringLiteral("creation_time")].toString().left(19),
            QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        created.setTimeSpec(Qt::UTC);
        EXPECT_EQ(created.toSecsSinceEpoch(), start) << probed.out.constData();
        EXPECT_EQ(facts[QStringLiteral("chapters")][0][QStringLiteral("start_time")].toString().toDouble(), 0.0);
        const auto cues = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "s", "-show_entries",
                                                                      "packet=pts_time", "-of", "csv=p=0", piece});
        EXPECT_EQ(cues.out.split('\n').value(0).trimmed().toDouble(), 0.0) << "its subtitles start with it";
        if (testsupport::haveTool(QStringLiteral("exiftool"))) {
            // QuickTime's CreateDate is UTC.
            const auto exif = testsupport::run(QStringLiteral("exiftool"), {"-s3", "-CreateDate", piece});
            QDateTime exifDate = QDateTime::fromString(exif.out.trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            exifDate.setTimeSpec(Qt::UTC);
            EXPECT_EQ(exifDate.toSecsSinceEpoch(), start) << exif.out.constData();
        }
    }
}

TEST(RecordingSplit, CtrlCLeavesNoHalfRecording)
{
    QTemporaryDir dir;
    const QString videos = testsupport::folderWithALongVideo(dir);
    ASSERT_FALSE(videos.isEmpty());
    const QStringList before = QDir(videos).entryList(QDir::Files);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // The interrupt comes (through the program's test hook) once the copy has written part of the recording.
    environment.insert(QStringLiteral("MORVIK_TEST_INTERRUPT"), QStringLiteral("frames written"));
    const auto batch = testsupport::runIn(environment, ourProgram(QStringLiteral("morvik")), {"--batch", "/l=" + videos, "/a", "/rec"});
    EXPECT_EQ(batch.exitCode, 130) << batch.err.constData();
    EXPECT_EQ(QDir(videos).entryList(QDir::Files), before) << batch.err.constData();
}

// "Modify the date of file" (/b) on the shared files, whose picture is no DV: it dates each
// to the recording its metadata names, wherever the program runs (the wall time of the
// tape, as for a DV file), and a phone's MP4, which has only the UTC creation time, to
// that moment. A file without any date is left out, saying why.
TEST(RecordingSplit, SharedFilesTakeBackTheirDateFromTheirMetadata)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir dir;
    std::vector<Stretch> stretches = {{"2004-07-14 10:32:05", 30}};
    const QString raw = dir.filePath(QStringLiteral("tape.dv"));
    ASSERT_TRUE(ffmpegRecordings(raw, stretches));
    const QString folder = dir.filePath(QStringLiteral("shared"));
    for (const char *kind : {"/rec=mp4", "/rec=mkv"}) {
        const auto run = split("Europe/Paris", raw, folder, {kind});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    }
    const QString phone = dir.filePath(QStringLiteral("phone.mp4"));
    const QString undated = dir.filePath(QStringLiteral("undated.mp4"));
    for (const QString &path : {phone, undated}) {
        const QStringList date = path == phone ? QStringList{"-metadata", "creation_time=2011-03-04T05:06:07Z"} : QStringList{};
        const auto made = testsupport::run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                                                                 "testsrc=size=320x240:rate=25", "-frames:v", "5"}
                                                                         + date + QStringList{path});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    }
    const QString stem = folder + QStringLiteral("/2004-07-14 10.32.05");
    const QStringList dated = {stem + ".mp4", stem + ".mkv", phone};
    for (const QString &path : dated + QStringList{undated})
        ASSERT_EQ(testsupport::run(QStringLiteral("touch"), {"-d", "2000-01-01 00:00:00", path}).exitCode, 0);

    const auto run = testsupport::runIn(inZone("America/New_York"), ourProgram(QStringLiteral("morvik")),
                                        QStringList{"--batch", "--yes"} + dated + QStringList{"/a", "/b"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(statSeconds(dated[0]), wallSeconds("2004-07-14 10:32:05", "America/New_York"));
    EXPECT_EQ(statSeconds(dated[1]), wallSeconds("2004-07-14 10:32:05", "America/New_York"));
    EXPECT_EQ(statSeconds(phone), wallSeconds("2011-03-04 05:06:07", "UTC"));

    const qint64 before = statSeconds(undated);
    const auto left = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "--yes", undated, "/b"});
    EXPECT_EQ(left.exitCode, 1);
    EXPECT_TRUE(left.err.contains("it has no datecode and no recording date in its metadata")) << left.err.constData();
    EXPECT_EQ(statSeconds(undated), before);
}
