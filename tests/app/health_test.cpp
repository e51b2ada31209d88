// `morvik --health` on a tape whose damage, timecode and dates the test sets with the
// sample generator: every count and first frame is what was set.
#include "support/reportschema.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ourProgram;

TEST(Health, SumsUpTheDamageTimecodeAndDatesSetOnATape)
{
    QTemporaryDir dir;
    const QString tape = dir.filePath(QStringLiteral("tape.avi"));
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
    const auto tally = [&](const QJsonObject &object, const char *key) {
        const QJsonObject t = object[QLatin1String(key)].toObject();
        return std::pair<int, int>(t[QStringLiteral("frames")].toInt(), t[QStringLiteral("first_frame")].toInt(-1));
    };
    EXPECT_EQ(h[QStringLiteral("frames")].toInt(), 50);
    EXPECT_EQ(h[QStringLiteral("recordings")].toInt(), 5);
    EXPECT_EQ(tally(h, "date_breaks"), std::make_pair(4, 10));
    EXPECT_EQ(tally(h, "damaged"), std::make_pair(6, 22)) << "22, 23, 24, 33, 45's sound and 47's pack";
    EXPECT_EQ(tally(h, "longest_damaged_run"), std::make_pair(3, 22));
    EXPECT_EQ(h[QStringLiteral("concealed_blocks")].toInt(), 15);
    EXPECT_EQ(h[QStringLiteral("error_blocks")].toInt(), 2);
    EXPECT_EQ(tally(h, "sound_errors"), std::make_pair(1, 45));
    EXPECT_EQ(h[QStringLiteral("lost_samples")].toInt(), 50);
    EXPECT_EQ(tally(h, "missing_packs"), std::make_pair(1, 47));
    // 30 repeats 29's timecode; 40 jumps; 47's missing pack is no break.
    EXPECT_EQ(tally(h, "timecode_repeats"), std::make_pair(1, 30));
    EXPECT_EQ(tally(h, "timecode_breaks"), std::make_pair(1, 40));
    const QJsonObject clock = h[QStringLiteral("clock_faults")].toObject();
    EXPECT_EQ(tally(clock, "unset_clock"), std::make_pair(10, 0));
    EXPECT_EQ(tally(clock, "epoch"), std::make_pair(10, 10));
    EXPECT_EQ(tally(clock, "backwards"), std::make_pair(1, 40));
    EXPECT_EQ(tally(clock, "future"), std::make_pair(0, -1));

    const auto text = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--health", tape});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains("Clock faults: 10 frames, the first at frame 0 dated 1 Jan 2000 at midnight (clock not set?)"))
        << text.out.constData();

    const auto unreadable = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--health", dir.filePath("absent.avi")});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.contains("absent.avi")) << unreadable.err.constData();
}
