// Scene information read straight from generated DV files: the texts of a scene's
// first and last frames, the picture of its chosen frame, and that picture against
// the one a headless player keeps for the same frame.
#include "base/datetimeformat.h"
#include "files/item/videoitem.h"
#include "media/player/headlessoutputs.h"
#include "media/player/player.h"
#include "scenes/scene.h"
#include "scenes/sceneinfo.h"
#include "support/testsupport.h"

#include "scenevideos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kPattern = QStringLiteral("dd/mm/yyyy hh:nn:ss");

// Takes the rate and frame size that VideoItem read from the file; the fifth field is left at 0.
SceneContext contextOf(const VideoItem &item)
{
    return {true, item.fps, item.width, item.height, 0};
}

// Only the datecode pattern and whether the inlay is drawn are set; the rest of the style keeps
// its defaults.
SceneInfoStyle styleWith(bool inlay)
{
    SceneInfoStyle style;
    style.datecodePattern = kPattern;
    style.inlayShown = inlay;
    return style;
}

}  // namespace

TEST(SceneInfo, TextsAndThumbnailComeFromTheFramesOfTheFile)
{
    QTemporaryDir dir;
    // 400 recorded frames starting at 14:30:00 with timecode 00:10:00:00, followed by a 150-frame
    // gap.
    const QString path =
        makeDv(dir, QStringLiteral("scenes.avi"),
               {"--type", "1", "--system", "pal", "--aspect", "4:3", "--audio", "48k16", "--recording",
                "2021-06-05 14:30:00,00:10:00:00,400", "--gap", "150"});
    VideoItem item(path);
    ASSERT_EQ(item.fps, 25);
    SceneInfoSource source(path, contextOf(item), styleWith(false));
    EXPECT_TRUE(source.error().isEmpty()) << source.error().toStdString();

    // Frame 250 is 10 s in, giving start text 0:00:10:00, datecode 14:30:10 and timecode
    // 00.10.10.00. The last frame, 499, is 19 s 24 frames in, and the picture is frame 250 + 7 =
    // 257.
    Scene scene(250, 500, contextOf(item));
    scene.thumbOffset = 7;
    loadSceneInfo(source, scene);
    EXPECT_TRUE(scene.infoLoaded);
    EXPECT_EQ(scene.startText, QStringLiteral("0:00:10:00"));
    EXPECT_EQ(scene.endText, QStringLiteral("0:00:19:24"));
    const DateTime datecode = *encodeDateTime(2021, 6, 5, 14, 30, 10);
    EXPECT_EQ(scene.datecode, datecode);
    EXPECT_EQ(scene.datecodeText, QStringLiteral("05/06/2021 14:30:10"));
    EXPECT_EQ(scene.timecodeText, QStringLiteral("00.10.10.00"));
    // The thumbnail fits in the maximum box and touches at least one of its sides.
    EXPECT_LE(scene.thumbnail.width(), kThumbnailMaxWidth);
    EXPECT_LE(scene.thumbnail.height(), kThumbnailMaxHeight);
    EXPECT_TRUE(scene.thumbnail.width() == kThumbnailMaxWidth || scene.thumbnail.height() == kThumbnailMaxHeight);
    EXPECT_EQ(frameNumberOf(scene.thumbnail), 257);

    // A scene that starts where the recording has stopped keeps the datecode it had.
    Scene gap(400, 550, contextOf(item));
    // A datecode set beforehand stays, since frame 400 has none to replace it. 400 frames at 25
    // fps are 16 s, so the timecode reads 00.10.16.00.
    gap.datecode = 123;
    loadSceneInfo(source, gap);
    EXPECT_EQ(gap.datecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(gap.datecode, 123);
    EXPECT_EQ(gap.timecodeText, QStringLiteral("00.10.16.00")) << "the timecode goes on counting";
    EXPECT_EQ(gap.startText, QStringLiteral("0:00:16:00"));
    EXPECT_EQ(frameNumberOf(gap.thumbnail), 400);

    // Texts only: no picture is decoded and the scene is not marked as filled.
    Scene texts(0, 250, contextOf(item));
    const QImage blank = texts.thumbnail;
    // ScenePicture::kWithout reads only the texts: the frame 0 datecode is filled in, but neither
    // the picture nor infoLoaded changes.
    loadSceneInfo(source, texts, ScenePicture::kWithout);
    EXPECT_EQ(texts.datecodeText, QStringLiteral("05/06/2021 14:30:00"));
    EXPECT_FALSE(texts.infoLoaded);
    EXPECT_EQ(texts.thumbnail, blank);

    // Past the end of the video only the positions are known.
    Scene beyond(900, 950, contextOf(item));
    // Frame 900 is 36 s at 25 fps; the thumbnail stays the blank one the constructor made.
    loadSceneInfo(source, beyond);
    EXPECT_EQ(beyond.datecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(beyond.timecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(beyond.startText, QStringLiteral("0:00:36:00"));
    EXPECT_EQ(beyond.thumbnail, Scene(900, 950, contextOf(item)).thumbnail);
}

TEST(SceneInfo, AVideoThatCannotBeReadSaysWhyAndStillGivesThePositions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::writeWholeFile(dir.filePath(QStringLiteral("text.avi")), "not a video at all"));
    for (const QString &path : {dir.filePath(QStringLiteral("missing.avi")), dir.filePath(QStringLiteral("text.avi"))}) {
        SCOPED_TRACE(path.toStdString());
        // Both a missing file and one that is not a video set error(). The scene is built without
        // a context, so its positions come from the source's 25 fps.
        SceneInfoSource source(path, {true, 25, 720, 576, 0}, styleWith(true));
        EXPECT_FALSE(source.error().isEmpty());
        Scene scene(250, 500);
        loadSceneInfo(source, scene);
        EXPECT_EQ(scene.startText, QStringLiteral("0:00:10:00"));
        EXPECT_EQ(scene.endText, QStringLiteral("0:00:19:24"));
        EXPECT_EQ(scene.datecodeText, QStringLiteral("N/A"));
        EXPECT_EQ(scene.timecodeText, QStringLiteral("N/A"));
    }
}

// The picture of a scene is the one the player keeps for that frame, inlay and
// deinterlacing included, pixel for pixel.
TEST(SceneInfo, ThumbnailsAreWhatThePlayerDraws)
{
    struct Case {
        const char *name;
        QStringList options;
        int begin;
        int offset;
    };
    // Each case sets a DV type, system and aspect, plus a scene start and a picture offset; starts
    // 60 and 75 fall in the second recording, which begins at frame 50.
    const Case cases[] = {
        {"type1_pal.avi", {"--type", "1", "--system", "pal", "--aspect", "4:3"}, 40, 9},
        {"type2_pal_wide.avi", {"--type", "2", "--system", "pal", "--aspect", "16:9"}, 75, 0},
        {"type2_ntsc.avi", {"--type", "2", "--system", "ntsc", "--aspect", "4:3"}, 60, 3},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeDv(dir, QString::fromLatin1(c.name),
                                    c.options + QStringList{"--recording", "2021-06-05 14:30:00,00:10:00:00,50",
                                                            "--recording", "2022-01-01 23:59:58,01:00:00:00,60"});
        VideoItem item(path);
        InlaySettings inlay;
        // The same inlay settings reach the player and, through style.inlay, the scene source,
        // with the item's time difference set to match.
        inlay.settings.timeDifference = 0.5;
        inlay.alignment = InlayAlignment::kCentred;
        inlay.position = {500, 700};
        item.displayTimeDifference = inlay.settings.timeDifference;

        HeadlessVideoOutput video;
        HeadlessSoundOutput sound;
        Player player(video, sound);
        player.setSharedInlay(&inlay);
        player.setInlayDisplayed(true);
        ASSERT_TRUE(player.loadFile(item.forPlayer()));
        // The player ends on frame begin + offset, the frame the scene's picture is taken from.
        player.seekTo(c.begin);
        player.seekTo(c.begin + c.offset);
        Scene shown(c.begin, c.begin + 20, contextOf(item));
        // drawn gets the size and format of a fresh scene's thumbnail and is filled by the
        // player's filter from the frame it holds.
        QImage drawn(shown.thumbnail.size(), QImage::Format_RGB888);
        player.inlayFilter().deinterlaceStill(drawn);
        EXPECT_FALSE(player.inlayFilter().line1().isEmpty()) << "the inlay shows";

        SceneInfoStyle style = styleWith(true);
        style.inlay = inlay;
        SceneInfoSource source(path, contextOf(item), style);
        Scene scene(c.begin, c.begin + 20, contextOf(item));
        scene.thumbOffset = c.offset;
        loadSceneInfo(source, scene);
        ASSERT_EQ(scene.thumbnail.size(), drawn.size());
        // QImage comparison checks every pixel, so the picture must match the player's exactly.
        EXPECT_TRUE(scene.thumbnail == drawn) << "the pictures differ";
        EXPECT_EQ(frameNumberOf(scene.thumbnail), c.begin + c.offset);

        // Without the inlay the picture differs where the lines were.
        SceneInfoSource plain(path, contextOf(item), styleWith(false));
        Scene bare(c.begin, c.begin + 20, contextOf(item));
        bare.thumbOffset = c.offset;
        loadSceneInfo(plain, bare);
        EXPECT_FALSE(bare.thumbnail == drawn);
    }
}

TEST(SceneInfo, PositionsAtTheVideoRate)
{
    EXPECT_EQ(scenePositionText(250, 25), QStringLiteral("0:00:10:00"));
    EXPECT_EQ(scenePositionText(499, 25), QStringLiteral("0:00:19:24"));
    EXPECT_EQ(scenePositionText(90000, 25), QStringLiteral("1:00:00:00"));
    EXPECT_EQ(scenePositionText(1799, 29.97), QStringLiteral("0:01:00:00"));
    EXPECT_EQ(scenePositionText(10, 0), QStringLiteral("??"));
}
