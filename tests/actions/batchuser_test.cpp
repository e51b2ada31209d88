// What a headless batch run answers and writes.
#include "actions/batchuser.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

QString written(std::FILE *file)
{
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, static_cast<qsizetype>(n));
    return QString::fromLocal8Bit(bytes);
}

}  // namespace

TEST(BatchUser, NoToAllByDefaultReportingTheQuestion)
{
    std::FILE *out = std::tmpfile();
    BatchUser no(false, out, false);
    EXPECT_EQ(no.ask(QStringLiteral("Do you really want to delete the existing file /v/a.scn?\r\nIf you answer"), true),
              kAnswerNoToAll);
    EXPECT_EQ(written(out), QStringLiteral("Skipped: Do you really want to delete the existing file /v/a.scn? If you answer\n"));
    std::fclose(out);

    std::FILE *quiet = std::tmpfile();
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
    for (int p = 0; p <= 1000; p += 10)
        user.setProgress(p);
    user.endProgress();
    user.showError(QStringLiteral("An error occured while converting /v/a.avi in type 1\rThe current file has been aborted."));
    user.showSkipped(QStringLiteral("Convert in type 1 does not apply to /v/b.avi: it holds no DV video."));
    EXPECT_EQ(user.errorCount(), 1) << "a file left out is no error";
    EXPECT_EQ(written(out), QStringLiteral("Converting a.avi in type 1\n0%\n25%\n50%\n75%\n100%\n"
                                           "Error: An error occured while converting /v/a.avi in type 1 The current "
                                           "file has been aborted.\n"
                                           "Skipped: Convert in type 1 does not apply to /v/b.avi: it holds no DV video.\n"));
    std::fclose(out);
}

TEST(BatchUser, TerminalDrawsOneBarInPlace)
{
    std::FILE *out = std::tmpfile();
    BatchUser user(false, out, true);
    user.showStatus(QStringLiteral("Extracting audio from a.avi"), StatusRole::Command);
    user.startProgress(4);
    user.setProgress(2);
    user.endProgress();
    user.showStatus(QStringLiteral("Ready"), StatusRole::Ready);
    const QString text = written(out);
    EXPECT_TRUE(text.contains(QStringLiteral("\r[###############...............]  50% Extracting audio from a.avi")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("a.avi\nReady\n")));
}
