// What a headless batch run answers and writes.
#include "actions/batchuser.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// Reads back all that was written to the temporary stream. The flush moves buffered output into
// the file, and the rewind goes back to its start: after writing, the position sits at the end and
// fread would find nothing. The bytes are gathered in 256-byte pieces and decoded as local 8-bit
// text.
QString written(std::FILE *file)
{
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    // fread returns 0 at the end of the file, which ends the loop; a short last piece is appended
    // with its own length n.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, static_cast<qsizetype>(n));
    return QString::fromLocal8Bit(bytes);
}

}  // namespace

TEST(BatchUser, NoToAllByDefaultReportingTheQuestion)
{
    std::FILE *out = std::tmpfile();
    // First argument false: every question is answered No to all. Last argument false: progress
    // comes as plain lines rather than one redrawn terminal line.
    BatchUser no(false, out, false);
    EXPECT_EQ(no.ask(QStringLiteral("Do you really want to delete the existing file /v/a.scn?\r\nIf you answer"), true),
              kAnswerNoToAll);
    // The CR LF inside the question comes out as one space, so the report stays on one line after
    // "Skipped: ".
    EXPECT_EQ(written(out), QStringLiteral("Skipped: Do you really want to delete the existing file /v/a.scn? If you answer\n"));
    std::fclose(out);

    std::FILE *quiet = std::tmpfile();
    // With true, every question is answered Yes to all and nothing is written about it.
    BatchUser yes(true, quiet, false);
    EXPECT_EQ(yes.ask(QStringLiteral("Overwrite?"), false), kAnswerYesToAll);
    EXPECT_TRUE(written(quiet).isEmpty());
    std::fclose(quiet);
}

TEST(BatchUser, MessagesErrorsAndProgressLines)
{
    std::FILE *out = std::tmpfile();
    BatchUser user(false, out, false);
    user.showStatus(QStringLiteral("Converting a.avi in type 1"), StatusRole::Command);
    user.startProgress(1000);
    // Steps of 7 pass 0, 7, …, 994, so the tenths are crossed at uneven values and the loop never
    // reaches 1000 itself; the call after the loop gives the 100 % line.
    for (int p = 0; p <= 1000; p += 7)
        user.setProgress(p);
    user.setProgress(1000);
    user.endProgress();
    user.showError(QStringLiteral("An error occured while converting /v/a.avi in type 1\rThe current file has been aborted."));
    user.showSkipped(QStringLiteral("Convert in type 1 does not apply to /v/b.avi: it holds no DV video."));
    // showSkipped is counted apart from errors: after one error and one skipped file errorCount is
    // 1.
    EXPECT_EQ(user.errorCount(), 1) << "a file left out is no error";
    const QStringList lines = written(out).split(u'\n');
    // 15 pieces: the status line, 11 progress lines, the error, the skipped line and the empty
    // piece after the last line feed.
    ASSERT_EQ(lines.size(), 15) << qPrintable(lines.join(u'\n'));
    EXPECT_EQ(lines[0], QStringLiteral("Converting a.avi in type 1"));
    // A plain line at each tenth the progress passes, however it steps, up to 100 %.
    const QRegularExpression progressLine(QStringLiteral("^Converting a.avi in type 1: +(\\d+)%( .*)?$"));
    int last = -1;
    for (int i = 1; i <= 11; ++i) {
        const QRegularExpressionMatch match = progressLine.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(lines[i]);
        const int percent = match.captured(1).toInt();
        EXPECT_EQ(percent / 10, i - 1) << qPrintable(lines[i]);
        EXPECT_GT(percent, last);
        last = percent;
    }
    EXPECT_EQ(last, 100);
    // The lone CR inside the error becomes a space too.
    EXPECT_EQ(lines[12], QStringLiteral("Error: An error occured while converting /v/a.avi in type 1 The current "
                                        "file has been aborted."));
    EXPECT_EQ(lines[13], QStringLiteral("Skipped: Convert in type 1 does not apply to /v/b.avi: it holds no DV video."));
    std::fclose(out);
}

// On a terminal the progress is one line redrawn in place: the frames done of the
// file's, and, in a run of several files, the run's share counted in frames.
TEST(BatchUser, TerminalRedrawsOneProgressLineInPlace)
{
    std::FILE *out = std::tmpfile();
    BatchUser user(false, out, true);
    // Two files of 6000 frames in all; this is the second, of 3000 frames, with 3000 counted
    // before it. Half of it then gives a run share of (3000 + 1500) / 6000 = 75 %.
    user.startRun(2, 6000);
    user.startFile(2, 3000, 3000);
    user.showStatus(QStringLiteral("Extracting audio from a.avi"), StatusRole::Command);
    // Progress counts in its own units: 2 of 4 maps to 1500 of the file's 3000 frames, drawn as 10
    // of 20 marks.
    user.startProgress(4);
    user.setProgress(1);
    user.setProgress(2);
    user.setProgress(4);
    user.endProgress();
    user.showStatus(QStringLiteral("Ready"), StatusRole::Ready);
    const QString text = written(out);
    const qsizetype first = text.indexOf(u'\r');
    ASSERT_GE(first, 0) << qPrintable(text);
    // The text from the first carriage return to the line feed that ends the redrawn line.
    const QString bar = text.mid(first, text.indexOf(u'\n', first) - first);
    // Four drawings of the line, each from its start, none ending it.
    EXPECT_EQ(bar.count(u'\r'), 4) << qPrintable(bar);
    EXPECT_TRUE(bar.contains(QStringLiteral("\r[##########..........]  50% 1500/3000 frames"))) << qPrintable(bar);
    EXPECT_TRUE(bar.contains(QStringLiteral("| run 75% file 2/2"))) << qPrintable(bar);
    EXPECT_TRUE(bar.contains(QStringLiteral("\r[####################] 100% 3000/3000 frames"))) << qPrintable(bar);
    EXPECT_TRUE(bar.contains(QStringLiteral("| run 100% file 2/2"))) << qPrintable(bar);
    // The last drawing shows the status text and ends with the ANSI erase-to-end-of-line sequence,
    // so nothing of a longer earlier drawing stays visible.
    EXPECT_TRUE(bar.endsWith(QStringLiteral("Extracting audio from a.avi\x1b[K"))) << qPrintable(bar);
    // Only the next status ends the redrawn line with a line feed.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\x1b[K\nReady\n"))) << qPrintable(text);
    std::fclose(out);
}

TEST(BatchUser, ProgressTellsTheTimeLeftInMinutesAndSeconds)
{
    std::FILE *out = std::tmpfile();
    BatchUser user(false, out, false);
    std::chrono::steady_clock::time_point now{};
    // The clock is the test's own: it starts at a zero time point and moves only when the test
    // advances now.
    user.setClock([&now] { return now; });
    user.startRun(2, 200000);
    user.startFile(1, 100000, 0);
    user.showStatus(QStringLiteral("Converting a.avi in type 1"), StatusRole::Command);
    user.startProgress(100);
    // 100 s for 10 % of 100000 frames is 10000 frames at 100 fps. The 90000 frames left take 900 s
    // (15:00); the run's 190000 left take 1900 s (31:40).
    now += std::chrono::seconds(100);
    user.setProgress(10);
    // By 3600 s, 50000 frames are done: about 13.9 fps, printed as 13. The 50000 left take 3600 s
    // (1:00:00) and the run's 150000 take 10800 s (3:00:00), so the time left uses the unrounded
    // rate.
    now += std::chrono::seconds(3500);
    user.setProgress(50);
    EXPECT_EQ(written(out).split(u'\n').mid(1, 3),
              QStringList({"Converting a.avi in type 1: 0% 0/100000 frames | run 0% file 1/2",
                           "Converting a.avi in type 1: 10% 10000/100000 frames 100 fps 15:00 left | run 5% file 1/2 "
                           "31:40 left",
                           "Converting a.avi in type 1: 50% 50000/100000 frames 13 fps 1:00:00 left | run 25% file 1/2 "
                           "3:00:00 left"}));
    std::fclose(out);
}
