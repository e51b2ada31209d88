// Scene files without a scene, and scenes of no frame in files written before such
// scenes were refused: the scan writes none, the cut makes no empty file, the
// exports print no end before its start, and a file with nothing to use is said so.
#include "scenes/scnbytes.h"
#include "scenes/scnfile.h"
#include "commands/table/tablefixture.h"

#include "support/testsupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A video of three recordings of 10 frames, whose scene file holds the scene of no
// frame [10, 10) between [0, 10) and [10, 20).
void writeOldSceneFile(const QString &video)
{
    const QByteArray bytes =
        ScnBytes().header(video).count(3).first(video, 10).further(10, 0).further(10, 10).bytes();
    ASSERT_TRUE(testsupport::writeWholeFile(scnFilePath(video), bytes));
}

}  // namespace

// A video without DV frames gives the detector one scene of no frame, 0 to 0.
TEST(EmptyScenes, AVideoWithoutFramesGetsASceneFileWithoutScene)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,0")}})
                     .isEmpty());
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("CreerScnByDate"));
    SceneList scenes;
    EXPECT_FALSE(readScnFile(f.path(QStringLiteral("a.scn")), scenes)) << "no record";
    EXPECT_TRUE(scenes.empty());
    EXPECT_EQ(testsupport::readWholeFile(f.path(QStringLiteral("a.scn"))),
              ScnBytes().header(f.path(QStringLiteral("a.avi"))).bytes());
}

TEST(EmptyScenes, NothingToSplitOrExportIsSaid)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi")).isEmpty());
    {
        ScnWriter writer(f.path(QStringLiteral("a.avi")));
        writer.writeScene(Scene(0, 0));
    }
    f.open({QStringLiteral("a.avi")});
    const auto before = f.snapshot();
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
        f.select({QStringLiteral("a.avi")});
        f.run(QString::fromLatin1(c.command));
        EXPECT_EQ(f.user.errors, QStringList(QString::fromLatin1(c.error).arg(f.path(QStringLiteral("a.avi")))));
        EXPECT_TRUE(TableFixture::changed(before, f.snapshot()).isEmpty()) << c.command << " wrote nothing";
    }
}

TEST(EmptyScenes, ASceneOfNoFrameInAnOldFileGivesNoFileAndNoLine)
{
    TableFixture f;
    ASSERT_FALSE(f.makeDv(QStringLiteral("a.avi"),
                          {.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,20")}})
                     .isEmpty());
    writeOldSceneFile(f.path(QStringLiteral("a.avi")));
    f.open({QStringLiteral("a.avi")});
    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("CutScenes"));
    f.list.waitForScans();
    EXPECT_TRUE(f.user.errors.isEmpty()) << names(f.user.errors);
    EXPECT_EQ(names(f.listNames()), "a.avi a_scene_1.avi a_scene_2.avi");
    EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("a_scene_3.avi"))));
    for (const char *scene : {"a_scene_1.avi", "a_scene_2.avi"})
        EXPECT_EQ(f.item(QString::fromLatin1(scene))->frameCount, 10) << scene;

    f.select({QStringLiteral("a.avi")});
    f.run(QStringLiteral("ExporterScenesTexte"));
    const QString text = QString::fromUtf8(testsupport::readWholeFile(f.path(QStringLiteral("a_scn.txt"))));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  1, 0:00:00:00, 0:00:00:09, 00.10, ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  2, 0:00:00:10, 0:00:00:19, 00.10, ")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n  3, "))) << qPrintable(text);
}
