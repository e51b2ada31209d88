// Scene information read straight from generated DV files: the texts of a scene's
// first and last frames, the picture of its chosen frame, and that picture against
// the one a headless player keeps for the same frame.
#include "base/datetimeformat.h"
#include "files/item/avifichier.h"
#include "media/player/headlessoutputs.h"
#include "media/player/viewdm.h"
#include "scenes/sceneclass.h"
#include "scenes/sceneinfo.h"
#include "support/testsupport.h"

#include "scenevideos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kPattern = QStringLiteral("dd/mm/yyyy hh:nn:ss");

SceneContext ContextOf(const TaviFichier &item)
{
    return {true, item.fps, item.width, item.height, 0};
}

TSceneInfoStyle Style(bool inlay)
{
    TSceneInfoStyle style;
    style.datecodePattern = kPattern;
    style.inlayShown = inlay;
    return style;
}

}  // namespace

TEST(SceneInfo, TextsAndThumbnailComeFromTheFramesOfTheFile)
{
    QTemporaryDir dir;
    const QString path =
        MakeDv(dir, QStringLiteral("scenes.avi"),
               {"--type", "1", "--system", "pal", "--aspect", "4:3", "--audio", "48k16", "--recording",
                "2021-06-05 14:30:00,00:10:00:00,400", "--gap", "150"});
    TaviFichier item(path);
    ASSERT_EQ(item.fps, 25);
    TSceneInfoSource source(path, ContextOf(item), Style(false));
    EXPECT_TRUE(source.Error().isEmpty()) << source.Error().toStdString();

    TSceneClass scene(250, 500, ContextOf(item));
    scene.ThumbOffset = 7;
    LoadSceneInfo(source, scene);
    EXPECT_TRUE(scene.InfoLoaded);
    EXPECT_EQ(scene.StartText, QStringLiteral("0:00:10:00"));
    EXPECT_EQ(scene.EndText, QStringLiteral("0:00:19:24"));
    const TDateTime datecode = *EncodeDateTime(2021, 6, 5, 14, 30, 10);
    EXPECT_EQ(scene.Datecode, datecode);
    EXPECT_EQ(scene.DatecodeText, QStringLiteral("05/06/2021 14:30:10"));
    EXPECT_EQ(scene.TimecodeText, QStringLiteral("00.10.10.00"));
    EXPECT_LE(scene.Thumbnail.width(), kThumbnailMaxWidth);
    EXPECT_LE(scene.Thumbnail.height(), kThumbnailMaxHeight);
    EXPECT_TRUE(scene.Thumbnail.width() == kThumbnailMaxWidth || scene.Thumbnail.height() == kThumbnailMaxHeight);
    EXPECT_EQ(FrameNumberOf(scene.Thumbnail), 257);

    // A scene that starts where the recording has stopped keeps the datecode it had.
    TSceneClass gap(400, 550, ContextOf(item));
    gap.Datecode = 123;
    LoadSceneInfo(source, gap);
    EXPECT_EQ(gap.DatecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(gap.Datecode, 123);
    EXPECT_EQ(gap.TimecodeText, QStringLiteral("00.10.16.00")) << "the timecode goes on counting";
    EXPECT_EQ(gap.StartText, QStringLiteral("0:00:16:00"));
    EXPECT_EQ(FrameNumberOf(gap.Thumbnail), 400);

    // Texts only: no picture is decoded and the scene is not marked as filled.
    TSceneClass texts(0, 250, ContextOf(item));
    const QImage blank = texts.Thumbnail;
    LoadSceneInfo(source, texts, TScenePicture::kWithout);
    EXPECT_EQ(texts.DatecodeText, QStringLiteral("05/06/2021 14:30:00"));
    EXPECT_FALSE(texts.InfoLoaded);
    EXPECT_EQ(texts.Thumbnail, blank);

    // Past the end of the video only the positions are known.
    TSceneClass beyond(900, 950, ContextOf(item));
    LoadSceneInfo(source, beyond);
    EXPECT_EQ(beyond.DatecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(beyond.TimecodeText, QStringLiteral("N/A"));
    EXPECT_EQ(beyond.StartText, QStringLiteral("0:00:36:00"));
    EXPECT_EQ(beyond.Thumbnail, TSceneClass(900, 950, ContextOf(item)).Thumbnail);
}

TEST(SceneInfo, AVideoThatCannotBeReadSaysWhyAndStillGivesThePositions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::WriteWholeFile(dir.filePath(QStringLiteral("text.avi")), "not a video at all"));
    for (const QString &path : {dir.filePath(QStringLiteral("missing.avi")), dir.filePath(QStringLiteral("text.avi"))}) {
        SCOPED_TRACE(path.toStdString());
        TSceneInfoSource source(path, {true, 25, 720, 576, 0}, Style(true));
        EXPECT_FALSE(source.Error().isEmpty());
        TSceneClass scene(250, 500);
        LoadSceneInfo(source, scene);
        EXPECT_EQ(scene.StartText, QStringLiteral("0:00:10:00"));
        EXPECT_EQ(scene.EndText, QStringLiteral("0:00:19:24"));
        EXPECT_EQ(scene.DatecodeText, QStringLiteral("N/A"));
        EXPECT_EQ(scene.TimecodeText, QStringLiteral("N/A"));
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
    const Case cases[] = {
        {"type1_pal.avi", {"--type", "1", "--system", "pal", "--aspect", "4:3"}, 40, 9},
        {"type2_pal_wide.avi", {"--type", "2", "--system", "pal", "--aspect", "16:9"}, 75, 0},
        {"type2_ntsc.avi", {"--type", "2", "--system", "ntsc", "--aspect", "4:3"}, 60, 3},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeDv(dir, QString::fromLatin1(c.name),
                                    c.options + QStringList{"--recording", "2021-06-05 14:30:00,00:10:00:00,50",
                                                            "--recording", "2022-01-01 23:59:58,01:00:00:00,60"});
        TaviFichier item(path);
        TIncrustSettings overlay;
        overlay.Settings.TimeDifference = 0.5;
        overlay.alignment = IncrustAlignment::kCentred;
        overlay.position = {500, 700};
        item.displayTimeDifference = overlay.Settings.TimeDifference;

        HeadlessVideoOutput video;
        HeadlessSoundOutput sound;
        Tviewdm player(video, sound);
        player.SetSharedOverlay(&overlay);
        player.SetInlayDisplayed(true);
        ASSERT_TRUE(player.LoadFile(item.ForPlayer()));
        player.SeekTo(c.begin);
        player.SeekTo(c.begin + c.offset);
        TSceneClass shown(c.begin, c.begin + 20, ContextOf(item));
        QImage drawn(shown.Thumbnail.size(), QImage::Format_RGB888);
        player.Superposer().DeinterlaceStill(drawn);
        EXPECT_FALSE(player.Superposer().Line1().isEmpty()) << "the inlay shows";

        TSceneInfoStyle style = Style(true);
        style.overlay = overlay;
        TSceneInfoSource source(path, ContextOf(item), style);
        TSceneClass scene(c.begin, c.begin + 20, ContextOf(item));
        scene.ThumbOffset = c.offset;
        LoadSceneInfo(source, scene);
        ASSERT_EQ(scene.Thumbnail.size(), drawn.size());
        EXPECT_TRUE(scene.Thumbnail == drawn) << "the pictures differ";
        EXPECT_EQ(FrameNumberOf(scene.Thumbnail), c.begin + c.offset);

        // Without the inlay the picture differs where the lines were.
        TSceneInfoSource plain(path, ContextOf(item), Style(false));
        TSceneClass bare(c.begin, c.begin + 20, ContextOf(item));
        bare.ThumbOffset = c.offset;
        LoadSceneInfo(plain, bare);
        EXPECT_FALSE(bare.Thumbnail == drawn);
    }
}

TEST(SceneInfo, PositionsAtTheVideoRate)
{
    EXPECT_EQ(ScenePositionText(250, 25), QStringLiteral("0:00:10:00"));
    EXPECT_EQ(ScenePositionText(499, 25), QStringLiteral("0:00:19:24"));
    EXPECT_EQ(ScenePositionText(90000, 25), QStringLiteral("1:00:00:00"));
    EXPECT_EQ(ScenePositionText(1799, 29.97), QStringLiteral("0:01:00:00"));
    EXPECT_EQ(ScenePositionText(10, 0), QStringLiteral("??"));
}
