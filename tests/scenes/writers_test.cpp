// The line writers of the scenes: the subtitle file and the text export.
#include "scenes/scenetextwriter.h"
#include "scenes/srtwriter.h"

#include "base/formatsettings.h"
#include "media/dvfilters/datecodescenes.h"
#include "media/syntheticdv.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Splits a written file on CR LF. The final CR LF is chopped first so it gives no empty trailing
// entry, and an empty file gives an empty list. Blank separator lines inside the file stay as
// empty strings.
QStringList linesOf(const QString &path)
{
    QString text = QString::fromUtf8(testsupport::readWholeFile(path));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")) || text.isEmpty()) << "every line ends with CR LF";
    text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

}  // namespace

// Times run frame / fps in seconds with milliseconds. At 25 fps one frame is 40 ms. At 30000/1001
// fps one frame is about 33.37 ms, shown as 033, and 30 frames are 1.001 s. 2160013 frames at 25
// fps are 86400.52 s, so hours go past 23 instead of wrapping.
TEST(SrtTime, FramesAtTheTwoRates)
{
    struct Case {
        int64_t frame;
        double fps;
        const char *text;
    } const cases[] = {
        {0, 25, "00:00:00,000"},          {1, 25, "00:00:00,040"},
        {1, 30000.0 / 1001, "00:00:00,033"}, {90000, 25, "01:00:00,000"},
        {30, 30000.0 / 1001, "00:00:01,001"}, {2160000 + 13, 25, "24:00:00,520"},
        {1499, 25, "00:00:59,960"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(srtTime(c.frame, c.fps), QString::fromLatin1(c.text)) << c.frame << " at " << c.fps;
}

TEST(WriteSrt, OneBlockPerShownStateEndingWhereTheNextBegins)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("holiday.avi"));
    // A stale subtitle file exists before the writer opens. The expectation holds only the new
    // blocks, so the old content is replaced, not appended to.
    testsupport::writeWholeFile(srtFilePath(video), "old subtitles that must go\r\n");
    {
        // The writer is scoped so it is destroyed, and its file finished, before the file is read
        // below.
        SrtWriter srt(video, 25);
        // The calls step 25 frames (1 s). A block ends when the next differing state begins.
        // Frames 50 and 75, with both lines empty, end block 2 at 2 s and start nothing. Frame 125
        // ends block 3 at 5 s.
        srt.onSubtitle(0, QStringLiteral("14/07/2003"), QStringLiteral("10:00:00"));
        srt.onSubtitle(25, QStringLiteral("14/07/2003"), QString());
        srt.onSubtitle(50, QString(), QString());
        srt.onSubtitle(75, QString(), QString());
        srt.onSubtitle(100, QString(), QStringLiteral("Été à la plage"));
        srt.onSubtitle(125, QString(), QString());
        EXPECT_EQ(srt.count(), 3);
        EXPECT_TRUE(srt.ok());
    }
    EXPECT_EQ(srtFilePath(video), dir.filePath(QStringLiteral("holiday.srt")));
    const QByteArray bytes = testsupport::readWholeFile(srtFilePath(video));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    // An empty line inside a block is written as a single space, because a truly blank line would
    // end the subtitle block early.
    EXPECT_EQ(linesOf(srtFilePath(video)),
              (QStringList{"1", "00:00:00,000 --> 00:00:01,000", "14/07/2003", "10:00:00", "",
                           "2", "00:00:01,000 --> 00:00:02,000", "14/07/2003", " ", "",
                           "3", "00:00:04,000 --> 00:00:05,000", " ", QStringLiteral("Été à la plage"), ""}));
}

TEST(WriteSrt, AbandonedRunKeepsTheFinishedBlocksOnly)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("a.avi"));
    {
        SrtWriter srt(video, 25);
        // The state at frame 0 is closed at frame 10 (0.4 s) when the next begins. The state from
        // frame 10 is never closed before the writer goes, and it does not appear in the file.
        srt.onSubtitle(0, QStringLiteral("one"), QStringLiteral("1"));
        srt.onSubtitle(10, QStringLiteral("two"), QStringLiteral("2"));
    }
    EXPECT_EQ(linesOf(srtFilePath(video)),
              (QStringList{"1", "00:00:00,000 --> 00:00:00,400", "one", "1", ""}));
}

TEST(WriteSrt, UnwritableFolderFailsQuietlyAndSaysSo)
{
    // The folder does not exist, so no file can be made. The calls still return normally, and only
    // ok() reports the failure.
    SrtWriter srt(QStringLiteral("/nonexistent-folder/a.avi"), 25);
    srt.onSubtitle(0, QStringLiteral("x"), QString());
    srt.onSubtitle(5, QString(), QString());
    EXPECT_FALSE(srt.ok());
}

namespace {

// The subtitle file that the datecode detector's lines make over the frames.
QStringList srtOfDetector(const InlayRecord &settings, int frames, const std::function<DateTime(int)> &datecodeOf)
{
    using namespace syntheticdv;
    // The temporary folder is declared outside the writer's scope, so it outlives the writer and
    // the file can still be read after the writer is destroyed.
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("video.avi"));
    {
        SrtWriter srt(video, 25);
        SceneDetectCore detector;
        detector.setInlaySettings(settings);
        // Each frame for which the detector produces lines hands its frame number and both lines
        // straight to the subtitle writer.
        detector.setSubtitleCallback([&](const FrameInfo &current, const QString &l1, const QString &l2) {
            srt.onSubtitle(current.frame, l1, l2);
        });
        detector.startStreaming(kDv625.frameTime);
        for (int i = 0; i < frames; ++i) {
            FrameSpec frameSpec;
            frameSpec.datecode = datecodeOf(i);
            detector.processSample(makeFrame(frameSpec));
        }
        // The stream is ended while the writer still exists. The last expectation below shows the
        // open block then closed at the frame count.
        detector.endOfStream();
    }
    return linesOf(srtFilePath(video));
}

}  // namespace

TEST(WriteSrt, FedByTheDatecodeDetector)
{
    using syntheticdv::at;
    using syntheticdv::seconds;
    // Default format settings keep the date and time texts independent of settings left by earlier
    // tests.
    setFormatSettings(FormatSettings{});
    InlayRecord settings;
    // With %D1 and format1 the first line reads "2003-07-14". The time line later comes from %D2
    // with format2, giving "10:00:00".
    settings.template1 = QStringLiteral("%D1");
    settings.format1 = QStringLiteral("yyyy-mm-dd");
    settings.format2 = QStringLiteral("hh:nn:ss");

    // Each new scene, date only, for 5 seconds: one block per recording, the second
    // from its start at frame 1000 (40 s) to 45 s.
    settings.when = InlayWhen::kEachNewScene;
    // An empty second template gives a second line of a single space in each block.
    settings.template2 = QString();
    settings.duration = 5;
    EXPECT_EQ(srtOfDetector(settings, 1200,
                            [](int i) {
                                // i / 25 makes the datecode tick once a second. A jump to another
                                // day at frame 1000 marks a new recording.
                                return i < 1000 ? at(2003, 7, 14, 10, 0, 0) + seconds(i / 25)
                                                : at(2003, 7, 15, 18, 30, 0) + seconds((i - 1000) / 25);
                            }),
              (QStringList{"1", "00:00:00,000 --> 00:00:05,000", "2003-07-14", " ", "",
                           "2", "00:00:40,000 --> 00:00:45,000", "2003-07-15", " ", ""}));

    // Permanently, with the time: one block a second, the last ending at the frame count.
    settings.when = InlayWhen::kPermanently;
    settings.template2 = QStringLiteral("%D2");
    // 60 frames at 25 fps last 2.4 s. The time changes at frames 25 and 50, giving three blocks.
    EXPECT_EQ(srtOfDetector(settings, 60, [](int i) { return at(2003, 7, 14, 10, 0, 0) + seconds(i / 25); }),
              (QStringList{"1", "00:00:00,000 --> 00:00:01,000", "2003-07-14", "10:00:00", "",
                           "2", "00:00:01,000 --> 00:00:02,000", "2003-07-14", "10:00:01", "",
                           "3", "00:00:02,000 --> 00:00:02,400", "2003-07-14", "10:00:02", ""}));
}

TEST(WriteScnText, HeaderSceneLinesAndFooter)
{
    setFormatSettings(FormatSettings{});
    QTemporaryDir dir;
    // A non-ASCII folder name checks that the path reaches the header unchanged.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Films/Été")));
    const QString video = dir.filePath(QStringLiteral("Films/Été/A.AVI"));
    {
        // The export is written beside the video as its base name plus "_scn.txt", as the path
        // checked below shows.
        SceneTextWriter text(video);
        Scene first(0, 705);
        first.startText = QStringLiteral("0:00:00:00");
        first.endText = QStringLiteral("0:00:28:04");
        first.durationText = QStringLiteral("28.20");
        first.datecodeText = QStringLiteral("14/07/2007 10:32:05");
        first.timecodeText = QStringLiteral("01.12.30.05");
        first.title = QStringLiteral("Arrival, by car");
        first.subtitle = QStringLiteral("at the beach");
        text.writeScene(first);
        Scene untitled(705, 800);
        untitled.datecodeText = QStringLiteral("N/A");
        untitled.timecodeText = QStringLiteral("N/A");
        text.writeScene(untitled);
        // The same scene is written twice, but the third line is still numbered 3. Numbering
        // therefore follows the writer's own count, not anything in the scene.
        text.writeScene(untitled);
    }
    const QString written = dir.filePath(QStringLiteral("Films/Été/A_scn.txt"));
    ASSERT_TRUE(QFile::exists(written));
    const QStringList lines = linesOf(written);
    // The file has 11 header lines, 3 scene lines and 5 footer lines.
    ASSERT_EQ(lines.size(), 11 + 3 + 5u);
    const QString rule = QStringLiteral("//--------------------------------------------------");
    EXPECT_EQ(lines.mid(0, 11),
              (QStringList{rule, "// List of scenes of the video file:", "//",
                           QStringLiteral("// ***   ") + video + QStringLiteral("   ***"), "//",
                           "// exported by Morvik version 7.2.1 En", "// with format:",
                           "// scene number, start, end, duration, datecode, timecode, caption", "//", rule, ""}));
    // The path as it is: on Linux another case names another file.
    EXPECT_TRUE(lines[3].contains(QStringLiteral("/Films/Été/A.AVI")));
    // Fields are joined with ", " and the number is right-aligned to three characters. Commas
    // inside the title are written as they are.
    EXPECT_EQ(lines[11], QStringLiteral("  1, 0:00:00:00, 0:00:28:04, 28.20, 14/07/2007 10:32:05, 01.12.30.05, "
                                        "Arrival, by car, at the beach"));
    // A scene whose texts were never set gives empty fields, keeping every separator.
    EXPECT_EQ(lines[12], QStringLiteral("  2, , , , N/A, N/A, , "));
    EXPECT_TRUE(lines[13].startsWith(QStringLiteral("  3, ")));
    // The footer is a blank line, the rule, a termination line and a closing "//".
    EXPECT_EQ(lines[14], QString());
    EXPECT_EQ(lines[15], rule);
    EXPECT_TRUE(lines[16].startsWith(QStringLiteral("// Terminated at ")));
    EXPECT_TRUE(lines[16].contains(QStringLiteral(" at ")));
    EXPECT_TRUE(lines[17].startsWith(QStringLiteral("// Visit my web site http")));
    EXPECT_EQ(lines[18], QStringLiteral("//"));
}
