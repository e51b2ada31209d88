// Whatever a run is asked to open or write and cannot, it says so, naming the file,
// and ends with status 1: a name that brings nothing into the list, a playlist or a
// script that cannot be read, a command whose output cannot be written, and --info
// or --riff on what is no file (without waiting for a writer of a named pipe).
#include "support/childsetup.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ourProgram;

QString makeDv(const QString &path)
{
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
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
    const QString video = makeDv(path("plain/clip.avi"));
    ASSERT_EQ(testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + video, "/ci=1"}).exitCode, 0);
    // Outputs in the way of a folder of their name, or in a folder nobody may write to.
    const QString blocked = makeDv(path("inTheWay/clip.avi"));
    ASSERT_TRUE(QFile::copy(path("plain/clip.scn"), path("inTheWay/clip.scn")));
    for (const char *output : {"inTheWay/clip.srt", "inTheWay/clip_scn.txt"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(output)));
    const QString locked = makeDv(path("readonly/clip.avi"));
    ASSERT_EQ(chmod(QFile::encodeName(path("readonly")).constData(), 0555), 0);
    // A video whose name leaves no room for the text export's longer suffix.
    const QString longName = path("plain/") + QString(251, u'n') + QStringLiteral(".avi");
    ASSERT_TRUE(QFile::copy(video, longName));
    ASSERT_TRUE(QFile::copy(path("plain/clip.scn"), path("plain/") + QString(251, u'n') + QStringLiteral(".scn")));
    ASSERT_TRUE(QFile::link(path("gone.avi"), path("dangling.avi")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.avi")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.avi")).constData(), 0600), 0);
    // A video whose only picture stream gives no frame rate: its header's scale is 0.
    QByteArray noRate = testsupport::readWholeFile(video);
    const qsizetype streamHeader = noRate.indexOf("strh");
    ASSERT_GT(streamHeader, 0);
    noRate.replace(streamHeader + 8 + 20, 4, QByteArray(4, '\0'));
    ASSERT_TRUE(testsupport::writeWholeFile(path("norate.avi"), noRate));

    const struct {
        QStringList args;  // of the program
        QString named;     // in the message
    } cases[] = {
        {{"--batch", "--yes", "/o=" + path("missing.avi")}, path("missing.avi")},
        {{"--batch", "--yes", "/l=" + path("nonexistent")}, path("nonexistent")},
        {{"--batch", "--yes", "/l=" + video}, video},
        {{"--batch", "--yes", "/u=" + path("missing.txt")}, path("missing.txt")},
        {{"--batch", "--yes", "/os=" + path("missing.txt")}, path("missing.txt")},
        {{"--batch", "--yes", "/os=" + path("fifo.avi")}, path("fifo.avi")},
        {{"--batch", "--yes", "/o=" + path("dangling.avi")}, path("dangling.avi")},
        {{"--batch", "--yes", "/o=" + path("folder.avi")}, path("folder.avi")},
        {{"--batch", "--yes", "/o=/dev/zero"}, QStringLiteral("/dev/zero")},
        {{"--batch", "--yes", "/o=" + path("fifo.avi")}, path("fifo.avi")},
        {{"--batch", "--yes", "/o=" + locked, "/cd"}, path("readonly/clip.scn")},
        {{"--batch", "--yes", "/o=" + locked, "/sr"}, path("readonly/clip.srt")},
        {{"--batch", "--yes", "/o=" + locked, "/ci=1"}, path("readonly/clip.scn")},
        {{"--batch", "--yes", "/o=" + blocked, "/sr"}, path("inTheWay/clip.srt")},
        {{"--batch", "--yes", "/o=" + blocked, "/x"}, path("inTheWay/clip_scn.txt")},
        {{"--batch", "--yes", "/o=" + longName, "/x"}, path("plain/") + QString(251, u'n') + QStringLiteral("_scn.txt")},
        {{"--batch", "--yes", "/o=" + path("norate.avi"), "/w"}, path("norate.avi")},
        {{"--info", path("norate.avi")}, path("norate.avi") + QStringLiteral(": not a readable AVI or DV file. The video stream cannot be read: its header gives no frame rate")},
        {{"--info", path("fifo.avi")}, path("fifo.avi")},
        {{"--info", path("folder.avi")}, path("folder.avi")},
        {{"--riff", path("fifo.avi")}, path("fifo.avi") + QStringLiteral(" cannot be read: it is a named pipe")},
        {{"--riff", path("folder.avi")}, path("folder.avi") + QStringLiteral(" cannot be read: it is a folder")},
        {{"--riff", path("missing.avi")}, path("missing.avi") + QStringLiteral(" does not exist")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(u' ')));
        const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), c.args, 60000,
                                          [] { testsupport::dropCapabilities(); });
        EXPECT_EQ(run.exitCode, 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.named.toUtf8())) << run.err.constData();
    }
    chmod(QFile::encodeName(path("readonly")).constData(), 0755);
    qunsetenv("XDG_CONFIG_HOME");
}

// A video whose name is no UTF-8 (Latin-1, from an old archive) is listed by a folder
// scan and processed like any other: its scene file gets its name, byte for byte.
TEST(OpenFailures, ANameThatIsNoUtf8IsListedAndProcessed)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    const QString made = makeDv(videos + QStringLiteral("/made.avi"));
    const QByteArray latin1 = QFile::encodeName(videos) + "/caf\xE9.avi";
    ASSERT_EQ(rename(QFile::encodeName(made).constData(), latin1.constData()), 0);
    const QString list = dir.filePath(QStringLiteral("list.txt"));

    const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/l=" + videos, "/a", "/cd", "/s=" + list});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    QStringList names;
    if (DIR *folder = opendir(QFile::encodeName(videos).constData())) {
        while (const dirent *entry = readdir(folder))
            names << QString::fromLatin1(entry->d_name);
        closedir(folder);
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{".", "..", QStringLiteral("caf\u00E9.avi"), QStringLiteral("caf\u00E9.scn")}));
    // The playlist names it in UTF-16, the byte kept as the character that stands for it.
    const QByteArray playlist = testsupport::readWholeFile(list);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(playlist.constData() + 2), (playlist.size() - 2) / 2);
    EXPECT_TRUE(text.contains(videos + QStringLiteral("/caf") + QChar(0xDCE9) + QStringLiteral(".avi"))) << qPrintable(text);
    qunsetenv("XDG_CONFIG_HOME");
}

// A name longer than the system takes is reported as such wherever it is opened, not
// as a file that does not exist.
TEST(OpenFailures, ANameTooLongSaysSo)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString tooLong = dir.filePath(QString(300, u'n'));
    const QStringList cases[] = {
        {"--info", tooLong + ".avi"},
        {"--frames", tooLong + ".avi"},
        {"--riff", tooLong + ".avi"},
        {"--batch", "--yes", "/o=" + tooLong + ".avi"},
        {"--batch", "--yes", tooLong + ".avi"},
        {"--batch", "--yes", "/l=" + tooLong},
        {"--batch", "--yes", "/l=" + tooLong + "/videos"},
        {"--batch", "--yes", "/u=" + tooLong + ".txt"},
        {"--batch", "--yes", "/os=" + tooLong + ".txt"},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(qPrintable(args.join(u' ')));
        const auto run = testsupport::run(ourProgram(QStringLiteral("morvik")), args, 60000);
        EXPECT_EQ(run.exitCode, 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains("the name is too long")) << run.err.constData();
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// The same video named on the command line, its name's bytes given as they are (as a
// file manager's "Open with" gives them), opens for every headless mode and switch.
TEST(OpenFailures, ANameThatIsNoUtf8OpensWhenNamedOnTheCommandLine)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString made = makeDv(dir.filePath(QStringLiteral("made.avi")));
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/vid\xE9o.avi";
    ASSERT_EQ(rename(QFile::encodeName(made).constData(), latin1.constData()), 0);
    const QByteArray scn = QFile::encodeName(dir.path()) + "/vid\xE9o.scn";
    // A shell puts the byte into the argument: QProcess would encode the argument as UTF-8.
    const struct {
        QString mode;
        QString prefix;  // of the name's argument
        QString after;
        bool writesScn;
    } cases[] = {
        {"--info", "", "", false},
        {"--frames", "", "", false},
        {"--riff", "", "", false},
        {"--batch", "/o=", "/cd", true},
        {"--batch", "", "/cd", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.mode + u' ' + c.prefix + u' ' + c.after));
        ::unlink(scn.constData());
        const QString script = QStringLiteral("exec \"$0\" %1 \"%2$1/$(printf 'vid\\351o.avi')\" %3").arg(c.mode, c.prefix, c.after);
        const auto run = testsupport::run(QStringLiteral("/bin/sh"), {"-c", script, ourProgram(QStringLiteral("morvik")), dir.path()});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        if (!c.writesScn) {
            EXPECT_FALSE(run.out.isEmpty());
        }
        struct stat info {};
        EXPECT_EQ(::stat(scn.constData(), &info) == 0, c.writesScn);
    }
    qunsetenv("XDG_CONFIG_HOME");
}
