// The player on generated DV files, headless: frame-accurate seeks and steps,
// the inlay on the paused frame, the end of the file, the failure codes, and the
// texts and volume law it gives the window.
#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"
#include "media/picturetestsupport.h"

#include "base/datetimeformat.h"
#include "files/item/avifichier.h"
#include "media/player/headlessoutputs.h"
#include "media/player/playermessages.h"
#include "media/picture/rgb24image.h"
#include "media/player/viewdm.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Every file the suite makes has this many frames: 12 s at the 25 frames a second of these files,
// so the track bar's 0 to 1000 scale gives frame 150 the value 500.
constexpr int kFrames = 300;

// The frame number drawn into the picture the video output shows.
int ShownFrame(const HeadlessVideoOutput &video)
{
    // A null image means nothing has been presented yet, and -1 then makes any frame check fail
    // instead of reading an empty picture.
    const QImage shown = video.LastPicture();
    if (shown.isNull())
        return -1;
    // The picture is copied bottom-up into RGB24 because that is the layout FrameNumberOf reads
    // the drawn number from.
    Rgb24Picture picture(shown.width(), shown.height());
    CopyImageToBottomUp(shown, picture.bytes);
    return FrameNumberOf(picture);
}

// Members are built in declaration order, so video and sound exist before the player is built from
// them and are destroyed after it; moving player above them would hand it outputs not yet
// constructed.
struct Player {
    HeadlessVideoOutput video;
    HeadlessSoundOutput sound;
    Tviewdm player{video, sound};
};

// The two files are made once for the whole suite and shared by its tests; paths_[0] holds type 1
// and paths_[1] type 2.
class PlayerFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held on the heap so the directory, and the files in it, last from SetUpTestSuite until
        // TearDownTestSuite deletes it.
        dir_ = new QTemporaryDir;
        for (int type : {1, 2}) {
            dvfiles::Options options;
            options.type = type;
            options.plan = {QStringLiteral("--recording"),
                            QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
            paths_[type - 1] = dvfiles::Make(*dir_, QStringLiteral("type%1.avi").arg(type), options);
        }
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    // Only types 1 and 2 are valid; any other type indexes outside paths_.
    static const QString &PathOf(int type) { return paths_[type - 1]; }

    static inline QTemporaryDir *dir_ = nullptr;
    static inline QString paths_[2];
};

// Three views must agree: the number drawn in the picture, the frame the scene detector published
// and the player's position, so a move that updates one but not the others fails.
void ExpectShows(Player &p, int64_t frame, const char *what)
{
    EXPECT_EQ(ShownFrame(p.video), frame) << what;
    EXPECT_EQ(p.player.SceneDetector().Published().Frame, frame) << what;
    EXPECT_EQ(p.player.Position(), frame) << what;
}

TEST_F(PlayerFiles, RandomSeeksAndStepsLandExactly)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(PathOf(type).isEmpty());
        TaviFichier item(PathOf(type));
        ASSERT_EQ(item.frameCount, kFrames);
        Player p;
        ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
        EXPECT_TRUE(p.player.VideoShown());
        EXPECT_TRUE(p.player.SoundPlayed());
        EXPECT_EQ(p.player.PositionFormat(), TimeFormat::Frame);
        EXPECT_EQ(p.player.Duration(), kFrames);
        ExpectShows(p, 0, "first frame after the load");

        // Seeded with the type, so each type replays the same sequence of moves on every run.
        std::mt19937 random(type);
        int64_t expected = 0;
        // Stops at the first failure so one wrong landing does not bring a thousand failures after
        // it.
        for (int i = 0; i < 1000 && !HasFailure(); ++i) {
            if (random() % 2) {
                const int64_t target = random() % kFrames;
                p.player.SeekTo(target);
                expected = target;
            } else {
                // random() % 61 gives 0 to 60, so steps run from -30 to 30 frames.
                const int64_t step = static_cast<int64_t>(random() % 61) - 30;
                p.player.StepFrames(step);
                // The player is expected to stop at the ends: from 5 a step of -30 lands on 0,
                // from 290 a step of 20 lands on 299.
                expected = std::clamp<int64_t>(expected + step, 0, kFrames - 1);
            }
            ExpectShows(p, expected, "after a move");
            EXPECT_EQ(p.player.State(), GraphState::Paused);
        }
    }
}

TEST_F(PlayerFiles, StepsAndSeeksStayWithinTheFile)
{
    TaviFichier item(PathOf(1));
    Player p;
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    p.player.StepFrames(-1);
    ExpectShows(p, 0, "back from the first frame");
    // Duration is 300, one past the last frame, so the seek lands on frame 299.
    p.player.SeekTo(p.player.Duration());
    ExpectShows(p, kFrames - 1, "to the end");
    p.player.StepFrames(1);
    ExpectShows(p, kFrames - 1, "on from the last frame");
    p.player.StepFrames(25);
    ExpectShows(p, kFrames - 1, "a second on from the last frame");
    p.player.SeekTo(1500);
    // 1500 is clamped to frame 299, and the track value is 1000 * 299 / 300 = 996 in integer
    // division.
    EXPECT_EQ(p.player.TrackPosition(), 1000 * (kFrames - 1) / kFrames);
    p.player.SeekTo(150);
    EXPECT_EQ(p.player.TrackPosition(), 500);
    // Media time moves a frame of 40 ms.
    p.player.SeekBy(kDv625.frameTime);
    // Seeking to the position reported after SeekBy checks that the media time moved by one frame:
    // 150 plus 40 ms is frame 151.
    p.player.SeekTo(p.player.Position());
    ExpectShows(p, 151, "a frame on in media time");
}

TEST_F(PlayerFiles, MovesFollowTheFrameRate)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.ntsc = true;
    options.audio = QStringLiteral("none");
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,200")};
    // An NTSC file of 200 frames without sound, played next to the type 2 PAL file of the suite.
    TaviFichier ntsc(dvfiles::Make(dir, QStringLiteral("ntsc.avi"), options));
    TaviFichier pal(PathOf(2));

    struct Case {
        const TaviFichier *item;
        TPlayerMove move;
        int64_t from;
        int64_t to;
    };
    // Seconds move by the file's frame rate: PAL 10 goes to 35 (25 frames), NTSC 10 to 40 and 100
    // to 70 (30 frames); back from 10 clamps at 0, and a minute on (1500 frames) clamps at 299.
    const Case cases[] = {
        {&pal, TPlayerMove::kNextSecond, 10, 35},
        {&pal, TPlayerMove::kPreviousSecond, 10, 0},
        {&pal, TPlayerMove::kNextFrame, 10, 11},
        {&pal, TPlayerMove::kPreviousFrame, 10, 9},
        {&pal, TPlayerMove::kNextMinute, 10, kFrames - 1},
        {&pal, TPlayerMove::kEnd, 10, kFrames - 1},
        {&pal, TPlayerMove::kStart, 10, 0},
        {&ntsc, TPlayerMove::kNextSecond, 10, 40},
        {&ntsc, TPlayerMove::kPreviousSecond, 100, 70},
    };
    for (const Case &c : cases) {
        // A fresh player for each case, so no position carries over from the case before.
        Player p;
        ASSERT_TRUE(p.player.LoadFile(c.item->ForPlayer()));
        p.player.SeekTo(c.from);
        p.player.Move(c.move);
        ExpectShows(p, c.to, qPrintable(c.item->name));
    }

    Player p;
    ASSERT_TRUE(p.player.LoadFile(pal.ForPlayer()));
    // 500 is half of the track bar's 1000, so frame 150.
    p.player.SeekToTrack(500);
    ExpectShows(p, kFrames / 2, "the track bar in the middle");
}

TEST_F(PlayerFiles, WithoutAFrameRateMovesGoByMediaTime)
{
    TaviFichier item(PathOf(1));
    // The rate is cleared on the item before ForPlayer copies it, so the player has no frame rate
    // to count in.
    item.fps = 0;
    Player p;
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    EXPECT_EQ(p.player.PositionFormat(), TimeFormat::MediaTime);
    // Duration is then 300 frame times in media time rather than 300 frames.
    EXPECT_EQ(p.player.Duration(), kFrames * kDv625.frameTime);
    p.player.Move(TPlayerMove::kNextSecond);
    p.player.Move(TPlayerMove::kNextFrame);
    p.player.SeekTo(p.player.Position());
    // A second on is 25 frames and a frame on is one more: 26 frames of 40 ms is 1.040 s, shown as
    // hours, minutes, seconds and milliseconds.
    EXPECT_EQ(p.player.Position(), 26 * kDv625.frameTime);
    EXPECT_EQ(ShownFrame(p.video), 26);
    EXPECT_EQ(p.player.Status().positionText, QStringLiteral("0:00:01:040"));
}

TEST_F(PlayerFiles, PauseShowsTheFrameWithItsInlay)
{
    TaviFichier item(PathOf(2));
    Player p;
    // The inlay setting is made before the load, so the first picture shown already follows it.
    p.player.SharedOverlay().Settings.When = IncrustWhen::kPermanently;
    p.player.SetInlayDisplayed(true);
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    p.player.SeekTo(125);
    ExpectShows(p, 125, "the frame sought");
    // Frame 125 at 25 frames a second is 5 s into a recording that starts at 14:30:00.
    const TDateTime datecode = *EncodeDateTime(2021, 6, 5, 14, 30, 5);
    EXPECT_EQ(p.player.Superposer().Line1(), FormatDateTime(QStringLiteral("ddddd"), datecode));
    EXPECT_EQ(p.player.Superposer().Line2(), FormatDateTime(QStringLiteral("tt"), datecode));
    const QImage withInlay = p.video.LastPicture();

    p.player.SetInlayDisplayed(false);
    // The same paused frame is drawn again without the inlay; a different picture proves the first
    // one carried the inlay.
    p.player.Redraw();
    ExpectShows(p, 125, "the frame drawn again");
    EXPECT_NE(p.video.LastPicture(), withInlay) << "the inlay is on the paused picture";
}

TEST_F(PlayerFiles, EndOfFileGoesBackToTheStartAndPauses)
{
    TaviFichier item(PathOf(1));
    Player p;
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    // Five frames from the end: a fifth of a second of playing reaches it.
    p.player.SeekTo(kFrames - 5);
    p.player.Play();
    QElapsedTimer waited;
    waited.start();
    // A bail-out for a player that never comes back, not a measured time.
    while (waited.elapsed() < 10000 && !(p.player.State() == GraphState::Paused && p.player.Position() == 0))
        QCoreApplication::processEvents();
    // Reaching the end pauses the graph and puts it back on frame 0.
    EXPECT_EQ(p.player.State(), GraphState::Paused);
    ExpectShows(p, 0, "after the end");

    // While the inlay is edited the video loops: it runs on from the start.
    p.player.SetLoopAtEnd(true);
    p.player.SeekTo(kFrames - 3);
    p.player.Play();
    waited.restart();
    // A position past 0 but below the starting frame shows the player wrapped to the start and
    // kept going.
    while (waited.elapsed() < 10000 && !(p.player.Position() > 0 && p.player.Position() < kFrames - 3))
        QCoreApplication::processEvents();
    EXPECT_EQ(p.player.State(), GraphState::Running);
    EXPECT_LT(p.player.Position(), kFrames - 3);
}

// The scene being edited: every move stays within its frames and playing it ends
// at its last frame, back at its first.
TEST_F(PlayerFiles, APlayRangeKeepsMovesAndPlayingWithinIt)
{
    TaviFichier item(PathOf(2));
    Player p;
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    // The player is on frame 0 after the load, outside the range, so setting the range moves it to
    // 100.
    p.player.SetPlayRange(100, 149);
    ExpectShows(p, 100, "brought within the range");
    p.player.StepFrames(-5);
    ExpectShows(p, 100, "back from its first frame");
    p.player.SeekTo(200);
    ExpectShows(p, 149, "past its last frame");
    p.player.Move(TPlayerMove::kStart);
    ExpectShows(p, 100, "to its start");
    p.player.Move(TPlayerMove::kEnd);
    ExpectShows(p, 149, "to its end");

    p.player.SeekTo(145);
    p.player.Play();
    QElapsedTimer waited;
    waited.start();
    // A bail-out for a player that never comes back, not a measured time.
    while (waited.elapsed() < 10000 && !(p.player.State() == GraphState::Paused && p.player.Position() == 100))
        QCoreApplication::processEvents();
    ExpectShows(p, 100, "after playing to the end of the range");

    // Widening the range back to the whole file leaves the shown frame where it was.
    p.player.SetPlayRange(0, kFrames - 1);
    ExpectShows(p, 100, "the frame shown stays");
    p.player.SeekTo(200);
    ExpectShows(p, 200, "the whole file again");
}

TEST_F(PlayerFiles, StatusTextsOfTheFrameShown)
{
    TaviFichier item(PathOf(1));
    Player p;
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    // 9 * 25 + 23 = 248 frames: 9 s and 23 frames.
    p.player.SeekTo(9 * 25 + 23);
    const TPlayerStatus status = p.player.Status();
    EXPECT_EQ(status.positionText, QStringLiteral("0:00:09:23"));
    EXPECT_EQ(status.timecodeText, QStringLiteral("00.10.09.23"));
    EXPECT_EQ(status.datecodeText, FormatDateTime(QStringLiteral("ddddd tt"), *EncodeDateTime(2021, 6, 5, 14, 30, 9)));
    // Status() is worked out on each call, so the new pattern shows at once, while the status
    // copied above keeps the texts of the old one.
    p.player.SetDatecodePattern(QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    EXPECT_EQ(p.player.Status().datecodeText, QStringLiteral("2021-06-05 14:30:09"));
    EXPECT_EQ(status.audioText, QStringLiteral("48000Hz 16Bits stereo"));
    EXPECT_EQ(status.audioCodecText, QStringLiteral("PCM 192000 bytes/s"));
    // A frame that is not wide ends the image text with 4x3; the table test shows 16x9 for a wide
    // one.
    EXPECT_EQ(status.imageText, item.imageText + QStringLiteral(" 4x3)"));
    // 248 * 1000 / 300 = 826 in integer division.
    EXPECT_EQ(status.trackPosition, (9 * 25 + 23) * 1000 / kFrames);

    p.player.ReleaseForCommand();
    // Without a graph every field equals a default TPlayerStatus.
    EXPECT_EQ(p.player.Status(), TPlayerStatus{}) << "no texts without a graph";
}

TEST(PlayerStatus, TextsTable)
{
    TPlayedVideo item;
    item.dvType = AviDvType::Type1;
    item.fps = 25;
    item.imageText = QStringLiteral("720 x 576 (Pal");
    TFrameInfo info;
    info.TimecodeValid = true;
    info.Timecode = {1, 2, 3, 4};
    info.AudioRate = 32000;
    info.AudioBits = 12;
    info.Wide = true;

    struct Case {
        int channels;
        const char *audio;
        const char *codec;
    };
    // The bytes a second are rate times channels times 12 bits: 32000 * 1 * 1.5 = 48000 for mono,
    // up to 192000 for four channels; no channels gives N/A and no codec text.
    for (const Case &c : {Case{0, "N/A", ""}, Case{1, "32000Hz 12Bits mono", "PCM 48000 bytes/s"},
                          Case{2, "32000Hz 12Bits stereo", "PCM 96000 bytes/s"},
                          Case{3, "32000Hz 12Bits 3  channels", "PCM 144000 bytes/s"},
                          Case{4, "32000Hz 12Bits stereo(2x)", "PCM 192000 bytes/s"}}) {
        info.AudioChannels = c.channels;
        // The position 1523 at 25 frames a second is 60 s and 23 frames, shown as 0:01:00:23; the
        // track value 507 is 1523 * 1000 / 3000 in integer division.
        const TPlayerStatus status = PlayerStatusTexts(info, false, item, {1523, 0, 3000}, QStringLiteral("yyyy"));
        EXPECT_EQ(status.audioText, QString::fromLatin1(c.audio));
        EXPECT_EQ(status.audioCodecText, QString::fromLatin1(c.codec));
        EXPECT_EQ(status.datecodeText, QStringLiteral("N/A"));
        EXPECT_EQ(status.timecodeText, QStringLiteral("01.02.03.04"));
        EXPECT_EQ(status.imageText, QStringLiteral("720 x 576 (Pal 16x9)"));
        EXPECT_EQ(status.positionText, QStringLiteral("0:01:00:23"));
        EXPECT_EQ(status.trackPosition, 507);
    }
    // A stopped player gives dashes instead of codes and puts the track bar at 0.
    const TPlayerStatus stopped = PlayerStatusTexts(info, true, item, {0, 0, 0}, QStringLiteral("yyyy"));
    EXPECT_EQ(stopped.datecodeText, QStringLiteral("-"));
    EXPECT_EQ(stopped.timecodeText, QStringLiteral("-"));
    EXPECT_EQ(stopped.trackPosition, 0);

    // 108029 frames at 29.97 a second are 3604.57 s: 1 h, 0 min, 4 s and 17 frames.
    EXPECT_EQ(PlayerPositionText(30 * 3600 + 29, 29.97), QStringLiteral("1:00:04:17"));
    // Without a frame rate the value is media time in 100 ns units: 37230120000 is 3723.012 s,
    // shown as 1:02:03:012.
    EXPECT_EQ(PlayerPositionText(37230120000, 0), QStringLiteral("1:02:03:012"));
}

TEST(PlayerStatus, VolumeLaw)
{
    struct Case {
        int volume;
        bool muted;
        int graph;
    };
    // The graph's volume is in hundredths of a decibel: 0 and mute give -10000, full volume gives
    // 0 and anything above full is held at 0.
    for (const Case &c : {Case{0, false, -10000}, Case{5000, false, -752}, Case{10000, false, 0},
                          Case{1000, false, -2499}, Case{20000, false, 0}, Case{10000, true, -10000}})
        EXPECT_EQ(GraphVolume(c.volume, c.muted), c.graph) << c.volume << " muted " << c.muted;

    Player p;
    // The player's volume reaches the sound output through the same law, and mute overrides the
    // level.
    p.player.SetVolume(5000);
    EXPECT_EQ(p.sound.Volume(), -752);
    p.player.SetMute(true);
    EXPECT_EQ(p.sound.Volume(), -10000);
}

TEST(PlayerMessages, Table)
{
    // The heading that every message in the table begins with, except the last case's.
    const QString head = QStringLiteral("<br><br><br><b><i><SIZE 14>Video not available</size></i></b><br><br>");
    struct Case {
        int code;
        QString text;
    };
    // Codes 1, 2, 5, 6 and 9 put the file name and codec into their texts; 12 is a code with no
    // message of its own and gives the fallback text.
    const Case cases[] = {
        {1, head + "The file<br><br><b><color blue>a.avi</color></b><br>is not found."},
        {2, head + "The file<br><br><b><color blue>a.avi</color></b><br><br>seems to have a non standard DV "
                   "codec.<br>To show the video, try to change the codec \"CDVC\" to \"dvsd\"."},
        {5, head + "The file<br><br><b><color blue>a.avi</color></b><br><br>seems not to be a correct DV file."},
        {6, head + "There is no directshow filter on your system that can decompress the<br><B><COLOR BLUE>codec "
                   "CDVC</COLOR></B><br><br><i>You can play the Audio</i>"},
        {9, head + "Temporary break of the video<br>to execute a command<br><br><b><color blue>a.avi</color></b>"},
        {12, QStringLiteral("Please tell Quenlor that occured the failure: Error in AfficherCode")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlayerFailureMessage(c.code, QStringLiteral("a.avi"), QStringLiteral("CDVC")), c.text) << c.code;
}

// Each test gets its own temporary directory and player.
class PlayerFailures : public ::testing::Test {
protected:
    // A plain AVI of pictures without DV, made by FFmpeg.
    QString MakeMjpegAvi()
    {
        const QString path = dir.filePath(QStringLiteral("mjpeg.avi"));
        // One second of a 160x120 test pattern at 25 frames a second, pictures only, so the file
        // holds no sound.
        const auto made = testsupport::Run(QStringLiteral("ffmpeg"),
                                           {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25",
                                            "-t", "1", "-c:v", "mjpeg", "-y", path});
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value; the path is returned even when the tool failed.
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    }

    QTemporaryDir dir;
    Player p;
};

TEST_F(PlayerFailures, MissingDamagedAndNotDvFiles)
{
    REQUIRE_TOOL("ffmpeg");
    const QString damaged = dir.filePath(QStringLiteral("damaged.avi"));
    // The length is given because the literal holds NUL bytes that would otherwise end it: 19
    // characters plus the closing NUL.
    ASSERT_TRUE(testsupport::WriteWholeFile(damaged, QByteArray("RIFF\x10\0\0\0AVI garbage", 20)));
    const QString mjpeg = MakeMjpegAvi();

    struct Case {
        QString path;
        bool dv;  // what the item is taken for
        int code;
    };
    // A missing file fails on its source, a damaged one on its AVI whether or not it is taken for
    // DV, and a picture-only AVI taken for DV fails on its DV.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.avi")), true, kFailureSource},
        {damaged, true, kFailureAvi},
        {damaged, false, kFailureAvi},
        {mjpeg, true, kFailureDv},
    };
    for (const Case &c : cases) {
        TPlayedVideo item = TaviFichier(c.path).ForPlayer();
        // Path and DV type are set after ForPlayer, so the player gets the item the case describes
        // whatever TaviFichier read from the file.
        item.path = c.path;
        item.dvType = c.dv ? std::optional(AviDvType::Type2) : std::nullopt;
        EXPECT_FALSE(p.player.LoadFile(item)) << qPrintable(c.path);
        EXPECT_FALSE(p.player.Built());
        EXPECT_EQ(p.player.FailureCode(), c.code) << qPrintable(c.path);
        // A failed load leaves no graph and no picture, only the message from the failure table.
        EXPECT_EQ(p.player.View().message, PlayerFailureMessage(c.code, item.name, item.codec));
        EXPECT_FALSE(p.player.View().picture);
    }
}

TEST_F(PlayerFailures, AFileLentToACommandSaysSo)
{
    TaviFichier item(dir.filePath(QStringLiteral("missing.avi")));
    // Once the file is lent, loading reports kFailureCommand even though the file is also missing:
    // the lent state wins over the source failure.
    p.player.ReleaseForCommand();
    EXPECT_FALSE(p.player.LoadFile(item.ForPlayer()));
    EXPECT_EQ(p.player.FailureCode(), kFailureCommand);
    EXPECT_EQ(p.player.View().message, PlayerFailureMessage(kFailureCommand, item.name, item.codec));
}

TEST_F(PlayerFailures, OtherAviFilesPlayThroughTheGeneralGraph)
{
    REQUIRE_TOOL("ffmpeg");
    TaviFichier item(MakeMjpegAvi());
    // The file has no DV information, so loading it can only go through the general graph.
    ASSERT_FALSE(item.dvInfo);
    ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
    EXPECT_TRUE(p.player.VideoShown());
    // The test file has no sound track, so nothing is played.
    EXPECT_FALSE(p.player.SoundPlayed());
    EXPECT_TRUE(p.player.View().picture);
    p.player.SeekTo(10);
    EXPECT_EQ(p.player.Position(), 10);
    EXPECT_EQ(p.video.LastPicture().size(), QSize(160, 120));
}

TEST_F(PlayerFailures, AFileWithoutDvDrawsNoDatecodeOfTheFileBefore)
{
    REQUIRE_TOOL("ffmpeg");
    dvfiles::Options options;
    options.type = 1;
    TaviFichier dv(dvfiles::Make(dir, QStringLiteral("dv.avi"), options));
    TaviFichier other(MakeMjpegAvi());
    p.player.SharedOverlay().Settings.When = IncrustWhen::kPermanently;
    ASSERT_TRUE(p.player.LoadFile(dv.ForPlayer()));
    p.player.SeekTo(3);
    ASSERT_FALSE(p.player.Superposer().Line1().isEmpty());
    ASSERT_TRUE(p.player.LoadFile(other.ForPlayer()));
    // The second file has no datecode to draw, and both inlay lines must be cleared instead of
    // keeping those of the DV file.
    p.player.SeekTo(3);
    EXPECT_TRUE(p.player.Superposer().Line1().isEmpty());
    EXPECT_TRUE(p.player.Superposer().Line2().isEmpty());
}

}  // namespace

namespace {

TEST(PlayerRealFiles, EveryFrameOfACameraRecordingIsReached)
{
    for (const char *name : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        SCOPED_TRACE(name);
        REQUIRE_SAMPLE(path, QString::fromLatin1(name));
        TaviFichier item(path);
        Player p;
        ASSERT_TRUE(p.player.LoadFile(item.ForPlayer()));
        ASSERT_GT(p.player.Duration(), 1);
        // Walking backwards from the last frame makes every frame a one-frame seek back, and each
        // must land exactly.
        for (int64_t n = p.player.Duration() - 1; n >= 0; --n) {
            p.player.SeekTo(n);
            EXPECT_EQ(p.player.Position(), n);
            EXPECT_EQ(p.player.SceneDetector().Published().Frame, n);
        }
        // After the walk the detector sits on frame 0 and must still have read a valid datecode.
        EXPECT_TRUE(p.player.SceneDetector().Published().DatecodeValid);
        EXPECT_EQ(p.player.Status().timecodeText, item.timecodeText);
    }
}

}  // namespace
