// A file the program writes replaces the user's only when it is complete: a full disk
// (a file-size limit of a few bytes) keeps the old file and fails the command with
// the reason, and a writer killed halfway leaves nothing behind, on file systems that
// hold files without a name and on those that do not.
#include "support/childsetup.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

using testsupport::ourProgram;
using testsupport::readWholeFile;

void makeDv(const QString &path, int frames)
{
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", path, "--recording",
                                        QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames), "--recording",
                                        "2021-06-06 09:00:00,00:20:00:00,10"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class WholeFiles : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QTemporaryDir dir;
};

}  // namespace

// The scene file and the subtitles of a video exist; writing them anew on a disk with
// no room fails with the reason and status 1, and the old ones stay as they were.
TEST_F(WholeFiles, AFullDiskKeepsTheOldSceneAndSubtitleFiles)
{
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    const QString video = videos + QStringLiteral("/clip.avi");
    makeDv(video, 30);
    // Scenes of one second: not what the datecode gives, so a rewrite would show.
    auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/ci=1", "/sr"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QStringList before = entries(videos);
    ASSERT_EQ(before, (QStringList{"clip.avi", "clip.scn", "clip.srt"}));

    const struct {
        const char *action;
        const char *written;
    } cases[] = {{"/cd", "clip.scn"}, {"/sr", "clip.srt"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const QString written = videos + u'/' + QString::fromLatin1(c.written);
        const QByteArray old = readWholeFile(written);
        ASSERT_FALSE(old.isEmpty());
        run = testsupport::run(ourProgram(QStringLiteral("morvik")),
                               {"--batch", "--yes", "/o=" + video, QString::fromLatin1(c.action)}, 120000,
                               [] { testsupport::limitFileSize(40); });
        EXPECT_EQ(run.exitCode, 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains(("\"" + written + "\": " + qt_error_string(EFBIG)).toUtf8())) << run.err.constData();
        EXPECT_EQ(readWholeFile(written), old);
        EXPECT_EQ(entries(videos), before);
    }
}

// A conversion killed halfway leaves the folder as it was. Where the file system
// cannot hold a file without a name, the one it leaves names the dead writer, and the
// next run that writes into the folder removes it.
TEST_F(WholeFiles, AKilledConversionLeavesNothingBehind)
{
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    const QString video = videos + QStringLiteral("/long.avi");
    makeDv(video, 1500);

    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "file without a name");
        QProcess batch;
        if (named)
            batch.setChildProcessModifier([] { testsupport::refuseUnnamedFiles(); });
        batch.start(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/i"});
        ASSERT_TRUE(batch.waitForStarted());
        const auto pid = static_cast<pid_t>(batch.processId());
        // Until the writer holds its temporary file: by name in the folder, or as a
        // descriptor of a file of the folder without a name.
        const auto writing = [&] {
            if (named)
                return entries(videos).size() > 1;
            const QString fds = QStringLiteral("/proc/%1/fd/").arg(pid);
            for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                char target[4096];
                const ssize_t size = readlink(QFile::encodeName(fds + fd).constData(), target, sizeof target);
                if (size > 0 && QString::fromUtf8(target, size).startsWith(videos + QStringLiteral("/#")))
                    return true;
            }
            return false;
        };
        while (!writing() && !batch.waitForFinished(5)) {
        }
        ASSERT_EQ(batch.state(), QProcess::Running) << batch.readAllStandardError().constData();
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(batch.waitForFinished(30000));

        if (!named) {
            EXPECT_EQ(entries(videos), QStringList{"long.avi"});
            continue;
        }
        const QStringList left = entries(videos);
        ASSERT_EQ(left.size(), 2) << qPrintable(left.join(u' '));
        EXPECT_TRUE(left.first().startsWith(QStringLiteral(".long_in.avi.morvik-%1-").arg(pid)))
            << qPrintable(left.first());
        // The next run writes the scene file beside it and removes what the dead writer left.
        const auto next = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/cd"},
                                           120000, [] { testsupport::refuseUnnamedFiles(); });
        EXPECT_EQ(next.exitCode, 0) << next.err.constData();
        EXPECT_EQ(entries(videos), (QStringList{"long.avi", "long.scn"}));
    }
}
