/*
 * Tests the list layer built on the scene file: a scene's caption, loading a video's scenes into a
 * list, and saving a list back. Loading replaces what the list held, gives one scene for the whole
 * video when no scene file exists, and ends a damaged file's scenes with an error entry. Saving
 * reports failure for a folder that does not exist and for more scenes than a file can count,
 * while still writing those that fit.
 */
#include "scenes/scenelist.h"
#include "scenes/scnfile.h"

#include "scnbytes.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SceneList, CaptionNamesNumberAndTitle)
{
    Scene scene(0, 10);
    scene.number = 3;
    scene.title = QStringLiteral("Arrival");
    EXPECT_EQ(sceneCaption(scene), QStringLiteral("Scene 3: Arrival"));
}

TEST(SceneList, VideoWithoutSceneFileIsOneScene)
{
    QTemporaryDir dir;
    SceneList list;
    // The stale entry must not survive loading.
    list.push_back({QStringLiteral("stale"), std::make_unique<Scene>(1, 2)});
    // No v.scn is written first, so loading falls back to one scene over all 1234 frames.
    loadScenes(dir.filePath(QStringLiteral("v.avi")), 1234, list, SceneContext{true, 25, 720, 576, 2});
    ASSERT_EQ(list.size(), 1u);
    const Scene &scene = *list[0].scene;
    EXPECT_EQ(list[0].caption, QStringLiteral("1: Unique Scene"));
    EXPECT_EQ(scene.number, 1);
    EXPECT_EQ(scene.beginFrame, 0);
    EXPECT_EQ(scene.endFrame, 1234);
    EXPECT_EQ(scene.title, QStringLiteral("Unique Scene"));
    EXPECT_EQ(scene.subtitle, QStringLiteral("representing a video not yet analyzed"));
    // 1234 frames at 25 a second: 49 × 25 = 1225, leaving 9 frames.
    EXPECT_EQ(scene.durationText, QStringLiteral("49s 09fr"));
}

TEST(SceneList, DamagedSceneFileEndsWithTheErrorEntry)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    std::vector<qsizetype> recordEnds;
    const QByteArray golden = goldenScn(&recordEnds);
    // Keeping 20 bytes past the second record's end leaves two whole records and a cut third one.
    ASSERT_TRUE(testsupport::writeWholeFile(scnFilePath(video), golden.left(recordEnds[1] + 20)));

    SceneList list;
    loadScenes(video, 1234, list);
    ASSERT_EQ(list.size(), 3u);
    // An empty title still leaves the colon and the space.
    EXPECT_EQ(list[0].caption, QStringLiteral("Scene 1: "));
    EXPECT_EQ(list[1].caption, QStringLiteral("Scene 2: T"));
    EXPECT_EQ(list[2].caption, QStringLiteral("1: Error in the scn file"));
    // The error entry covers no frame.
    EXPECT_EQ(list[2].scene->beginFrame, 0);
    EXPECT_EQ(list[2].scene->endFrame, 0);

    // Loading the whole file into the same list drops the error entry.
    ASSERT_TRUE(testsupport::writeWholeFile(scnFilePath(video), golden));
    loadScenes(video, 1234, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].caption, QStringLiteral("Scene 3: "));
}

TEST(SceneList, SaveThenLoadGivesTheList)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    SceneList list;
    for (int i = 0; i < 3; ++i) {
        auto scene = std::make_unique<Scene>(i * 100, i * 100 + 100);
        scene->number = i + 1;
        scene->title = QStringLiteral("Title %1").arg(i + 1);
        scene->subtitle = QStringLiteral("Sub %1").arg(i + 1);
        list.push_back({sceneCaption(*scene), std::move(scene)});
    }
    ASSERT_TRUE(saveScenes(video, list));
    SceneList loaded;
    // A length of 0 does not stop the stored scenes from coming back.
    loadScenes(video, 0, loaded);
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i].caption, list[i].caption);
        EXPECT_EQ(loaded[i].scene->subtitle, list[i].scene->subtitle);
        EXPECT_EQ(loaded[i].scene->endFrame, list[i].scene->endFrame);
    }
    EXPECT_FALSE(saveScenes(dir.filePath(QStringLiteral("missing/v.avi")), list));
}

// A list longer than a scene file holds is saved as far as it goes, and says so.
TEST(SceneList, SavingMoreScenesThanAFileHoldsSaysSo)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    SceneList tooMany;
    // 65536 scenes, one more than a file's 16-bit count can say.
    for (int32_t i = 0; i <= 0xFFFF; ++i)
        tooMany.push_back({QString(), std::make_unique<Scene>(i, i + 1)});
    QString error;
    EXPECT_FALSE(saveScenes(video, tooMany, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("65535"))) << error.toStdString();
    SceneList read;
    // The first 65535 scenes are still written and read back.
    EXPECT_TRUE(readScnFile(scnFilePath(video), read));
    EXPECT_EQ(read.size(), 0xFFFFu);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("v.scn")}) << "nothing left behind";

    // A list that fits saves again over the full file.
    tooMany.resize(3);
    error.clear();
    EXPECT_TRUE(saveScenes(video, tooMany, &error)) << error.toStdString();
    EXPECT_TRUE(readScnFile(scnFilePath(video), read));
    EXPECT_EQ(read.size(), 3u);
}
