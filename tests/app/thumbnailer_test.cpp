// The thumbnailer a file manager runs: the Exec line of the installed .thumbnailer file,
// with its %s, %i and %o put in as the file manager puts them, writes the video's first
// picture at the shape it is shown in and within the size asked; a file with no picture
// to show gets no output and a status that says so.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ourProgram;

// The Exec line of the thumbnailer file, split into program and arguments, with our
// program in place of the installed one and the file manager's values put in.
QStringList thumbnailerCommand(const QString &size, const QString &input, const QString &output)
{
    QSettings entry(QStringLiteral(MORVIK_TESTS_DIR "/../src/app/morvik.thumbnailer"), QSettings::IniFormat);
    const QString exec = entry.value(QStringLiteral("Thumbnailer Entry/Exec")).toString();
    EXPECT_TRUE(exec.startsWith(QStringLiteral("morvik "))) << exec.toStdString();
    QStringList words = exec.split(u' ', Qt::SkipEmptyParts);
    for (QString &word : words) {
        if (word == QStringLiteral("%s"))
            word = size;
        else if (word == QStringLiteral("%i"))
            word = input;
        else if (word == QStringLiteral("%o"))
            word = output;
    }
    words[0] = ourProgram(QStringLiteral("morvik"));
    return words;
}

testsupport::ProcessResult runThumbnailer(const QString &size, const QString &input, const QString &output)
{
    const QStringList command = thumbnailerCommand(size, input, output);
    return testsupport::run(command.first(), command.mid(1));
}

struct Shape {
    const char *system;
    const char *aspect;
    const char *size;
    int width;
    int height;
};

}  // namespace

TEST(Thumbnailer, WritesTheFirstPictureAtItsShapeWithinTheSizeAsked)
{
    REQUIRE_TOOL("ffprobe");
    // Shown at 768 x 576 (PAL 4:3), 1024 x 576 (PAL 16:9), 640 x 480 (NTSC 4:3),
    // 853 x 480 (NTSC 16:9); brought within the box, never enlarged.
    const Shape kShapes[] = {
        {"pal", "4:3", "256", 256, 192},   {"pal", "16:9", "256", 256, 144}, {"ntsc", "4:3", "128", 128, 96},
        {"ntsc", "16:9", "256", 256, 144}, {"pal", "4:3", "1024", 768, 576},
    };
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    for (const Shape &shape : kShapes) {
        const QString name = QStringLiteral("%1_%2").arg(shape.system, QString::fromLatin1(shape.aspect).remove(u':'));
        SCOPED_TRACE(qPrintable(name + QStringLiteral(" at ") + shape.size));
        const QString video = dir.filePath(name + QStringLiteral(".avi"));
        const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                           {"--system", shape.system, "--aspect", shape.aspect, "--out", video,
                                            "--recording", "2021-06-05 14:30:00,00:10:00:00,3"});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        const QString png = dir.filePath(name + QStringLiteral("_") + shape.size + QStringLiteral(".png"));
        const auto thumbnail = runThumbnailer(QString::fromLatin1(shape.size), video, png);
        ASSERT_EQ(thumbnail.exitCode, 0) << thumbnail.err.constData();
        EXPECT_TRUE(thumbnail.err.isEmpty()) << thumbnail.err.constData();
        const auto probed = testsupport::run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                                                         "stream=codec_name,width,height", "-of",
                                                                         "csv=p=0", png});
        EXPECT_EQ(probed.out.trimmed(), QStringLiteral("png,%1,%2").arg(shape.width).arg(shape.height).toUtf8());
        // The picture, not a blank.
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_NE(image.pixel(image.width() / 8, image.height() / 2), image.pixel(image.width() * 7 / 8, image.height() / 2));
    }
    // Nothing but the input and the output is touched: no settings are read or written.
    EXPECT_TRUE(QDir(config).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(Thumbnailer, AFileWithNoPictureGetsNoOutputAndAStatusThatSaysSo)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(text, "not a video at all\n"));
    const QString cut = dir.filePath(QStringLiteral("cut.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--out", cut, "--recording", "2021-06-05 14:30:00,00:10:00:00,3"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    // The headers alone: the first frame is gone.
    QFile file(cut);
    ASSERT_TRUE(file.resize(2048));
    for (const QString &input : {text, cut, dir.filePath(QStringLiteral("absent.avi"))}) {
        SCOPED_TRACE(qPrintable(input));
        const QString png = dir.filePath(QStringLiteral("out.png"));
        const auto thumbnail = runThumbnailer(QStringLiteral("256"), input, png);
        EXPECT_EQ(thumbnail.exitCode, 1) << thumbnail.err.constData();
        EXPECT_TRUE(thumbnail.err.contains("no thumbnail of")) << thumbnail.err.constData();
        EXPECT_FALSE(QFile::exists(png));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
    const auto badSize = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--thumbnail", "-s", "big", text, "x.png"});
    EXPECT_EQ(badSize.exitCode, 2);
    EXPECT_TRUE(badSize.err.contains("-s big")) << badSize.err.constData();
}

// A file manager runs the thumbnailer in a sandbox as GNOME's does (bubblewrap: the
// system read-only, no network, no environment, the input read-only, an output folder):
// the picture comes out, a damaged file gets none, and the program writes nothing
// anywhere else: the sandbox's /tmp and home, folders of the test's own, stay empty.
TEST(Thumbnailer, InAFileManagersSandboxItTouchesNothingButTheInputAndTheOutput)
{
    if (!testsupport::haveTool(QStringLiteral("bwrap")))
        GTEST_SKIP() << "bwrap (Debian's bubblewrap) is not installed: the thumbnailer's sandbox cannot be made";
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("tape.avi"));
    const auto made = testsupport::run(ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--aspect", "16:9", "--out", video, "--recording", "2021-06-05 14:30:00,00:10:00:00,3"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QString damaged = dir.filePath(QStringLiteral("damaged.avi"));
    ASSERT_TRUE(QFile::copy(video, damaged));
    ASSERT_TRUE(QFile(damaged).resize(2048));
    for (const char *folder : {"output", "scratch", "home"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QLatin1String(folder))));

    const QStringList system = {"--ro-bind", "/usr", "/usr", "--ro-bind", "/etc/ld.so.cache", "/etc/ld.so.cache",
                                "--ro-bind-try", "/etc/alternatives", "/etc/alternatives",
                                "--symlink", "usr/lib", "/lib", "--symlink", "usr/lib64", "/lib64", "--symlink", "usr/bin", "/bin",
                                "--proc", "/proc", "--dev", "/dev", "--chdir", "/", "--unshare-all", "--die-with-parent",
                                "--clearenv", "--setenv", "GIO_USE_VFS", "local", "--setenv", "HOME", "/home"};
    // Containers often forbid the namespaces and mounts a sandbox needs.
    if (testsupport::run(QStringLiteral("bwrap"), system + QStringList{"/usr/bin/true"}).exitCode != 0)
        GTEST_SKIP() << "this machine lets bwrap make no sandbox (no user namespaces or mounts): the thumbnailer is not run in one";
    const auto sandboxed = [&](const QString &input) {
        const QStringList args = system + QStringList{"--bind", dir.filePath(QStringLiteral("scratch")), "/tmp",
                                                      "--bind", dir.filePath(QStringLiteral("home")), "/home",
                                                      "--ro-bind", ourProgram(QStringLiteral("morvik")), "/thumbnailer/morvik",
                                                      "--ro-bind", input, "/input/video.avi",
                                                      "--bind", dir.filePath(QStringLiteral("output")), "/output"};
        QStringList command = thumbnailerCommand(QStringLiteral("256"), QStringLiteral("/input/video.avi"),
                                                 QStringLiteral("/output/thumbnail.png"));
        command[0] = QStringLiteral("/thumbnailer/morvik");
        return testsupport::run(QStringLiteral("bwrap"), args + command);
    };
    const auto thumbnail = sandboxed(video);
    EXPECT_EQ(thumbnail.exitCode, 0) << thumbnail.err.constData();
    EXPECT_TRUE(thumbnail.err.isEmpty()) << "no font, no settings, no runtime folder asked for: " << thumbnail.err.constData();
    const QImage image(dir.filePath(QStringLiteral("output/thumbnail.png")));
    EXPECT_EQ(image.size(), QSize(256, 144));

    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("output/thumbnail.png"))));
    const auto none = sandboxed(damaged);
    EXPECT_EQ(none.exitCode, 1) << none.err.constData();
    for (const char *folder : {"output", "scratch", "home"})
        EXPECT_TRUE(QDir(dir.filePath(QLatin1String(folder))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << folder << " holds " << QDir(dir.filePath(QLatin1String(folder))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
}
