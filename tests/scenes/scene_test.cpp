/*
 * Checks the Scene type on its own. It covers the blank thumbnail it sizes from the video frame
 * and the fields its constructors set with and without a SceneContext. It also covers the duration
 * text it derives from the frame range, and the splitting and joining of title text at line
 * breaks.
 */
#include "scenes/scene.h"
#include "scenes/scenetitles.h"

#include <gtest/gtest.h>

TEST(SceneClass, ThumbnailTakesTheVideoProportions)
{
    // Thumbnails fit in 320 by 240 and keep the video's proportions. 720x576 is bound by height:
    // 240/576 of 720 is 300. 720x480 is bound by width: 320/720 of 480 is 213. A side of zero or
    // less gives no picture.
    const struct { int width, height; QSize thumbnail; } cases[] = {
        {720, 576, {300, 240}},
        {720, 480, {320, 213}},
        {1024, 576, {320, 180}},
        {320, 240, {320, 240}},
        {0, 576, {0, 0}},
        {720, -1, {0, 0}},
    };
    for (const auto &c : cases) {
        const Scene scene(0, 10, SceneContext{true, 25, c.width, c.height, 0});
        EXPECT_EQ(scene.thumbnail.size(), c.thumbnail) << c.width << 'x' << c.height;
        if (!c.thumbnail.isEmpty()) {
            EXPECT_EQ(scene.thumbnail.format(), QImage::Format_RGB888);
        }
    }
}

TEST(SceneClass, ConstructionWithAndWithoutAVideo)
{
    const Scene none(100, 130);
    EXPECT_FALSE(none.infoLoaded);
    EXPECT_EQ(none.beginFrame, 100);
    EXPECT_EQ(none.endFrame, 130);
    EXPECT_EQ(none.datecode, 0);
    EXPECT_EQ(none.thumbOffset, 0);
    EXPECT_TRUE(none.thumbnail.isNull());
    EXPECT_TRUE(none.durationText.isEmpty()) << "no video: the duration is left alone";
    EXPECT_TRUE(none.title.isEmpty() && none.subtitle.isEmpty() && none.datecodeText.isEmpty());

    EXPECT_EQ(Scene(100, 130, SceneContext{true, 25, 720, 576, 2}).durationText, QStringLiteral("1s 05fr"));
    EXPECT_EQ(Scene(100, 130, SceneContext{true, 0, 720, 576, 2}).durationText, QStringLiteral("??"));
    EXPECT_TRUE(Scene(100, 130, SceneContext{true, 25, 720, 576, 9}).durationText.isEmpty());

    // Ends read from a damaged file may lie anywhere: the length does not overflow.
    const Scene wide(INT32_MIN, INT32_MAX, SceneContext{true, 25, 720, 576, 2});
    // INT32_MAX minus INT32_MIN is 4294967295 frames. At 25 fps that is 171798691 s and 20 frames,
    // which is 47721 h, 51 min and 31 s.
    EXPECT_EQ(wide.frameCount(), int64_t{UINT32_MAX});
    EXPECT_EQ(wide.durationText, QStringLiteral("47721h 51mn 31s 20fr"));
}

TEST(SceneTitles, SplitAtEveryKindOfLineBreak)
{
    // A line feed followed by a carriage return counts as two breaks, so the subtitle is the empty
    // line between them; any line after the second is dropped.
    const struct { const char *text, *title, *subtitle; } cases[] = {
        {"", "", ""},
        {"Arrival", "Arrival", ""},
        {"Arrival\r\n", "Arrival", ""},
        {"Arrival\r\nat the lake", "Arrival", "at the lake"},
        {"Arrival\nat the lake", "Arrival", "at the lake"},
        {"Arrival\rat the lake", "Arrival", "at the lake"},
        {"Arrival\r\nat the lake\r\nthird line", "Arrival", "at the lake"},
        {"Arrival\n\rat the lake", "Arrival", ""},
        {"\r\n\r\n", "", ""},
    };
    for (const auto &c : cases) {
        const SceneTitles titles = splitTitles(QString::fromLatin1(c.text));
        EXPECT_EQ(titles.title, QString::fromLatin1(c.title)) << QByteArray(c.text).toHex().constData();
        EXPECT_EQ(titles.subtitle, QString::fromLatin1(c.subtitle)) << QByteArray(c.text).toHex().constData();
    }
    const SceneTitles back = splitTitles(joinTitles(QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_EQ(back.title, QStringLiteral("A"));
    EXPECT_EQ(back.subtitle, QStringLiteral("B"));
}
