// A run interrupted while it writes never replaces a file that was there before it,
// even when told to answer Yes to every question: a conversion keeps the part written
// under a name that says it is incomplete, and the messages name it; the sharing export
// keeps nothing; the summary never counts the file that was there as written.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ourProgram;

TEST(InterruptedRun, WithYesAnInterruptKeepsTheFileThere)
{
    REQUIRE_TOOL("ffprobe");
    struct Case {
        const char *command;
        const char *earlier;  // the output of an earlier, complete run
        const char *kept;     // the part written, or nullptr
    };
    const Case kCases[] = {
        {"/i", "long_in.avi", "long_in (incomplete).avi"},
        {"/share=mkv", "long.mkv", nullptr},
    };
    QTemporaryDir dir;
    const QString videos = testsupport::folderWithALongVideo(dir);
    ASSERT_FALSE(videos.isEmpty());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.command);
        const QString earlier = videos + u'/' + QString::fromLatin1(c.earlier);
        ASSERT_TRUE(testsupport::writeWholeFile(earlier, "the complete output of an earlier run"));
        qputenv("MORVIK_TEST_INTERRUPT", "frames written");
        const auto batch = testsupport::run(ourProgram(QStringLiteral("morvik")),
                                            {"--batch", "--yes", "/l=" + videos, "/a", QString::fromLatin1(c.command)});
        qunsetenv("MORVIK_TEST_INTERRUPT");
        EXPECT_EQ(batch.exitCode, 130) << batch.err.constData();
        EXPECT_EQ(testsupport::readWholeFile(earlier), "the complete output of an earlier run");
        EXPECT_FALSE(batch.err.contains(("written: " + earlier).toUtf8())) << batch.err.constData();
        QStringList expected = {QStringLiteral("long.avi"), QString::fromLatin1(c.earlier)};
        if (c.kept) {
            const QString kept = videos + u'/' + QString::fromLatin1(c.kept);
            expected << QString::fromLatin1(c.kept);
            EXPECT_TRUE(batch.err.contains(kept.toUtf8())) << batch.err.constData();
            const auto frames = testsupport::run(QStringLiteral("ffprobe"),
                                                 {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                                  "stream=nb_read_frames", "-of", "csv=p=0", kept});
            const int written = frames.out.trimmed().toInt();
            EXPECT_GT(written, 0);
            EXPECT_LT(written, 3000);
        }
        // Nothing else: no temporary file left behind.
        QStringList there = QDir(videos).entryList(QDir::Files | QDir::Hidden);
        there.sort();
        expected.sort();
        EXPECT_EQ(there, expected);
        for (const QString &name : there)
            if (name != QStringLiteral("long.avi"))
                QFile::remove(videos + u'/' + name);
    }
    qunsetenv("XDG_CONFIG_HOME");
}
