// A source that shrinks while a batch run reads it (a copy still being made, a drive
// unplugged, another program truncating it): a conversion, the sharing export and a
// scan each end with status 1 and a message naming the frame the file ended at and the
// frames it promised, put nothing under the final name, and leave a file there before
// byte for byte as it was. The program's test hook cuts the file being worked on to half
// its size once the work has told its first progress, between reads, or once the first
// pass of a command of several has ended.
#include "formats/container/containeropen.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ourProgram;

constexpr int kFrames = 600;

// Without sound, so that the datecode scan reads its frames whole (it reads no further
// than the first blocks of a frame that holds every pack there) and is still at its
// start when the file is cut.
QString makeTwoRecordings(const QString &path)
{
    return testsupport::makeDvVideo(path, {"--type", "1", "--audio", "none", "--recording", "2021-06-05 14:30:00,00:10:00:00,200",
                                           "--recording", "2021-06-06 09:00:00,00:20:00:00,400"});
}

size_t framesHeld(const QString &path)
{
    const ContainerOpenResult opened = openContainer(path);
    return opened.reader ? opened.reader->chunkCount(opened.reader->findDvStream()) : 0;
}

}  // namespace

TEST(ShrinkingSource, ABatchRunOverASourceCutWhileItIsReadFailsAndLeavesNothing)
{
    struct Case {
        const char *what;
        QStringList switches;
        QStringList outputs;  // none of them may be there after the run
        const char *earlier;  // the output of an earlier run, there before this one; or nullptr
    };
    const Case kCases[] = {
        {"conversion", {"/2"}, {"long_type2.avi"}, nullptr},
        {"conversion over an earlier output", {"/2"}, {}, "long_type2.avi"},
        {"sharing export over an earlier one", {"/share=mp4"}, {}, "long.mp4"},
        {"scan, then the scenes' export", {"/cd", "/x"}, {"long.scn", "long_scn.txt"}, nullptr},
    };
    QTemporaryDir dir;
    const QString videos = dir.filePath(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(videos));
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        const QString source = makeTwoRecordings(videos + QStringLiteral("/long.avi"));
        ASSERT_FALSE(source.isEmpty());
        QStringList expected = {QStringLiteral("long.avi")};
        const QString earlier = c.earlier ? videos + u'/' + QString::fromLatin1(c.earlier) : QString();
        if (c.earlier) {
            ASSERT_TRUE(testsupport::writeWholeFile(earlier, "the complete output of an earlier run"));
            expected << QString::fromLatin1(c.earlier);
        }
        qputenv("MORVIK_TEST_SHRINK_SOURCE", "half");
        const auto batch = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                            QStringList{"--batch", "--yes", "/o=" + source} + c.switches);
        qunsetenv("MORVIK_TEST_SHRINK_SOURCE");
        EXPECT_EQ(batch.exitCode, 1) << batch.err.constData();
        const size_t held = framesHeld(source);
        EXPECT_GT(held, 0u);
        EXPECT_LT(held, static_cast<size_t>(kFrames));
        const QByteArray told =
            QStringLiteral("long.avi ended at frame %1 of %2 while it was being read.").arg(held).arg(kFrames).toUtf8();
        EXPECT_EQ(batch.err.count(told), 1) << batch.err.constData();
        if (c.earlier) {
            EXPECT_EQ(testsupport::readWholeFile(earlier), "the complete output of an earlier run");
            EXPECT_FALSE(batch.err.contains(("written: " + earlier).toUtf8())) << batch.err.constData();
        }
        for (const QString &output : c.outputs)
            EXPECT_FALSE(QFile::exists(videos + u'/' + output)) << output.toStdString();
        // Nothing partial under any other name either, and no temporary file.
        QStringList there = QDir(videos).entryList(QDir::Files | QDir::Hidden);
        there.sort();
        expected.sort();
        EXPECT_EQ(there, expected);
        for (const QString &name : there)
            QFile::remove(videos + u'/' + name);
    }
    qunsetenv("XDG_CONFIG_HOME");
}

// Cut between the passes of a command of several (a scene a pass): the pass after the cut
// fails with the frames the file still holds, the scene before it stays, none is short.
TEST(ShrinkingSource, AFileCutBetweenTwoScenesFailsTheSecondScene)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString source = makeTwoRecordings(dir.filePath(QStringLiteral("long.avi")));
    ASSERT_FALSE(source.isEmpty());
    const auto scanned = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + source, "/cd"});
    ASSERT_EQ(scanned.exitCode, 0) << scanned.err.constData();
    qputenv("MORVIK_TEST_SHRINK_SOURCE", "after first pass");
    const auto split = testsupport::run(ourProgram(QStringLiteral("morvik")), {"--batch", "/o=" + source, "/c"});
    qunsetenv("MORVIK_TEST_SHRINK_SOURCE");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(split.exitCode, 1) << split.err.constData();
    const QByteArray told = QStringLiteral("long.avi ended at frame %1 of %2 while it was being read.")
                                .arg(framesHeld(source))
                                .arg(kFrames)
                                .toUtf8();
    EXPECT_EQ(split.err.count(told), 1) << split.err.constData();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("long_scene_1.avi"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("long_scene_2.avi"))));
}
