// Whatever a run is asked to open or write and cannot, it says so, naming the file,
// and ends with status 1: a name that brings nothing into the list, a playlist or a
// script that cannot be read, and a command whose output cannot be written.
#include "support/childsetup.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testsupport::OurProgram;

QString MakeDv(const QString &path)
{
    const auto made = testsupport::Run(OurProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", path, "--recording", "2021-06-05 14:30:00,00:10:00:00,14"});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

}  // namespace

TEST(OpenFailures, EachIsNamedWithItsReasonAndEndsWithStatusOne)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const auto path = [&](const char *name) { return dir.filePath(QString::fromUtf8(name)); };
    for (const char *folder : {"plain", "readonly", "inTheWay"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(folder)));
    const QString video = MakeDv(path("plain/clip.avi"));
    ASSERT_EQ(testsupport::Run(OurProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/ci=1"}).exitCode, 0);
    // Outputs in the way of a folder of their name, or in a folder nobody may write to.
    const QString blocked = MakeDv(path("inTheWay/clip.avi"));
    ASSERT_TRUE(QFile::copy(path("plain/clip.scn"), path("inTheWay/clip.scn")));
    for (const char *output : {"inTheWay/clip.srt", "inTheWay/clip_scn.txt"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(output)));
    const QString locked = MakeDv(path("readonly/clip.avi"));
    ASSERT_EQ(chmod(QFile::encodeName(path("readonly")).constData(), 0555), 0);
    // A video whose name leaves no room for the text export's longer suffix.
    const QString longName = path("plain/") + QString(251, u'n') + QStringLiteral(".avi");
    ASSERT_TRUE(QFile::copy(video, longName));
    ASSERT_TRUE(QFile::copy(path("plain/clip.scn"), path("plain/") + QString(251, u'n') + QStringLiteral(".scn")));
    ASSERT_TRUE(QFile::link(path("gone.avi"), path("dangling.avi")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.avi")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.avi")).constData(), 0600), 0);

    const struct {
        QStringList args;
        QString named;  // in the message
    } cases[] = {
        {{"/o=" + path("missing.avi")}, path("missing.avi")},
        {{"/l=" + path("nonexistent")}, path("nonexistent")},
        {{"/l=" + video}, video},
        {{"/u=" + path("missing.txt")}, path("missing.txt")},
        {{"/os=" + path("missing.txt")}, path("missing.txt")},
        {{"/os=" + path("fifo.avi")}, path("fifo.avi")},
        {{"/o=" + path("dangling.avi")}, path("dangling.avi")},
        {{"/o=" + path("folder.avi")}, path("folder.avi")},
        {{"/o=/dev/zero"}, QStringLiteral("/dev/zero")},
        {{"/o=" + path("fifo.avi")}, path("fifo.avi")},
        {{"/o=" + locked, "/cd"}, path("readonly/clip.scn")},
        {{"/o=" + locked, "/sr"}, path("readonly/clip.srt")},
        {{"/o=" + locked, "/ci=1"}, path("readonly/clip.scn")},
        {{"/o=" + blocked, "/sr"}, path("inTheWay/clip.srt")},
        {{"/o=" + blocked, "/x"}, path("inTheWay/clip_scn.txt")},
        {{"/o=" + longName, "/x"}, path("plain/") + QString(251, u'n') + QStringLiteral("_scn.txt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(u' ')));
        const auto run = testsupport::Run(OurProgram(QStringLiteral("morvik")), QStringList{"--batch", "--yes"} + c.args,
                                          60000, [] { testsupport::DropCapabilities(); });
        EXPECT_EQ(run.exitCode, 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains("Error: ")) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.named.toUtf8())) << run.err.constData();
    }
    chmod(QFile::encodeName(path("readonly")).constData(), 0755);
    qunsetenv("XDG_CONFIG_HOME");
}
