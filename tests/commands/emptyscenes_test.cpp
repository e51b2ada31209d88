// Scene files without a scene, and scenes of no frame in files written before such
// scenes were refused: the scan writes none, the cut makes no empty file, the
// exports print no end before its start, and a file with nothing to use is said so.
#include "scenes/scnbytes.h"
#include "scenes/scnfile.h"
#include "tablefixture.h"

#include "support/testsupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A video of three recordings of 10 frames, whose scene file holds the scene of no
// frame [10, 10) between [0, 10) and [10, 20).
void WriteOldSceneFile(const QString &video)
{
    const QByteArray bytes =
        ScnBytes().Header(video).Count(3).First(video, 10).Further(10, 0).Further(10, 10).bytes();
    ASSERT_TRUE(testsupport::WriteWholeFile(ScnFilePath(video), bytes));
}

}  // namespace

// A video without DV frames gives the detector one scene of no frame, 0 to 0.
TEST(EmptyScenes, AVideoWithoutFramesGetsASceneFileWithoutScene)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,0")}})
                     .isEmpty());
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});
    f.Run(QStringLiteral("CreerScnByDate"));
    TSceneList scenes;
    EXPECT_FALSE(ReadScnFile(f.Path(QStringLiteral("a.scn")), scenes)) << "no record";
    EXPECT_TRUE(scenes.empty());
    EXPECT_EQ(testsupport::ReadWholeFile(f.Path(QStringLiteral("a.scn"))),
              ScnBytes().Header(f.Path(QStringLiteral("a.avi"))).bytes());
}

TEST(EmptyScenes, NothingToSplitOrExportIsSaid)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi")).isEmpty());
    {
        TwriteScene writer(f.Path(QStringLiteral("a.avi")));
        writer.WriteScene(TSceneClass(0, 0));
    }
    f.Open({QStringLiteral("a.avi")});
    const auto before = f.Snapshot();
    const struct {
        const char *command;
        const char *error;
    } cases[] = {
        {"CutScenes", "An error occured while extracting scenes from %1\nThe scn file holds no scene: there is "
                      "nothing to split."},
        {"ExporterScenesTexte", "Error while exporting the scenes of %1 to a text file\nThe scn file holds no scene: "
                                "there is nothing to export."},
        {"ExporterScenesCalc", "Error while exporting the scenes of %1 to OOo.Calc\nThe scn file holds no scene: "
                               "there is nothing to export."},
        {"ExporterScenesWord", "Error while exporting the scenes of %1 to Word\nThe scn file holds no scene: "
                               "there is nothing to export."},
    };
    for (const auto &c : cases) {
        f.user.errors.clear();
        f.Select({QStringLiteral("a.avi")});
        f.Run(QString::fromLatin1(c.command));
        EXPECT_EQ(f.user.errors, QStringList(QString::fromLatin1(c.error).arg(f.Path(QStringLiteral("a.avi")))));
        EXPECT_TRUE(TableFixture::Changed(before, f.Snapshot()).isEmpty()) << c.command << " wrote nothing";
    }
}

TEST(EmptyScenes, ASceneOfNoFrameInAnOldFileGivesNoFileAndNoLine)
{
    TableFixture f;
    ASSERT_FALSE(f.MakeDv(QStringLiteral("a.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,20")}})
                     .isEmpty());
    WriteOldSceneFile(f.Path(QStringLiteral("a.avi")));
    f.Open({QStringLiteral("a.avi")});
    f.Select({QStringLiteral("a.avi")});
    f.Run(QStringLiteral("CutScenes"));
    f.list.WaitForScans();
    EXPECT_TRUE(f.user.errors.isEmpty()) << Names(f.user.errors);
    EXPECT_EQ(Names(f.ListNames()), "a.avi a_scene_1.avi a_scene_2.avi");
    EXPECT_FALSE(QFileInfo::exists(f.Path(QStringLiteral("a_scene_3.avi"))));
    for (const char *scene : {"a_scene_1.avi", "a_scene_2.avi"})
        EXPECT_EQ(f.Item(QString::fromLatin1(scene))->frameCount, 10) << scene;

    f.Select({QStringLiteral("a.avi")});
    f.Run(QStringLiteral("ExporterScenesTexte"));
    const QString text = QString::fromUtf8(testsupport::ReadWholeFile(f.Path(QStringLiteral("a_scn.txt"))));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  1, 0:00:00:00, 0:00:00:09, 00.10, ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  2, 0:00:00:10, 0:00:00:19, 00.10, ")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n  3, "))) << qPrintable(text);
}
