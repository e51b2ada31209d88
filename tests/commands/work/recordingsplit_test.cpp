// The row "Split in recordings" through the engine: it cuts where the datecode scan
// and the catalogue cut (across midnight, after a stretch without date, at a clock set
// back), copies each recording's frames byte for byte with its own sound, exports each
// for sharing with its own date, chapter and subtitles, and leaves nothing half written.
#include "commands/table/tablefixture.h"
#include "commands/work/recordingsplit.h"
#include "files/tape/recordingcatalogue.h"
#include "formats/container/containeropen.h"
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"

#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// The command name of the "Split in recordings" row.
const QString kRow = QStringLiteral("SplitInRecordings");

// readRecordings calls the callback once for each recording found and returns a message on
// failure. The first frames are collected in order, and the failure message is shown if there is
// one.
std::vector<int64_t> recordingStarts(const QString &path)
{
    std::vector<int64_t> starts;
    const std::optional<QString> failure =
        readRecordings(path, [&starts](const Recording &recording) { starts.push_back(recording.firstFrame); });
    EXPECT_FALSE(failure) << failure->toStdString();
    return starts;
}

// Returns -1 when the container cannot be opened. Otherwise it returns the number of chunks in the
// DV stream, which are the file's frames.
int64_t framesOf(const QString &path)
{
    const ContainerOpenResult opened = openContainer(path);
    if (!opened.reader)
        return -1;
    return static_cast<int64_t>(opened.reader->chunkCount(opened.reader->findDvStream()));
}

// The DV frames of a file as FFmpeg copies them out, byte for byte.
QByteArray rawFrames(const QString &path, const QString &out)
{
    // "-y" lets each call overwrite the same output path, so one scratch file serves every piece.
    const auto copied = testsupport::run(QStringLiteral("ffmpeg"),
                                         {"-v", "error", "-y", "-i", path, "-map", "0:v", "-c", "copy", "-f", "rawvideo", out});
    EXPECT_EQ(copied.exitCode, 0) << copied.err.constData();
    return testsupport::readWholeFile(out);
}

// Runs ffprobe with JSON output for the entries asked. If the output is not valid JSON,
// QJsonDocument gives a null document and the object is empty.
QJsonObject probe(const QString &path, const QStringList &what)
{
    const auto probed = testsupport::run(QStringLiteral("ffprobe"), QStringList{"-v", "error"} + what + QStringList{"-of", "json", path});
    return QJsonDocument::fromJson(probed.out).object();
}

// The text is parsed without a time zone, so Qt gives a local time. That is what
// QFileInfo::lastModified is compared against.
QDateTime wallTime(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Sends the work's output to a fresh subfolder, which keeps the written files apart from the
// source and its scene file so they can be counted.
void splitInto(TableFixture &f, const QString &folder)
{
    ASSERT_TRUE(QDir().mkpath(f.path(folder)));
    f.preferences.saveInSameFolder = false;
    f.preferences.folderWhereToSave = f.path(folder) + u'/';
}

}  // namespace

// Each plan makes a tape where a date-based cut is expected. The cases are a day change during a
// recording, frames with no date between two recordings, and a second recording dated earlier than
// the first.
TEST(SplitRow, CutsWhereTheScanAndTheCatalogueCut)
{
    struct Case {
        const char *what;
        QStringList plan;
    };
    const Case cases[] = {
        {"a recording across midnight", {"--recording", "2021-06-05 23:59:58,00:10:00:00,80", "--recording", "2021-06-06 09:00:00,00:20:00:00,30"}},
        {"a stretch without date", {"--recording", "2021-06-05 14:00:00,00:10:00:00,30", "--gap", "20", "--recording", "2021-06-05 15:00:00,00:20:00:00,30"}},
        {"a clock set back", {"--recording", "2021-06-06 09:00:00,00:10:00:00,30", "--recording", "2021-06-06 08:00:00,00:20:00:00,25"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TableFixture f;
        ASSERT_FALSE(f.makeDv(QStringLiteral("tape.avi"), {.plan = c.plan}).isEmpty());
        splitInto(f, QStringLiteral("out"));
        f.open({QStringLiteral("tape.avi")});
        f.select({QStringLiteral("tape.avi")});
        // This command writes the scene file from the datecode scan. Its scene starts are the
        // reference that the catalogue, the window's export and the split are each compared with.
        f.run(QStringLiteral("CreerScnByDate"));
        SceneList scenes;
        ASSERT_TRUE(readScnFile(scnFilePath(f.path(QStringLiteral("tape.avi"))), scenes));
        std::vector<int64_t> sceneStarts;
        for (const SceneEntry &entry : scenes)
            sceneStarts.push_back(entry.scene->beginFrame);
        EXPECT_EQ(recordingStarts(f.path(QStringLiteral("tape.avi"))), sceneStarts) << "the catalogue cuts as the scan";

        // The window's catalogue lists the same recordings.
        f.select({QStringLiteral("tape.avi")});
        f.run(QStringLiteral("ExportCatalogue"));
        std::vector<int64_t> catalogued;
        // The first line holds the column names and is skipped. The second field of each record is
        // the recording's first frame.
        const QList<QByteArray> rows = testsupport::readWholeFile(f.path(QStringLiteral("out/catalogue.csv"))).split('\n');
        for (const QByteArray &row : rows.mid(1))
            if (!row.isEmpty())
                catalogued.push_back(row.split(',').value(1).toLongLong());
        EXPECT_EQ(catalogued, sceneStarts) << "the catalogue of the window cuts as the scan";
        // Removing the catalogue leaves the output folder holding only the pieces the split writes
        // next.
        QFile::remove(f.path(QStringLiteral("out/catalogue.csv")));

        // The split leaves the scene file aside unless asked, and makes one file a recording.
        f.select({QStringLiteral("tape.avi")});
        f.run(kRow);
        EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
        std::vector<RecordingPiece> pieces;
        // recordingPieces returns a false value when it succeeds; it fills pieces with inclusive
        // first and last frames.
        ASSERT_FALSE(recordingPieces(f.path(QStringLiteral("tape.avi")), false, pieces));
        ASSERT_EQ(pieces.size(), sceneStarts.size());
        const QStringList written = QDir(f.path(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(written.size(), static_cast<qsizetype>(pieces.size())) << names(written);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].first, sceneStarts[i]);
            // Each piece's file holds its frames: find it by its start, as the work names it.
            const NameValues values = nameValuesOfPath(f.path(QStringLiteral("tape.avi")));
            // The expected file name is built with the same function and preferences the work
            // uses, with pieces numbered from 1.
            const QString expected = recordingPieceName(f.path(QStringLiteral("out/")), values, pieces[i], static_cast<int>(i + 1), 0,
                                                        f.preferences.templateRecording, f.preferences.formatRecording,
                                                        QStringLiteral(".avi"));
            // Bounds are inclusive: a piece from frame 30 to frame 69 holds 40 frames.
            EXPECT_EQ(framesOf(expected), pieces[i].last - pieces[i].first + 1) << expected.toStdString();
            EXPECT_EQ(recordingStarts(expected), std::vector<int64_t>{0}) << "one recording in each file";
        }
    }
}

// The same three recordings are split from an AVI and from a raw .dv copy of it, so each piece is
// written in both forms: 3 × 2 files.
TEST(SplitRow, LosslessPiecesAreTheSourceFramesWithTheirOwnSoundAndDate)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("ffprobe");
    TableFixture f;
    const QString source = f.makeDv(QStringLiteral("tape.avi"),
                                    {.plan = {"--recording", "2004-07-14 10:32:05,00:10:00:00,30", "--recording",
                                              "2004-07-14 11:00:00,00:20:00:00,40", "--recording", "2004-07-15 09:15:30,00:30:00:00,25"}});
    ASSERT_FALSE(source.isEmpty());
    const QString raw = f.path(QStringLiteral("tape.dv"));
    ASSERT_TRUE(testsupport::writeRawDv(testsupport::RawDvWriter::FfmpegCopy, source, raw));
    splitInto(f, QStringLiteral("out"));
    f.open({QStringLiteral("tape.avi"), QStringLiteral("tape.dv")});
    f.select({QStringLiteral("tape.avi"), QStringLiteral("tape.dv")});
    f.run(kRow);
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);

    const QByteArray whole = testsupport::readWholeFile(raw);
    // 144000 bytes is the size of one PAL DV frame. The second piece, starting at frame 30, is the
    // slice at byte 4,320,000 and is 40 × 144000 = 5,760,000 bytes long.
    const qsizetype frameSize = 144000;
    struct Piece {
        const char *name;
        const char *start;
        int first;
        int frames;
    };
    const Piece pieces[] = {{"2004-07-14 10.32.05", "2004-07-14 10:32:05", 0, 30},
                            {"2004-07-14 11.00.00", "2004-07-14 11:00:00", 30, 40},
                            {"2004-07-15 09.15.30", "2004-07-15 09:15:30", 70, 25}};
    for (const Piece &piece : pieces) {
        SCOPED_TRACE(piece.name);
        const QByteArray expected = whole.mid(piece.first * frameSize, piece.frames * frameSize);
        for (const char *extension : {".avi", ".dv"}) {
            const QString out = f.path(QStringLiteral("out/") + QString::fromLatin1(piece.name) + QString::fromLatin1(extension));
            ASSERT_TRUE(QFileInfo::exists(out)) << out.toStdString();
            EXPECT_TRUE(rawFrames(out, f.path(QStringLiteral("frames.dv"))) == expected) << extension << ": the frames as they were";
            // Each piece's modification time is the local wall-clock start of its recording.
            EXPECT_EQ(QFileInfo(out).lastModified(), wallTime(piece.start)) << "dated to the recording's start";
        }
        // The type 2 copy's sound lasts as long as its pictures (FFmpeg counts an AVI's PCM
        // samples as its frames).
        const QJsonObject streams = probe(f.path(QStringLiteral("out/") + QString::fromLatin1(piece.name) + QStringLiteral(".avi")),
                                          {"-show_entries", "stream=codec_type,nb_frames,sample_rate"});
        const QJsonArray list = streams[QStringLiteral("streams")].toArray();
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[1][QStringLiteral("codec_type")].toString(), QStringLiteral("audio"));
        EXPECT_NEAR(list[1][QStringLiteral("nb_frames")].toString().toDouble() / list[1][QStringLiteral("sample_rate")].toString().toDouble(),
                    piece.frames / 25.0, 0.02);
    }
    // The two sources plus the six pieces.
    EXPECT_EQ(f.listNames().size(), 8) << "the pieces join the list: " << names(f.listNames());

    // A second run finds the names taken and writes beside them.
    f.select({QStringLiteral("tape.avi")});
    f.run(kRow);
    EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("out/2004-07-15 09.15.30_1.avi"))));
}

TEST(SplitRow, SharedPiecesCarryTheirOwnDateChapterAndSubtitlesFromZero)
{
    REQUIRE_TOOL("ffprobe");
    TableFixture f;
    f.preferences.shareSpeed = QStringLiteral("ultrafast");
    ASSERT_FALSE(f.makeDv(QStringLiteral("tape.avi"), {.plan = {"--recording", "2004-07-14 10:32:05,00:10:00:00,30", "--recording",
                                                                  "2004-07-15 09:15:30,00:30:00:00,25"}})
                     .isEmpty());
    splitInto(f, QStringLiteral("out"));
    f.open({QStringLiteral("tape.avi")});
    f.select({QStringLiteral("tape.avi")});
    // The extra argument "mp4" asks for shared copies rather than lossless pieces.
    f.run(kRow, {QStringLiteral("mp4")});
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    for (const auto &[name, start, frames] : {std::tuple{"2004-07-14 10.32.05.mp4", "2004-07-14 10:32:05", 30},
                                              std::tuple{"2004-07-15 09.15.30.mp4", "2004-07-15 09:15:30", 25}}) {
        SCOPED_TRACE(name);
        const QString out = f.path(QStringLiteral("out/") + QString::fromLatin1(name));
        ASSERT_TRUE(QFileInfo::exists(out));
        EXPECT_EQ(QFileInfo(out).lastModified(), wallTime(start));
        // ffprobe writes creation_time in UTC with fractional seconds. Its first 19 characters
        // hold the date and time to the second.
        const QJsonObject format = probe(out, {"-show_entries", "format=duration:format_tags=creation_time"})[QStringLiteral("format")].toObject();
        QDateTime created = QDateTime::fromString(
            format[QStringLiteral("tags")][QStringLiteral("creation_time")].toString().left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        created.setTimeSpec(Qt::UTC);
        EXPECT_EQ(created, wallTime(start)) << "the container's date is the recording's";
        // The duration need only come within 0.1 s of frames/25: 30 frames give 1.2 s.
        EXPECT_NEAR(format[QStringLiteral("duration")].toString().toDouble(), frames / 25.0, 0.1);
        const QJsonArray chapters = probe(out, {"-show_chapters"})[QStringLiteral("chapters")].toArray();
        ASSERT_EQ(chapters.size(), 1);
        // Each file's single chapter and its first subtitle both start at 0, so a piece's times
        // begin at its own start, not at its place on the tape.
        EXPECT_EQ(chapters[0][QStringLiteral("start_time")].toString().toDouble(), 0.0);
        const QJsonArray cues =
            probe(out, {"-select_streams", "s", "-show_entries", "packet=pts_time"})[QStringLiteral("packets")].toArray();
        ASSERT_FALSE(cues.isEmpty()) << "date subtitles";
        EXPECT_EQ(cues[0][QStringLiteral("pts_time")].toString().toDouble(), 0.0);
    }
}

TEST(CatalogueRow, WritesWhatTheCommandLineCatalogueWritesForTheSelectedFiles)
{
    TableFixture f;
    // a.avi holds two recordings around midnight with frames without a date between them, and
    // b.avi is NTSC. The comma in b's name makes the CSV quote a field.
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = {"--recording", "2021-06-05 23:59:58,00:10:00:00,80", "--gap", "10",
                                                             "--recording", "2021-06-06 08:00:00,00:20:00:00,20"}})
                     .isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("b, with a comma.avi"), {.ntsc = true}).isEmpty());
    ASSERT_FALSE(f.makeDv(QStringLiteral("c.avi")).isEmpty());
    f.open({QStringLiteral("a.avi"), QStringLiteral("b, with a comma.avi"), QStringLiteral("c.avi")});
    f.select({QStringLiteral("a.avi"), QStringLiteral("b, with a comma.avi")});
    f.run(QStringLiteral("ExportCatalogue"));
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    const QByteArray written = testsupport::readWholeFile(f.path(QStringLiteral("catalogue.csv")));
    // The program's own command line writes the catalogue for the same two files. The row's file
    // must match it byte for byte.
    const auto listed = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik")),
                                         {"--recordings", "--csv", f.path(QStringLiteral("a.avi")), f.path(QStringLiteral("b, with a comma.avi"))});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.constData();
    EXPECT_EQ(written, listed.out);
    // The column names take one line, and each of the three recordings takes one more.
    EXPECT_GE(written.count('\n'), 1 + 3) << "the column names, then a record a recording";

    // Another run begins a catalogue of its own beside the first.
    f.select({QStringLiteral("c.avi")});
    f.run(QStringLiteral("ExportCatalogue"));
    EXPECT_EQ(testsupport::readWholeFile(f.path(QStringLiteral("catalogue.csv"))), written);
    // The first catalogue keeps its content, and the new one, made free with "_1", holds the
    // column names and c.avi's single recording.
    EXPECT_EQ(testsupport::readWholeFile(f.path(QStringLiteral("catalogue_1.csv"))).count('\n'), 2);
}

// With splitByScn, the pieces follow the scene file instead of the datecodes. Scene(0, 15) and
// Scene(15, 40) give 15 and 25 frames.
TEST(SplitRow, TheScenesOfTheScnFileWhenAsked)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("tape.avi"), {.plan = {"--recording", "2021-06-05 14:30:00,00:10:00:00,40"}}).isEmpty());
    {
        ScnWriter writer(f.path(QStringLiteral("tape.avi")));
        writer.writeScene(Scene(0, 15));
        writer.writeScene(Scene(15, 40));
    }
    splitInto(f, QStringLiteral("out"));
    f.preferences.splitByScn = true;
    // Frame 15 is 0.6 s after 14:30:00, so "%F %D" with "hh.nn.ss" gives both scenes the name
    // "tape 14.30.00". The second is then made free with "_1".
    f.preferences.templateRecording = QStringLiteral("%F %D");
    f.preferences.formatRecording = QStringLiteral("hh.nn.ss");
    f.open({QStringLiteral("tape.avi")});
    f.select({QStringLiteral("tape.avi")});
    f.run(kRow);
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    const QStringList written = QDir(f.path(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(written.size(), 2) << names(written);
    // Both scenes start in the same second: the second name is made free.
    EXPECT_EQ(framesOf(f.path(QStringLiteral("out/tape 14.30.00.avi"))), 15);
    EXPECT_EQ(framesOf(f.path(QStringLiteral("out/tape 14.30.00_1.avi"))), 25);
}

TEST(SplitRow, AbortLeavesNoHalfFile)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("tape.avi"), {.plan = {"--recording", "2021-06-05 14:30:00,00:10:00:00,200"}}).isEmpty());
    f.open({QStringLiteral("tape.avi")});
    f.select({QStringLiteral("tape.avi")});
    int reports = 0;
    // Aborts at the third progress report, partway through the 200-frame recording.
    f.engine.onSetProgress = [&](int) {
        if (++reports == 3)
            f.engine.abort();
    };
    f.run(kRow);
    // At least three reports show the abort came during the work, not before it began.
    EXPECT_GE(reports, 3);
    // With no output folder set, the check is on the clip's own folder, which must hold nothing
    // but the source.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"tape.avi"}));
}
