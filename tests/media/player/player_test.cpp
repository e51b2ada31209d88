// The player on generated DV files, headless: frame-accurate seeks and steps,
// the inlay on the paused frame, the end of the file, the failure codes, and the
// texts and volume law it gives the window.
#include "formats/dv/dvprofile.h"
#include "media/dvfiles.h"
#include "media/picturetestsupport.h"

#include "base/datetimeformat.h"
#include "files/item/videoitem.h"
#include "media/conversiongraphs.h"
#include "media/inlay/inlaysettings.h"
#include "media/player/headlessoutputs.h"
#include "media/player/playermessages.h"
#include "media/picture/rgb24image.h"
#include "media/player/player.h"
#include "support/eventwaits.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace {

// Every fixture recording has this many frames, and the expected end frames and track positions
// below derive from it.
constexpr int kFrames = 300;

// The frame number drawn into the picture the video output shows.
int shownFrame(const HeadlessVideoOutput &video)
{
    // -1 stands for no picture shown yet and can equal no frame number.
    const QImage shown = video.lastPicture();
    if (shown.isNull())
        return -1;
    Rgb24Picture picture(shown.width(), shown.height());
    // Converts the shown image into the bottom-up layout that frameNumberOf reads.
    copyImageToBottomUp(shown, picture.bytes);
    return frameNumberOf(picture);
}

// Hands each picture on to the headless output, and lets the test's wait look again.
class WakingVideoOutput final : public PlayerVideoOutput {
public:
    explicit WakingVideoOutput(HeadlessVideoOutput &video) : video_(video) {}
    void present(const QImage &picture) override
    {
        video_.present(picture);
        // Waking the main thread makes serveEventsUntil re-check its condition as soon as a
        // picture arrives.
        testsupport::wakeMainThread();
    }
    void clear() override { video_.clear(); }

private:
    HeadlessVideoOutput &video_;
};

// Declaration order builds the outputs before the player that is given them, and destroys them
// after it.
struct PlayerHarness {
    HeadlessVideoOutput video;
    WakingVideoOutput output{video};
    HeadlessSoundOutput sound;
    Player player{output, sound};
};

// Keeps the PCM the player writes, in the order written: a second stream playing beside
// the first would scramble it.
class RecordingSoundOutput final : public PlayerSoundOutput {
public:
    // Every stream opened writes into the same buffer, and the channel count is that of the last
    // stream opened.
    std::unique_ptr<PlayerSoundStream> openStream(const WaveFormatEx &format) override
    {
        channels_ = format.channels;
        return std::make_unique<Stream>(*this);
    }
    void setVolume(int) override {}
    ReferenceClock *clock() override { return nullptr; }

    int channels() const { return channels_; }
    std::vector<int16_t> heard() const
    {
        const std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    class Stream final : public PlayerSoundStream {
    public:
        explicit Stream(RecordingSoundOutput &output) : output_(output) {}
        void write(ByteSpan pcm, std::optional<MediaTime>) override
        {
            const std::lock_guard lock(output_.mutex_);
            // Each pair of bytes is one little-endian 16-bit sample, so 0x34 0x12 gives 0x1234. A
            // trailing odd byte is dropped.
            for (size_t i = 0; i + 1 < pcm.size(); i += 2)
                output_.heard_.push_back(static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8));
        }

    private:
        RecordingSoundOutput &output_;
    };

    // Mutable so that heard() const can lock. A stream may be writing while the test reads.
    mutable std::mutex mutex_;
    std::vector<int16_t> heard_;
    int channels_ = 0;
};

// The pitch of the left channel of stereo PCM at 32 kHz, by its zero crossings.
double pitchOf(const std::vector<int16_t> &stereo)
{
    int crossings = 0;
    // Steps by two to read only the left samples of the interleaved pairs, counting sign changes
    // between successive ones.
    for (size_t i = 2; i < stereo.size(); i += 2)
        crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
    // There are two crossings per cycle, and stereo.size() / 2 frames at 32000 per second give the
    // duration. For example, 32000 left samples with 880 crossings give 440 Hz.
    return crossings / 2.0 / (static_cast<double>(stereo.size() / 2) / 32000);
}

class PlayerFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The files are made once per suite, type 1 in paths_[0] and type 2 in paths_[1], and kept
        // until TearDownTestSuite deletes the directory.
        dir_ = new QTemporaryDir;
        for (int type : {1, 2}) {
            dvfiles::Options options;
            options.type = type;
            // One recording of kFrames frames starting at timecode 00:10:00:00, which the status
            // test reads back as 00.10.09.23.
            options.plan = {QStringLiteral("--recording"),
                            QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(kFrames)};
            paths_[type - 1] = dvfiles::make(*dir_, QStringLiteral("type%1.avi").arg(type), options);
        }
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static const QString &pathOf(int type) { return paths_[type - 1]; }

    static inline QTemporaryDir *dir_ = nullptr;
    static inline QString paths_[2];
};

void expectShows(PlayerHarness &p, int64_t frame, const char *what)
{
    EXPECT_EQ(shownFrame(p.video), frame) << what;
    // The drawn frame number, the scene detector's published frame and the player's position must
    // all agree.
    EXPECT_EQ(p.player.sceneDetector().published().frame, frame) << what;
    EXPECT_EQ(p.player.position(), frame) << what;
}

TEST_F(PlayerFiles, RandomSeeksAndStepsLandExactly)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(pathOf(type).isEmpty());
        VideoItem item(pathOf(type));
        ASSERT_EQ(item.frameCount, kFrames);
        PlayerHarness p;
        ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
        EXPECT_TRUE(p.player.videoShown());
        EXPECT_TRUE(p.player.soundPlayed());
        EXPECT_EQ(p.player.positionFormat(), TimeFormat::Frame);
        EXPECT_EQ(p.player.duration(), kFrames);
        expectShows(p, 0, "first frame after the load");

        // Seeding with the type gives each file its own reproducible sequence of moves.
        std::mt19937 random(type);
        int64_t expected = 0;
        // Stops at the first failure instead of repeating it up to a thousand times.
        for (int i = 0; i < 1000 && !HasFailure(); ++i) {
            if (random() % 2) {
                const int64_t target = random() % kFrames;
                p.player.seekTo(target);
                expected = target;
            } else {
                // Steps run from -30 to 30, and the expectation is clamped because a step past
                // either end stops at the first or last frame.
                const int64_t step = static_cast<int64_t>(random() % 61) - 30;
                p.player.stepFrames(step);
                expected = std::clamp<int64_t>(expected + step, 0, kFrames - 1);
            }
            expectShows(p, expected, "after a move");
            EXPECT_EQ(p.player.state(), GraphState::Paused);
        }
    }
}

TEST_F(PlayerFiles, StepsAndSeeksStayWithinTheFile)
{
    VideoItem item(pathOf(1));
    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    p.player.stepFrames(-1);
    expectShows(p, 0, "back from the first frame");
    // Seeking to the duration, one past the last frame, lands on frame 299.
    p.player.seekTo(p.player.duration());
    expectShows(p, kFrames - 1, "to the end");
    p.player.stepFrames(1);
    expectShows(p, kFrames - 1, "on from the last frame");
    p.player.stepFrames(25);
    expectShows(p, kFrames - 1, "a second on from the last frame");
    p.player.seekTo(1500);
    // The track bar runs from 0 to 1000 in proportion to the frame. A seek to 1500 clamps to frame
    // 299, giving 1000 * 299 / 300 = 996.
    EXPECT_EQ(p.player.trackPosition(), 1000 * (kFrames - 1) / kFrames);
    p.player.seekTo(150);
    EXPECT_EQ(p.player.trackPosition(), 500);
    // Media time moves a frame of 40 ms.
    p.player.seekBy(kDv625.frameTime);
    // The position after seekBy is sought again so that the picture and the scene detector can be
    // checked at it.
    p.player.seekTo(p.player.position());
    expectShows(p, 151, "a frame on in media time");
}

TEST_F(PlayerFiles, MovesFollowTheFrameRate)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.ntsc = true;
    options.audio = QStringLiteral("none");
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,200")};
    VideoItem ntsc(dvfiles::make(dir, QStringLiteral("ntsc.avi"), options));
    VideoItem pal(pathOf(2));

    struct Case {
        const VideoItem *item;
        PlayerMove move;
        int64_t from;
        int64_t to;
    };
    // A second is 25 frames on PAL and 30 on NTSC (10 + 30 = 40, 100 - 30 = 70). Moves past either
    // end clamp, so the next minute from 10 goes to the last frame and the previous second from 10
    // goes to frame 0.
    const Case cases[] = {
        {&pal, PlayerMove::kNextSecond, 10, 35},
        {&pal, PlayerMove::kPreviousSecond, 10, 0},
        {&pal, PlayerMove::kNextFrame, 10, 11},
        {&pal, PlayerMove::kPreviousFrame, 10, 9},
        {&pal, PlayerMove::kNextMinute, 10, kFrames - 1},
        {&pal, PlayerMove::kEnd, 10, kFrames - 1},
        {&pal, PlayerMove::kStart, 10, 0},
        {&ntsc, PlayerMove::kNextSecond, 10, 40},
        {&ntsc, PlayerMove::kPreviousSecond, 100, 70},
    };
    for (const Case &c : cases) {
        PlayerHarness p;
        ASSERT_TRUE(p.player.loadFile(c.item->forPlayer()));
        p.player.seekTo(c.from);
        p.player.move(c.move);
        expectShows(p, c.to, qPrintable(c.item->name));
    }

    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(pal.forPlayer()));
    // 500 on the 1000-step track is frame 150 of 300.
    p.player.seekToTrack(500);
    expectShows(p, kFrames / 2, "the track bar in the middle");
}

TEST_F(PlayerFiles, WithoutAFrameRateMovesGoByMediaTime)
{
    VideoItem item(pathOf(1));
    // With fps 0 the player counts positions in media time, so the duration becomes 300 frame
    // times.
    item.fps = 0;
    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    EXPECT_EQ(p.player.positionFormat(), TimeFormat::MediaTime);
    EXPECT_EQ(p.player.duration(), kFrames * kDv625.frameTime);
    p.player.move(PlayerMove::kNextSecond);
    p.player.move(PlayerMove::kNextFrame);
    p.player.seekTo(p.player.position());
    // The next second (25 frame times) plus the next frame (one more) makes 26 frame times, shown
    // as frame 26 and as one second and 40 ms.
    EXPECT_EQ(p.player.position(), 26 * kDv625.frameTime);
    EXPECT_EQ(shownFrame(p.video), 26);
    EXPECT_EQ(p.player.status().positionText, QStringLiteral("0:00:01:040"));
}

TEST_F(PlayerFiles, PauseShowsTheFrameWithItsInlay)
{
    VideoItem item(pathOf(2));
    PlayerHarness p;
    p.player.sharedInlay().settings.when = InlayWhen::kPermanently;
    p.player.setInlayDisplayed(true);
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    p.player.seekTo(125);
    expectShows(p, 125, "the frame sought");
    // Frame 125 is 5 seconds of 25 frames after the recording's start at 14:30:00, so its datecode
    // shows 14:30:05.
    const DateTime datecode = *encodeDateTime(2021, 6, 5, 14, 30, 5);
    EXPECT_EQ(p.player.inlayFilter().line1(), formatDateTime(QStringLiteral("ddddd"), datecode));
    EXPECT_EQ(p.player.inlayFilter().line2(), formatDateTime(QStringLiteral("tt"), datecode));
    const QImage withInlay = p.video.lastPicture();

    p.player.setInlayDisplayed(false);
    p.player.redraw();
    expectShows(p, 125, "the frame drawn again");
    // The picture redrawn without the inlay must differ, which proves the earlier picture carried
    // it.
    EXPECT_NE(p.video.lastPicture(), withInlay) << "the inlay is on the paused picture";
}

TEST_F(PlayerFiles, EndOfFileGoesBackToTheStartAndPauses)
{
    VideoItem item(pathOf(1));
    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    p.player.seekTo(kFrames - 5);
    p.player.play();
    // Playing from 5 frames before the end must end back at frame 0, paused.
    testsupport::serveEventsUntil([&] { return p.player.state() == GraphState::Paused && p.player.position() == 0; });
    EXPECT_EQ(p.player.state(), GraphState::Paused);
    expectShows(p, 0, "after the end");

    // While the inlay is edited the video loops: it runs on from the start.
    p.player.setLoopAtEnd(true);
    p.player.seekTo(kFrames - 3);
    p.player.play();
    // With looping on, a position above 0 but below the start point can only come from wrapping
    // past the end.
    testsupport::serveEventsUntil([&] { return p.player.position() > 0 && p.player.position() < kFrames - 3; });
    EXPECT_EQ(p.player.state(), GraphState::Running);
    EXPECT_LT(p.player.position(), kFrames - 3);
}

// The scene being edited: every move stays within its frames and playing it ends
// at its last frame, back at its first.
TEST_F(PlayerFiles, APlayRangeKeepsMovesAndPlayingWithinIt)
{
    VideoItem item(pathOf(2));
    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    // Setting the range moves the current frame 0 into it, to 100.
    p.player.setPlayRange(100, 149);
    expectShows(p, 100, "brought within the range");
    p.player.stepFrames(-5);
    expectShows(p, 100, "back from its first frame");
    p.player.seekTo(200);
    expectShows(p, 149, "past its last frame");
    p.player.move(PlayerMove::kStart);
    expectShows(p, 100, "to its start");
    p.player.move(PlayerMove::kEnd);
    expectShows(p, 149, "to its end");

    p.player.seekTo(145);
    p.player.play();
    // Playing past frame 149 returns to the range's first frame and pauses there.
    testsupport::serveEventsUntil([&] { return p.player.state() == GraphState::Paused && p.player.position() == 100; });
    expectShows(p, 100, "after playing to the end of the range");

    p.player.setPlayRange(0, kFrames - 1);
    // Widening the range leaves the current frame where it is.
    expectShows(p, 100, "the frame shown stays");
    p.player.seekTo(200);
    expectShows(p, 200, "the whole file again");
}

// A conversion with the inlay, run the way the BurnInlay command runs it.
bool startInlayConversion(ConversionGraphs &graphs, const QString &source, const QString &destination)
{
    if (!graphs.buildBurnInlay(source, destination, 2, TvSystem::Pal).seeking)
        return false;
    InlayRecord settings;
    settings.when = InlayWhen::kPermanently;
    graphs.inlayFilter().setInlaySettings(settings);
    graphs.inlayFilter().setEnabled(true);
    graphs.setSoundRate(48000);
    return graphs.filterGraph().run();
}

bool endedWhole(ConversionGraphs &graphs)
{
    // The graph is stopped even after a timeout, and only a Complete result counts as whole.
    const std::optional<GraphCompletion> completion = graphs.filterGraph().waitForCompletion(testsupport::kEventBailOutMs);
    graphs.filterGraph().stop();
    return completion && completion->result == GraphCompletion::Result::Complete;
}

// FFmpeg's checksum of each decoded picture of the file.
QByteArray pictureChecksums(const QString &path)
{
    const auto hashed = testsupport::run(QStringLiteral("ffmpeg"),
                                         {"-v", "error", "-i", path, "-map", "0:v", "-f", "framemd5", "-"});
    EXPECT_EQ(hashed.exitCode, 0) << hashed.err.constData();
    QByteArrayList lines = hashed.out.split('\n');
    // Header lines start with '#' and the output ends with an empty line. Dropping them leaves one
    // line per picture, so two files compare line for line.
    lines.removeIf([](const QByteArray &line) { return line.isEmpty() || line.startsWith('#'); });
    return lines.join('\n');
}

// The player and a conversion each have an inlay filter of their own: while both
// run, the player shows the frames sought, a step of the playing player waits for
// a frame of its own graph (not one that the conversion drew), and the conversion
// writes the very pictures it writes alone.
TEST_F(PlayerFiles, AConversionWithTheInlayBesideThePlayerChangesNeitherOfThem)
{
    REQUIRE_TOOL("ffmpeg");
    QTemporaryDir out;
    const QString alone = out.filePath(QStringLiteral("alone.avi"));
    const QString beside = out.filePath(QStringLiteral("beside.avi"));
    {
        ConversionGraphs graphs;
        ASSERT_TRUE(startInlayConversion(graphs, pathOf(2), alone));
        ASSERT_TRUE(endedWhole(graphs));
    }

    VideoItem item(pathOf(1));
    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    ConversionGraphs graphs;
    ASSERT_TRUE(startInlayConversion(graphs, pathOf(2), beside));
    std::mt19937 random(33);
    do {
        // Each round seeks within the first 100 frames, plays and steps 100 frames while the
        // conversion keeps running. The loop ends once the conversion completes.
        const int64_t start = random() % 100;
        p.player.seekTo(start);
        expectShows(p, start, "a seek while the conversion runs");
        p.player.play();
        const int64_t from = p.player.position();
        p.player.stepFrames(100);
        // A published frame at least 100 past the start shows that the step waited for a frame of
        // the player's own graph.
        EXPECT_GE(p.player.sceneDetector().published().frame, from + 100)
            << "the step ended before its graph drew a frame";
    } while (!graphs.filterGraph().waitForCompletion(0) && !HasFailure());
    ASSERT_TRUE(endedWhole(graphs));

    const QByteArray checksums = pictureChecksums(alone);
    // One line per frame: 300 lines joined by 299 newlines.
    EXPECT_EQ(checksums.count('\n') + 1, kFrames);
    EXPECT_EQ(pictureChecksums(beside), checksums);
}

TEST_F(PlayerFiles, StatusTextsOfTheFrameShown)
{
    VideoItem item(pathOf(1));
    PlayerHarness p;
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    // 9 seconds and 23 frames at 25 fps. The timecode adds the recording's 00:10:00:00 start.
    p.player.seekTo(9 * 25 + 23);
    const PlayerStatus status = p.player.status();
    EXPECT_EQ(status.positionText, QStringLiteral("0:00:09:23"));
    EXPECT_EQ(status.timecodeText, QStringLiteral("00.10.09.23"));
    EXPECT_EQ(status.datecodeText, formatDateTime(QStringLiteral("ddddd tt"), *encodeDateTime(2021, 6, 5, 14, 30, 9)));
    p.player.setDatecodePattern(QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    EXPECT_EQ(p.player.status().datecodeText, QStringLiteral("2021-06-05 14:30:09"));
    EXPECT_EQ(status.audioText, QStringLiteral("48000Hz 16Bits stereo"));
    EXPECT_EQ(status.audioCodecText, QStringLiteral("PCM 192000 bytes/s"));
    EXPECT_EQ(status.imageText, item.imageText + QStringLiteral(" 4x3)"));
    // (225 + 23) * 1000 / 300 = 826.
    EXPECT_EQ(status.trackPosition, (9 * 25 + 23) * 1000 / kFrames);

    // Once the file is lent to a command there is no graph, so every status field keeps its
    // default.
    p.player.releaseForCommand();
    EXPECT_EQ(p.player.status(), PlayerStatus{}) << "no texts without a graph";
}

TEST(PlayerStatus, TextsTable)
{
    PlayedVideo item;
    item.dvType = AviDvType::Type1;
    item.fps = 25;
    item.imageText = QStringLiteral("720 x 576 (Pal");
    FrameInfo info;
    info.timecodeValid = true;
    info.timecode = {1, 2, 3, 4};
    info.audioRate = 32000;
    info.audioBits = 12;
    info.wide = true;

    struct Case {
        int channels;
        const char *audio;
        const char *codec;
    };
    // The byte rate is rate * channels * bits / 8, for example 32000 * 1 * 12 / 8 = 48000. Four
    // channels are named stereo(2x), and no channels give N/A.
    for (const Case &c : {Case{0, "N/A", ""}, Case{1, "32000Hz 12Bits mono", "PCM 48000 bytes/s"},
                          Case{2, "32000Hz 12Bits stereo", "PCM 96000 bytes/s"},
                          Case{3, "32000Hz 12Bits 3  channels", "PCM 144000 bytes/s"},
                          Case{4, "32000Hz 12Bits stereo(2x)", "PCM 192000 bytes/s"}}) {
        info.audioChannels = c.channels;
        // Frame 1523 at 25 fps is 60 seconds and 23 frames, shown as 0:01:00:23. The track
        // position is 1523 * 1000 / 3000 = 507.
        const PlayerStatus status = playerStatusTexts(info, false, item, {1523, 0, 3000}, QStringLiteral("yyyy"));
        EXPECT_EQ(status.audioText, QString::fromLatin1(c.audio));
        EXPECT_EQ(status.audioCodecText, QString::fromLatin1(c.codec));
        EXPECT_EQ(status.datecodeText, QStringLiteral("N/A"));
        EXPECT_EQ(status.timecodeText, QStringLiteral("01.02.03.04"));
        EXPECT_EQ(status.imageText, QStringLiteral("720 x 576 (Pal 16x9)"));
        EXPECT_EQ(status.positionText, QStringLiteral("0:01:00:23"));
        EXPECT_EQ(status.trackPosition, 507);
    }
    const PlayerStatus stopped = playerStatusTexts(info, true, item, {0, 0, 0}, QStringLiteral("yyyy"));
    EXPECT_EQ(stopped.datecodeText, QStringLiteral("-"));
    EXPECT_EQ(stopped.timecodeText, QStringLiteral("-"));
    EXPECT_EQ(stopped.trackPosition, 0);

    // Setting the fifth timecode field makes the frame separator ';' instead of '.'.
    info.timecode = {0, 10, 0, 0, true};
    EXPECT_EQ(playerStatusTexts(info, false, item, {0, 0, 0}, QStringLiteral("yyyy")).timecodeText,
              QStringLiteral("00.10.00;00"));

    EXPECT_EQ(playerPositionText(30 * 3600 + 29, 29.97), QStringLiteral("1:00:04:17"));
    // With fps 0 the value is media time. 37230120000 reads as 3723.012 s, that is 1 h 2 min 3 s
    // 12 ms.
    EXPECT_EQ(playerPositionText(37230120000, 0), QStringLiteral("1:02:03:012"));
}

TEST(PlayerStatus, VolumeLaw)
{
    struct Case {
        int volume;
        bool muted;
        int graph;
    };
    // Volume 0..10000 maps to graph levels -10000..0: 5000 gives -752 and 1000 gives -2499. Values
    // above 10000 give 0, and muting gives -10000 whatever the volume.
    for (const Case &c : {Case{0, false, -10000}, Case{5000, false, -752}, Case{10000, false, 0},
                          Case{1000, false, -2499}, Case{20000, false, 0}, Case{10000, true, -10000}})
        EXPECT_EQ(graphVolume(c.volume, c.muted), c.graph) << c.volume << " muted " << c.muted;

    PlayerHarness p;
    p.player.setVolume(5000);
    EXPECT_EQ(p.sound.volume(), -752);
    p.player.setMute(true);
    EXPECT_EQ(p.sound.volume(), -10000);
}

TEST(PlayerMessages, table)
{
    // Every message except code 12 begins with this heading.
    const QString head = QStringLiteral("<br><br><br><b><i><SIZE 14>Video not available</size></i></b><br><br>");
    struct Case {
        int code;
        QString text;
    };
    const Case cases[] = {
        {1, head + "The file<br><br><b><color blue>a.avi</color></b><br>is not found."},
        {2, head + "The file<br><br><b><color blue>a.avi</color></b><br><br>seems to have a non standard DV "
                   "codec.<br>To show the video, try to change the codec \"CDVC\" to \"dvsd\"."},
        {5, head + "The file<br><br><b><color blue>a.avi</color></b><br><br>seems not to be a correct DV file."},
        {6, head + "There is no decoder on your system (FFmpeg) that can decompress the<br><B><COLOR BLUE>codec "
                   "CDVC</COLOR></B><br><br><i>You can play the Audio</i>"},
        {9, head + "Temporary break of the video<br>to execute a command<br><br><b><color blue>a.avi</color></b>"},
        {12, QStringLiteral("Please tell Quenlor that occured the failure: Error in AfficherCode")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(playerFailureMessage(c.code, QStringLiteral("a.avi"), QStringLiteral("CDVC")), c.text) << c.code;
}

class PlayerFailures : public ::testing::Test {
protected:
    // A plain AVI of pictures without DV, made by FFmpeg.
    QString makeMjpegAvi()
    {
        const QString path = dir.filePath(QStringLiteral("mjpeg.avi"));
        const auto made = testsupport::run(QStringLiteral("ffmpeg"),
                                           {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25",
                                            "-t", "1", "-c:v", "mjpeg", "-y", path});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    }

    QTemporaryDir dir;
    PlayerHarness p;
};

TEST_F(PlayerFailures, MissingDamagedAndNotDvFiles)
{
    REQUIRE_TOOL("ffmpeg");
    const QString damaged = dir.filePath(QStringLiteral("damaged.avi"));
    // The explicit length of 20 keeps the embedded zero bytes of the RIFF size field.
    ASSERT_TRUE(testsupport::writeWholeFile(damaged, QByteArray("RIFF\x10\0\0\0AVI garbage", 20)));
    const QString mjpeg = makeMjpegAvi();

    struct Case {
        QString path;
        bool dv;  // what the item is taken for
        int code;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.avi")), true, kFailureSource},
        {damaged, true, kFailureAvi},
        {damaged, false, kFailureAvi},
        {mjpeg, true, kFailureDv},
    };
    for (const Case &c : cases) {
        PlayedVideo item = VideoItem(c.path).forPlayer();
        item.path = c.path;
        // The dv flag overrides what the item says about the file. The damaged file gives
        // kFailureAvi either way.
        item.dvType = c.dv ? std::optional(AviDvType::Type2) : std::nullopt;
        EXPECT_FALSE(p.player.loadFile(item)) << qPrintable(c.path);
        EXPECT_FALSE(p.player.built());
        EXPECT_EQ(p.player.failureCode(), c.code) << qPrintable(c.path);
        EXPECT_EQ(p.player.view().message, playerFailureMessage(c.code, item.name, item.codec));
        EXPECT_FALSE(p.player.view().picture);
    }
}

TEST_F(PlayerFailures, AFileLentToACommandSaysSo)
{
    VideoItem item(dir.filePath(QStringLiteral("missing.avi")));
    p.player.releaseForCommand();
    EXPECT_FALSE(p.player.loadFile(item.forPlayer()));
    EXPECT_EQ(p.player.failureCode(), kFailureCommand);
    EXPECT_EQ(p.player.view().message, playerFailureMessage(kFailureCommand, item.name, item.codec));
}

TEST_F(PlayerFailures, OtherAviFilesPlayThroughTheGeneralGraph)
{
    REQUIRE_TOOL("ffmpeg");
    VideoItem item(makeMjpegAvi());
    ASSERT_FALSE(item.dvInfo);
    ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
    EXPECT_TRUE(p.player.videoShown());
    EXPECT_FALSE(p.player.soundPlayed());
    EXPECT_TRUE(p.player.view().picture);
    p.player.seekTo(10);
    EXPECT_EQ(p.player.position(), 10);
    EXPECT_EQ(p.video.lastPicture().size(), QSize(160, 120));
}

TEST_F(PlayerFailures, AFileWithoutDvDrawsNoDatecodeOfTheFileBefore)
{
    REQUIRE_TOOL("ffmpeg");
    dvfiles::Options options;
    options.type = 1;
    VideoItem dv(dvfiles::make(dir, QStringLiteral("dv.avi"), options));
    VideoItem other(makeMjpegAvi());
    p.player.sharedInlay().settings.when = InlayWhen::kPermanently;
    ASSERT_TRUE(p.player.loadFile(dv.forPlayer()));
    p.player.seekTo(3);
    ASSERT_FALSE(p.player.inlayFilter().line1().isEmpty());
    ASSERT_TRUE(p.player.loadFile(other.forPlayer()));
    p.player.seekTo(3);
    EXPECT_TRUE(p.player.inlayFilter().line1().isEmpty());
    EXPECT_TRUE(p.player.inlayFilter().line2().isEmpty());
}

// A file of sound alone plays it: the picture's filters, left unconnected, take no part.
TEST_F(PlayerFailures, AFileOfSoundAlonePlaysIt)
{
    REQUIRE_TOOL("ffmpeg");
    const QString path = dir.filePath(QStringLiteral("sound.avi"));
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "sine=duration=2",
                                                                  "-c:a", "pcm_s16le", "-y", path});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    VideoItem item(path);
    // The load's result is not asserted: a sound-only file still builds a graph, and its state is
    // read from built() and failureCode().
    p.player.loadFile(item.forPlayer());
    ASSERT_TRUE(p.player.built());
    EXPECT_EQ(p.player.failureCode(), kFailureOnlyAudio);
    p.player.play();
    testsupport::serveEventsUntil([&] { return p.player.position() > 0; });
    EXPECT_GT(p.player.position(), 0) << "the sound did not play";
    EXPECT_EQ(p.player.view().message, playerFailureMessage(kFailureOnlyAudio, item.name, item.codec));
    p.player.loadFile(std::nullopt);
}

// A file cut short while it plays (a copy still being made, a drive unplugged) is told
// where its picture was, with how far it could be read, and playing stops.
TEST_F(PlayerFailures, AFileCutWhileItPlaysIsTold)
{
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        dvfiles::Options options;
        options.type = type;
        options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,100")};
        const QString path = dvfiles::make(dir, QStringLiteral("cut%1.avi").arg(type), options);
        VideoItem item(path);
        ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
        p.player.seekTo(10);
        // The file is cut after the seek, so the player starts with a readable file and meets the
        // cut while playing.
        ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
        p.player.play();
        testsupport::serveEventsUntil([&] { return !p.player.view().message.isEmpty(); });
        const QString message = p.player.view().message;
        EXPECT_TRUE(message.contains(item.name) && message.contains(QStringLiteral("while it was being read")))
            << message.toStdString();
        EXPECT_FALSE(p.player.view().picture);
        EXPECT_NE(p.player.state(), GraphState::Running);
        p.player.loadFile(std::nullopt);
    }
}

}  // namespace

namespace {

TEST(PlayerRealFiles, EveryFrameOfACameraRecordingIsReached)
{
    for (const char *name : {"sony_ntsc_type1.avi", "sony_ntsc_type2.avi"}) {
        SCOPED_TRACE(name);
        REQUIRE_SAMPLE(path, QString::fromLatin1(name));
        VideoItem item(path);
        PlayerHarness p;
        ASSERT_TRUE(p.player.loadFile(item.forPlayer()));
        ASSERT_GT(p.player.duration(), 1);
        // Seeking backwards from the last frame reaches every frame of the recording.
        for (int64_t n = p.player.duration() - 1; n >= 0; --n) {
            p.player.seekTo(n);
            EXPECT_EQ(p.player.position(), n);
            EXPECT_EQ(p.player.sceneDetector().published().frame, n);
        }
        EXPECT_TRUE(p.player.sceneDetector().published().datecodeValid);
        EXPECT_EQ(p.player.status().timecodeText, item.timecodeText);
        EXPECT_TRUE(item.timecodeText.contains(u';')) << "the camera's drop-frame timecode";
    }
}

}  // namespace

// A four-channel video (the second pair a tone a fifth above the first's 440 Hz) plays
// one stereo stream of the pair chosen, read from the DV frames whatever the AVI type:
// a type 2 file's sound stream holds the first pair only.
TEST(PlayerSoundPairs, ThePairChosenIsThePairHeard)
{
    QTemporaryDir dir;
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        dvfiles::Options options;
        options.type = type;
        options.audio = QStringLiteral("32k12x4");
        options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,25")};
        const QString path = dvfiles::make(dir, QStringLiteral("pairs%1.avi").arg(type), options);
        ASSERT_FALSE(path.isEmpty());
        const struct {
            DvAudioPairs played;
            double pitch;
        } cases[] = {{DvAudioPairs::First, 440}, {DvAudioPairs::Second, 660}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.pitch);
            HeadlessVideoOutput video;
            RecordingSoundOutput sound;
            Player player(video, sound);
            ASSERT_TRUE(player.loadFile(VideoItem(path).forPlayer()));
            EXPECT_TRUE(player.soundPairsChoosable());
            player.setPlayedSoundPairs(c.played);
            player.play();
            // Playing to the end returns to frame 0 paused, so the whole 25-frame recording has
            // been played.
            testsupport::serveEventsUntil([&] { return player.state() == GraphState::Paused && player.position() == 0; });
            EXPECT_EQ(sound.channels(), 2);
            const std::vector<int16_t> heard = sound.heard();
            // 32000 values are 16000 stereo pairs, half a second at 32 kHz.
            ASSERT_GT(heard.size(), 32000u) << "most of the second of sound was played";
            // 440 and 660 Hz are 220 apart, so a tolerance of 15 tells the two pairs apart.
            EXPECT_NEAR(pitchOf(heard), c.pitch, 15);
        }
    }
}
