// The row "Export for sharing" through the engine: where it writes for each container
// and for "Folder where to save", the chapters it takes from the scene file, a value
// that names no container, the subtitles of the .srt command, and an abort.
#include "scenes/scnfile.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Returns ffprobe's container names for the file, such as "matroska,webm" for a .mkv file; the
// result is empty when nothing is printed.
QString formatOf(const QString &file)
{
    const auto probed = testsupport::run(QStringLiteral("ffprobe"),
                                         {"-v", "error", "-show_entries", "format=format_name", "-of", "default=nw=1:nk=1", file});
    return QString::fromUtf8(probed.out).trimmed();
}

// Collects each chapter's title tag from ffprobe's JSON output. A chapter without a title gives an
// empty string, and output that is not JSON gives no titles.
QStringList chapterTitles(const QString &file)
{
    const auto probed = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_chapters", "-of", "json", file});
    QStringList titles;
    for (const QJsonValue &chapter : QJsonDocument::fromJson(probed.out)[QStringLiteral("chapters")].toArray())
        titles << chapter[QStringLiteral("tags")][QStringLiteral("title")].toString();
    return titles;
}

struct Cue {
    int begin = 0;  // milliseconds
    int end = 0;
    QString text;  // the lines joined by "/"
};

// The cues of SubRip text, whatever its line breaks, with their times moved earlier by
// `shift` milliseconds.
std::vector<Cue> parseCues(QString srt, int shift = 0)
{
    // CR LF is turned into LF first, so blocks split on blank lines and lines split on LF whatever
    // the source wrote.
    srt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    static const QRegularExpression kTimes(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d),(\\d{3}) --> (\\d+):(\\d\\d):(\\d\\d),(\\d{3})$"));
    std::vector<Cue> cues;
    for (const QString &block : srt.split(QRegularExpression(QStringLiteral("\n\n+")), Qt::SkipEmptyParts)) {
        const QStringList lines = block.trimmed().split(QLatin1Char('\n'));
        // The first line of a block is its number and the second holds the times. A shorter block
        // yields an empty string, fails the match and is skipped.
        const QRegularExpressionMatch times = kTimes.match(lines.value(1));
        if (!times.hasMatch())
            continue;
        // Four captures of hours, minutes, seconds and milliseconds: 01:02:03,456 gives
        // ((1*60+2)*60+3)*1000+456 = 3723456.
        const auto ms = [&times](int first) {
            return ((times.captured(first).toInt() * 60 + times.captured(first + 1).toInt()) * 60 +
                    times.captured(first + 2).toInt()) * 1000 + times.captured(first + 3).toInt();
        };
        // Captures 1 and 5 start the begin and end times; the lines from the third on are the
        // text.
        cues.push_back({ms(1) - shift, ms(5) - shift, lines.mid(2).join(QLatin1Char('/'))});
    }
    return cues;
}

// Milliseconds from the start of the file to its first picture.
int firstPictureMs(const QString &file)
{
    const auto probed = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                                     "stream=start_time", "-of", "default=nw=1:nk=1", file});
    // ffprobe prints seconds, so 0.04 becomes 40 ms; output that does not parse reads as 0.
    return static_cast<int>(std::lround(QString::fromUtf8(probed.out).trimmed().toDouble() * 1000));
}

void fastExports(TableFixture &f)
{
    f.preferences.shareSpeed = QStringLiteral("ultrafast");
}

}  // namespace

TEST(ShareRow, WritesTheChosenContainerWhereConversionsGo)
{
    REQUIRE_TOOL("ffprobe");
    TableFixture f;
    fastExports(f);
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});

    // Without a value, the export uses the preferred container, mp4 here, and is written beside
    // the video.
    f.run(QStringLiteral("ExporterPartage"));
    EXPECT_TRUE(formatOf(f.path(QStringLiteral("a.mp4"))).contains(QStringLiteral("mp4"))) << "the preferred container";
    // A value picks the container for this run only.
    f.run(QStringLiteral("ExporterPartage"), {QStringLiteral("mkv")});
    EXPECT_EQ(formatOf(f.path(QStringLiteral("a.mkv"))), QStringLiteral("matroska,webm"));

    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("out")));
    // With "Folder where to save", exports go to out/. A shareContainer of 1 makes mkv the
    // preferred container, as the probe shows.
    f.preferences.saveInSameFolder = false;
    f.preferences.folderWhereToSave = f.path(QStringLiteral("out/"));
    f.preferences.shareContainer = 1;
    f.run(QStringLiteral("ExporterPartage"));
    EXPECT_EQ(formatOf(f.path(QStringLiteral("out/a.mkv"))), QStringLiteral("matroska,webm"));
    // The value is matched regardless of case: "MP4" still writes a.mp4.
    f.run(QStringLiteral("ExporterPartage"), {QStringLiteral("MP4")});
    EXPECT_TRUE(QFile::exists(f.path(QStringLiteral("out/a.mp4"))));

    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    EXPECT_EQ(names(f.listNames()), "a.avi") << "the exports are not videos of the list";
}

TEST(ShareRow, ChaptersComeFromTheSceneFile)
{
    REQUIRE_TOOL("ffprobe");
    TableFixture f;
    fastExports(f);
    f.preferences.formatDisplayDatecode = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    // A 30-frame video; the scene file below cuts it at frame 10.
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = {QStringLiteral("--recording"),
                                                             QStringLiteral("2021-06-05 14:30:00,00:10:00:00,30")}})
                     .isEmpty());
    {
        ScnWriter writer(f.path(QStringLiteral("a.avi")));
        Scene first(0, 10);
        first.title = QStringLiteral("Arrival");
        first.subtitle = QStringLiteral("at the station");
        writer.writeScene(first);
        writer.writeScene(Scene(10, 30));
    }
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("ExporterPartage"));
    // A titled scene gives "title – subtitle". An untitled one gives its datecode in the display
    // format set above.
    EXPECT_EQ(chapterTitles(f.path(QStringLiteral("a.mp4"))),
              QStringList({QStringLiteral("Arrival \u2013 at the station"), QStringLiteral("2021-06-05 14:30:00")}));
}

// The subtitle track of each container holds what "Create a srt file with subtitles"
// writes for the same video: the same texts from the same frame to the same frame.
TEST(ShareRow, SubtitlesAreThoseOfTheSrtCommand)
{
    REQUIRE_TOOL("ffmpeg");
    TableFixture f;
    fastExports(f);
    // Two recordings separated by a gap, each with its own date and timecode, so the subtitles
    // change across the gap.
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"), {.plan = {QStringLiteral("--recording"),
                                                             QStringLiteral("2021-06-05 14:30:00,00:10:00:00,40"),
                                                             QStringLiteral("--gap"), QStringLiteral("20"),
                                                             QStringLiteral("--recording"),
                                                             QStringLiteral("2021-12-31 23:59:59,00:10:03:00,40")}})
                     .isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("CreerSrt"));
    f.list.waitForScans();
    const std::vector<Cue> expected = parseCues(QString::fromUtf8(testsupport::readWholeFile(f.path(QStringLiteral("a.srt")))));
    ASSERT_GE(expected.size(), 3U);

    // The video is selected again before the share runs.
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("ExporterPartage"), {QStringLiteral("mp4")});
    f.run(QStringLiteral("ExporterPartage"), {QStringLiteral("mkv")});
    for (const char *name : {"a.mp4", "a.mkv"}) {
        SCOPED_TRACE(name);
        const QString file = f.path(QString::fromLatin1(name));
        // The first subtitle stream is converted back to SubRip and sent to standard output.
        const auto extracted = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", "0:s:0", "-f", "srt", "-"});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.err.constData();
        // Timed from the first picture, as the .srt file is.
        const std::vector<Cue> cues = parseCues(QString::fromUtf8(extracted.out), firstPictureMs(file));
        // The same number of cues, the same texts, and times within 1 ms either way.
        ASSERT_EQ(cues.size(), expected.size());
        for (size_t i = 0; i < cues.size(); ++i) {
            SCOPED_TRACE(expected[i].text.toStdString());
            EXPECT_EQ(cues[i].text, expected[i].text);
            EXPECT_NEAR(cues[i].begin, expected[i].begin, 1);
            EXPECT_NEAR(cues[i].end, expected[i].end, 1);
        }
    }
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
}

TEST(ShareRow, AValueThatNamesNoContainerIsReported)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // "avi" is refused with one error quoting the value, and the folder holds nothing but the
    // video.
    f.run(QStringLiteral("ExporterPartage"), {QStringLiteral("avi")});
    ASSERT_EQ(f.user.errors.size(), 1);
    EXPECT_TRUE(f.user.errors[0].contains(QStringLiteral("\"avi\" names no container"))) << f.user.errors[0].toStdString();
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"a.avi"}));
}

TEST(ShareRow, AbortLeavesNoFile)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    // "Abort" as soon as the export shows its progress.
    f.engine.onStartProgress = [&f](int) { f.engine.abort(); };
    f.run(QStringLiteral("ExporterPartage"));
    // The aborted export leaves no partial file, and the abort is not reported as an error.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"a.avi"}));
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
}
