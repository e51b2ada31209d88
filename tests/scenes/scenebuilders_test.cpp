// Scene files made from fixed intervals and from picture-content cuts.
#include "scenes/contentcuts.h"
#include "scenes/intervalscenes.h"

#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Reads back the scene file that scnFilePath names for the video and returns each entry's begin
// and end frame; a failed existence check only records the failure, and the read goes on.
Ranges scenesIn(const QString &video)
{
    EXPECT_TRUE(QFile::exists(scnFilePath(video)));
    SceneList list;
    readScnFile(scnFilePath(video), list);  // false for a file without scenes
    Ranges ranges;
    for (const auto &entry : list)
        ranges.emplace_back(entry.scene->beginFrame, entry.scene->endFrame);
    return ranges;
}

}  // namespace

TEST(IntervalScenes, FramesPerSceneFromTheSecondsText)
{
    struct Case {
        const char *text;
        double fps;
        int64_t frames;
    } const cases[] = {
        {"30", 25, 750},           {" 7 ", 25, 175},   {"1", 30000.0 / 1001, 30}, {"3", 30000.0 / 1001, 90},
        {"0", 25, 0},              {"-5", 25, 0},      {"abc", 25, 0},            {"", 25, 0},
        {"2.5", 25, 0},            {"10", 0, 0},
    };
    // The text must be a whole number above zero, with spaces around it allowed, and the rate must
    // be above zero, or the result is 0. Otherwise the result is seconds times rate, so 1 s at
    // 29.97 fps comes to 30 frames and 3 s to 90.
    for (const Case &c : cases)
        EXPECT_EQ(intervalSceneFrames(QString::fromLatin1(c.text), c.fps), c.frames) << c.text << " at " << c.fps;
}

TEST(IntervalScenes, EqualScenesAndAShorterLastOne)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    {
        // The writer sits in its own block so it is destroyed before the file is read back.
        ScnWriter writer(video);
        // 15000 frames in 175-frame scenes: 85 full scenes end at 14875 and the 86th holds the
        // last 125 frames. The empty braces pass no progress callback.
        writeIntervalScenes(writer, 15000, intervalSceneFrames(QStringLiteral("7"), 25), {});
    }
    const Ranges scenes = scenesIn(video);
    ASSERT_EQ(scenes.size(), 86u);
    EXPECT_EQ(scenes.front(), std::make_pair(0, 175));
    EXPECT_EQ(scenes[84], std::make_pair(84 * 175, 85 * 175));
    EXPECT_EQ(scenes.back(), std::make_pair(14875, 15000));
}

TEST(IntervalScenes, AbortKeepsTheScenesWrittenAndNoFramesWriteNone)
{
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("v.avi"));
    std::vector<int64_t> progress;
    {
        ScnWriter writer(video);
        // The callback gets each scene's first frame before that scene is written, and returning
        // false stops the run: at 1500 it returns false, so only two scenes reach the file.
        writeIntervalScenes(writer, 15000, 750, [&](int64_t begin) {
            progress.push_back(begin);
            return begin < 1500;
        });
    }
    EXPECT_EQ(progress, (std::vector<int64_t>{0, 750, 1500}));
    EXPECT_EQ(scenesIn(video), (Ranges{{0, 750}, {750, 1500}}));

    const QString empty = dir.filePath(QStringLiteral("empty.avi"));
    {
        ScnWriter writer(empty);
        // With no frames the file is still created, holding no scene.
        writeIntervalScenes(writer, 0, 750, {});
    }
    EXPECT_TRUE(QFile::exists(scnFilePath(empty)));
    EXPECT_TRUE(scenesIn(empty).empty());
}

TEST(ContentCuts, ContiguousScenesCoveringTheVideo)
{
    QTemporaryDir dir;
    struct Case {
        std::vector<int64_t> cuts;  // the last one is the end of the stream
        Ranges scenes;
    } const cases[] = {
        {{0, 40, 90, 100}, {{0, 40}, {40, 90}, {90, 100}}},
        {{100}, {{0, 100}}},                 // no cut: one scene over the video
        {{0, 30, 30, 60}, {{0, 30}, {30, 60}}},  // a repeated cut makes no empty scene
        {{0}, {}},                           // a stream without frames
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString video = dir.filePath(QStringLiteral("v%1.avi").arg(n++));
        {
            ScnWriter writer(video);
            // The cuts object is declared after the writer, so it is destroyed first, while the
            // writer still exists.
            ContentSceneCuts cuts(writer);
            for (int64_t cut : c.cuts)
                cuts.onCut(cut);
        }
        EXPECT_EQ(scenesIn(video), c.scenes) << "case " << n;
    }
}
