// `morvik --health` on a tape whose damage, timecode and dates the test sets with the
// sample generator: every count and first frame is what was set. The scene exports flag
// the dates a camera's clock got wrong.
#include "support/officejudge.h"
#include "support/reportschema.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ourProgram;

TEST(Health, SumsUpTheDamageTimecodeAndDatesSetOnATape)
{
    QTemporaryDir dir;
    const QString tape = dir.filePath(QStringLiteral("tape.avi"));
    // Each recording is given as start date, starting timecode and frame count; the five
    // recordings of 10 frames cover frames 0-49.
    const auto made = testsupport::run(
        ourProgram(QStringLiteral("morvik-mkdv")),
        {"--out", tape,
         // 0-9: a clock never set; 10-19: 1970; 20-29 continues the timecode; 30-39 repeats
         // frame 29's timecode, then goes on; 40-49 jumps in timecode and back in date.
         "--recording", "2000-01-01 00:00:10,00:00:00:00,10", "--recording", "1970-01-01 00:00:00,00:00:00:10,10",
         "--recording", "2021-06-05 14:30:00,00:00:00:20,10", "--recording", "2021-06-05 16:00:00,00:00:01:04,10",
         "--recording", "2021-06-05 15:00:00,00:05:00:00,10",
         // 22-24 damaged in a run, 33 alone; 45's sound; 47 lost its timecode pack.
         "--damage", "22,previous,10", "--damage", "23,next,4", "--damage", "24,error-code,2", "--damage",
         "33,unspecified,1", "--damage", "45,lost1,50", "--damage", "47,no-timecode"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    const auto health = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--health", "--json", tape});
    ASSERT_EQ(health.exitCode, 0) << health.err.constData();
    EXPECT_REPORT_MATCHES_SCHEMA("health", health.out);
    const QJsonObject h = QJsonDocument::fromJson(health.out).object();
    EXPECT_EQ(h[QStringLiteral("path")].toString(), tape);
    EXPECT_EQ(h[QStringLiteral("file_size")].toInteger(), QFileInfo(tape).size());
    // A missing first_frame reads as -1, so an empty tally gives (0, -1), as the "future" check
    // expects.
    const auto tally = [&](const QJsonObject &object, const char *key) {
        const QJsonObject t = object[QLatin1String(key)].toObject();
        return std::pair<int, int>(t[QStringLiteral("frames")].toInt(), t[QStringLiteral("first_frame")].toInt(-1));
    };
    // Five recordings of 10 frames.
    EXPECT_EQ(h[QStringLiteral("frames")].toInt(), 50);
    EXPECT_EQ(h[QStringLiteral("recordings")].toInt(), 5);
    // Each of the four recordings after the first starts with a new date, and the first of these
    // starts at frame 10.
    EXPECT_EQ(tally(h, "date_breaks"), std::make_pair(4, 10));
    EXPECT_EQ(tally(h, "damaged"), std::make_pair(6, 22)) << "22, 23, 24, 33, 45's sound and 47's pack";
    // Frames 22, 23 and 24 form the longest run, starting at 22; frame 33 is a run of one.
    EXPECT_EQ(tally(h, "longest_damaged_run"), std::make_pair(3, 22));
    // 15 is the sum 10 + 4 + 1 of the "previous", "next" and "unspecified" damage; the 2 error
    // blocks come from the "error-code" damage.
    EXPECT_EQ(h[QStringLiteral("concealed_blocks")].toInt(), 15);
    EXPECT_EQ(h[QStringLiteral("error_blocks")].toInt(), 2);
    EXPECT_EQ(tally(h, "sound_errors"), std::make_pair(1, 45));
    // The 50 samples set for frame 45's sound.
    EXPECT_EQ(h[QStringLiteral("lost_samples")].toInt(), 50);
    EXPECT_EQ(tally(h, "missing_packs"), std::make_pair(1, 47));
    // 30 repeats 29's timecode; 40 jumps; 47's missing pack is no break.
    EXPECT_EQ(tally(h, "timecode_repeats"), std::make_pair(1, 30));
    EXPECT_EQ(tally(h, "timecode_breaks"), std::make_pair(1, 40));
    const QJsonObject clock = h[QStringLiteral("clock_faults")].toObject();
    // The 2000 recording covers frames 0-9 and the 1970 one covers frames 10-19.
    EXPECT_EQ(tally(clock, "unset_clock"), std::make_pair(10, 0));
    EXPECT_EQ(tally(clock, "epoch"), std::make_pair(10, 10));
    // Frame 40 is dated 15:00, after frames dated 16:00, so the date goes back once.
    EXPECT_EQ(tally(clock, "backwards"), std::make_pair(1, 40));
    EXPECT_EQ(tally(clock, "future"), std::make_pair(0, -1));

    const auto text = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--health", tape});
    EXPECT_EQ(text.exitCode, 0);
    // The text report gives the same clock faults, with the first frame's date and a guess at the
    // cause.
    EXPECT_TRUE(text.out.contains("Clock faults: 10 frames, the first at frame 0 dated 1 Jan 2000 at midnight (clock not set?)"))
        << text.out.constData();

    // A missing file gives status 1 and an error that names the file.
    const auto unreadable = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--health", dir.filePath("absent.avi")});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.contains("absent.avi")) << unreadable.err.constData();
}

TEST(Health, TheSceneExportsFlagTheDatesOfAClockNeverSet)
{
    QTemporaryDir dir;
    // Keeps the batch run's settings in the temporary directory.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString tape = dir.filePath(QStringLiteral("tape.avi"));
    // A clock never set, then set, then lost (1970), then set back an hour.
    const auto made = testsupport::run(
        ourProgram(QStringLiteral("morvik-mkdv")),
        {"--out", tape, "--recording", "2000-01-01 00:00:10,00:00:00:00,10", "--recording",
         "2021-06-05 14:30:00,00:00:00:10,10", "--recording", "1970-01-01 00:00:00,00:00:00:20,10", "--recording",
         "2021-06-05 18:00:00,00:00:01:05,10", "--recording", "2021-06-05 17:00:00,00:00:01:15,10"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    // Builds a scene file by date, then exports its scenes both as text and as a Calc spreadsheet.
    const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + tape, "/cd", "/x", "/ec"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();

    // Lines may end in CRLF or LF. Only scene lines, an optional indent and a number followed by
    // ", ", are kept.
    const QStringList lines = QString::fromUtf8(testsupport::readWholeFile(dir.filePath(QStringLiteral("tape_scn.txt"))))
                                  .split(QRegularExpression(QStringLiteral("\\r?\\n")))
                                  .filter(QRegularExpression(QStringLiteral("^ *\\d+, ")));
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    // One flag or none per scene: the 2000 and 1970 dates read as a clock never set, and 17:00
    // after 18:00 reads as a clock set back.
    const char *const kFlags[] = {"(clock not set?)", nullptr, "(clock not set?)", nullptr, "(clock set back?)"};
    for (int scene = 0; scene < 5; ++scene) {
        SCOPED_TRACE(lines[scene].toStdString());
        // Each line carries its own flag and never the other one.
        for (const char *flag : {"(clock not set?)", "(clock set back?)"})
            EXPECT_EQ(lines[scene].contains(QLatin1String(flag)), kFlags[scene] && qstrcmp(flag, kFlags[scene]) == 0);
    }
    qunsetenv("XDG_CONFIG_HOME");

    // The spreadsheet as LibreOffice reads it says the same in the scenes' datecode cells.
    const QString sheet = dir.filePath(QStringLiteral("tape.ods"));
    ASSERT_TRUE(QFileInfo::exists(sheet));
    // The sheet's existence is checked before this, so it is tested even where LibreOffice is
    // absent.
    REQUIRE_LIBREOFFICE();
    testsupport::OfficeJudge judge;
    const QStringList csv = judge.convertEach({sheet}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"));
    const QString cells = QString::fromUtf8(testsupport::readWholeFile(csv.value(0)));
    // The CSV counts match the scene lines: two scenes not set and one set back.
    EXPECT_EQ(cells.count(QStringLiteral("(clock not set?)")), 2) << cells.toStdString();
    EXPECT_EQ(cells.count(QStringLiteral("(clock set back?)")), 1) << cells.toStdString();
}
