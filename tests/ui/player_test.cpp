// The player in the window, on generated DV files whose pictures carry their frame
// number: the moves, the track bar and the scene jumps show exactly the frame
// expected (read back from what the video widget draws); the picture keeps its
// display shape; each failure has its message; full screen and its keys; the inlay
// placed by the sliders and the mouse; the copy of the picture.
#include "windowfixture.h"

#include "framecode.h"
#include "media/player/playermessages.h"
#include "media/player/sounddevice.h"
#include "prefs/savepreferences.h"
#include "scenes/scnfile.h"
#include "support/testsupport.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/taggedtextview.h"
#include "ui/player/inlayeditor.h"
#include "ui/player/markedtrackbar.h"
#include "ui/player/fullscreenbackdrop.h"
#include "ui/player/videowidget.h"
#include "ui/player/videoarea.h"
#include "ui/player/windowplayer.h"
#include "ui/status/statusnote.h"
#include "ui/window/statuspanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using uitest::waitUntil;
using uitest::WindowFixture;

namespace {

// At 25 frames a second, 1600 frames last 64 seconds, so a minute's move (1500 frames) fits in the
// file: from frame 26 it reaches 1526, and the track bar's scale of 1000 puts frame 800 at 500.
constexpr int kLongFrames = 1600;  // more than a minute at 25 frames a second

// Files made once for every test of the suite.
class PlayerWindow : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The directory must exist before make() is called,
    // because make() takes its paths from dir_. The scene file written for long_ gives the scene
    // jumps their stops.
    static void SetUpTestSuite()
    {
        // Kept on the heap so that it lives across every test of the suite, until
        // TearDownTestSuite deletes it.
        dir_ = new QTemporaryDir;
        long_ = make(QStringLiteral("long.avi"), kLongFrames, {});
        // The 16:9 option is what ThePictureKeepsItsDisplayShape checks: wide_ is expected at 16/9
        // and narrow_, made without it, at 4/3.
        wide_ = make(QStringLiteral("wide.avi"), 10, {QStringLiteral("--aspect"), QStringLiteral("16:9")});
        narrow_ = make(QStringLiteral("narrow.avi"), 10, {});
        // The option passed here gives the four-channel sound that the sound pair tests choose
        // from; narrow_ serves as the video with nothing to choose.
        pairs_ = make(QStringLiteral("pairs.avi"), 10, {QStringLiteral("--audio"), QStringLiteral("32k12x4")});
        // Scenes at 0, 400 and 900.
        ScnWriter scn(long_);
        // The three scenes cover the file end to end, each end being the next begin, so the
        // next-scene stops are 400 and 900, and then the last frame, 1599.
        for (const auto &[begin, end] : {std::pair{0, 400}, {400, 900}, {900, kLongFrames}})
            scn.writeScene(Scene(begin, end));
        // Checked only once all three scenes are written.
        EXPECT_TRUE(scn.ok());
    }
    // Deleting the QTemporaryDir removes the directory with every file made in it, including those
    // that single tests add through dir_ (worn.avi, unset.avi and the container copies).
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    // Writes a DV file of a single recording of `frames` frames, with timecode from 00:10:00:00,
    // and returns its path even when the program fails; the failure is reported with the program's
    // error output.
    static QString make(const QString &name, int frames, const QStringList &options)
    {
        const QString path = dir_->filePath(name);
        // The caller's options come first and the fixed ones after.
        const auto made = testsupport::run(
            testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
            options + QStringList{"--type", "1", "--out", path, "--recording",
                                  QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    }

    // The window with the files listed and the first one shown.
    MainWindow &show(const QStringList &paths)
    {
        // Opening only lists the files; selecting row 0 and refreshing the active item is what
        // hands the first file to the player. Pending events are then processed, so the player has
        // reacted before the caller looks.
        MainWindow &window = fixture_.start();
        fixture_.open(paths);
        window.app().list().selectIndex(0);
        window.app().list().refreshActive();
        QApplication::processEvents();
        return window;
    }

    // Shared by all tests of the suite and set only in SetUpTestSuite; inline static members need
    // no definition outside the class.
    static inline QTemporaryDir *dir_ = nullptr;
    static inline QString long_;
    static inline QString wide_;
    static inline QString narrow_;
    static inline QString pairs_;  // four-channel sound
    // Not static: gtest builds a new fixture object for each test, so each test starts its own
    // window.
    WindowFixture fixture_;
};

VideoWidget &videoOf(MainWindow &window)
{
    // Goes through the window's player and its video area to the widget that draws the picture.
    return window.player().frame().video();
}

// The picture as the widget draws it, taken back to the stored size.
QImage drawnPicture(MainWindow &window, QSize stored = QSize(720, 576))
{
    // Pending events are handled first so that the grab shows the latest picture.
    QApplication::processEvents();
    VideoWidget &video = videoOf(window);
    const QImage grabbed = video.grab().toImage();
    // pictureRect is in widget coordinates, while the grab has device pixels, so it is scaled by
    // the ratio: at ratio 2, a rectangle at (10, 20) of 360x288 becomes (20, 40) of 720x576.
    const QRectF rect = video.pictureRect();
    const qreal ratio = grabbed.devicePixelRatio();
    const QRect inGrab(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                       qRound(rect.height() * ratio));
    // The picture alone, without its black borders, brought back to the stored size whatever shape
    // it is drawn in, so that the frame code is read at the size it was written.
    return grabbed.copy(inGrab).scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int frameOf(const QImage &picture)
{
    // One grey byte per pixel in rows of the picture's width, which framecode::read takes as its
    // row length; the size is computed as size_t before multiplying.
    std::vector<uint8_t> luma(static_cast<size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            luma[static_cast<size_t>(y) * picture.width() + x] = static_cast<uint8_t>(qGray(picture.pixel(x, y)));
    return framecode::read(luma.data(), picture.width());
}

int shownFrame(MainWindow &window)
{
    // The number comes from what the widget drew and not from the player's position, so the tests
    // check what reaches the screen.
    return frameOf(drawnPicture(window));
}

void execute(MainWindow &window, ActionId action)
{
    // Runs the action as the window's menus and keys do, then handles the events so that its
    // effect is drawn before the check.
    window.app().actions().action(action).execute();
    QApplication::processEvents();
}

TEST(VideoWidget, HoldsPicturesBackForTheTimeTheirSoundTakes)
{
    VideoWidget video;
    video.resize(320, 240);
    // The centre of the 320x240 widget, which any picture presented covers.
    const auto colourShown = [&] { return video.grab().toImage().pixelColor(160, 120); };
    QImage red(64, 48, QImage::Format_BGR888);
    red.fill(Qt::red);
    QImage blue(64, 48, QImage::Format_BGR888);
    blue.fill(Qt::blue);
    video.present(red);
    QApplication::processEvents();
    EXPECT_EQ(colourShown(), QColor(Qt::red));
    // Playing with a sound heard long after it is handed over: the new picture waits.
    video.setDelay(std::chrono::seconds(10));
    video.present(blue);
    QApplication::processEvents();
    EXPECT_EQ(colourShown(), QColor(Qt::red));
    // picture() gives the latest picture presented, whatever the delay, while the screen still
    // draws the previous one.
    EXPECT_EQ(video.picture().pixelColor(0, 0), QColor(Qt::blue)) << "the latest picture is known at once";
    // Paused: the latest picture shows at once.
    video.setDelay(std::chrono::milliseconds(0));
    EXPECT_EQ(colourShown(), QColor(Qt::blue));
    video.clear();
    QApplication::processEvents();
    // After clear() the widget draws black.
    EXPECT_EQ(colourShown(), QColor(Qt::black));
}

TEST(ViewFrame, TheTimeStampKeepsEveryPartWhateverTheWidth)
{
    VideoArea frame;
    // Shows the view in the video area so that the time stamp has somewhere to be laid out.
    frame.showView({true, true, {}});
    PlayerStatus status;
    status.positionText = QStringLiteral("0:00:01:15");
    status.datecodeText = QStringLiteral("14 Jul 2004 10:32:06");
    status.timecodeText = QStringLiteral("00.00.01.15");
    frame.show();
    // From a width that holds the whole stamp on one line down to 170 pixels, where it has to be
    // broken into lines.
    for (const int width : {900, 400, 230, 170}) {
        frame.resize(width, 300);
        // The status is shown again after each resize so that the stamp is laid out for the new
        // width.
        frame.showStatus(status);
        const QLabel &stamp = frame.timeStamp();
        const QStringList lines = stamp.text().split(QLatin1Char('\n'));
        // Each line, once broken, must fit the width.
        for (const QString &line : lines)
            EXPECT_LE(stamp.fontMetrics().horizontalAdvance(line), width) << width << ": " << line.toStdString();
        // No part may be dropped to make room.
        for (const QString &part : {status.positionText, status.datecodeText, status.timecodeText})
            EXPECT_TRUE(stamp.text().contains(part)) << width << ": " << stamp.text().toStdString();
        // At 400 pixels or more the stamp stays on one line; narrower widths may use several.
        if (width >= 400) {
            EXPECT_EQ(lines.size(), 1) << width;
        }
    }
}

TEST_F(PlayerWindow, MovesShowExactlyTheFrameExpected)
{
    MainWindow &window = show({long_});
    // Nothing below means anything unless the player was built for long_.
    ASSERT_TRUE(window.player().player().built());
    EXPECT_EQ(shownFrame(window), 0);
    struct Step {
        ActionId action;
        int frame;
    };
    // Traced from frame 0: +1, +25 (26), +1500 (1526), -1, -25 (1500), -1500 (0). A move back from
    // 0 and a move forward from the last frame, 1599, stay put. From the start the scene jumps
    // stop at 400, 900 and then 1599, since no scene starts after 900. Going back, the stops are
    // 900 from 1599, 400 from 899 (inside the scene 400-900), then 0, where the picture stays.
    const Step steps[] = {
        {ActionId::NextFrame, 1}, {ActionId::NextSecond, 26}, {ActionId::NextMinute, 1526},
        {ActionId::PreviousFrame, 1525}, {ActionId::PreviousSecond, 1500}, {ActionId::PreviousMinute, 0},
        {ActionId::PreviousFrame, 0}, {ActionId::MoveToEnd, kLongFrames - 1}, {ActionId::NextFrame, kLongFrames - 1},
        {ActionId::MoveToStart, 0}, {ActionId::NextScene, 400}, {ActionId::NextScene, 900},
        {ActionId::NextScene, kLongFrames - 1}, {ActionId::PreviousScene, 900}, {ActionId::PreviousFrame, 899},
        {ActionId::PreviousScene, 400}, {ActionId::PreviousScene, 0}, {ActionId::PreviousScene, 0},
    };
    for (const Step &step : steps) {
        execute(window, step.action);
        // The action's name identifies which step failed.
        const std::string name = window.app().actions().action(step.action).name().toStdString();
        EXPECT_EQ(shownFrame(window), step.frame) << name;
        // The player's position is checked as well, so that the picture and the position agree.
        EXPECT_EQ(window.player().player().position(), step.frame) << name;
    }
}

TEST_F(PlayerWindow, TheTrackBarSeeksToItsShareOfTheFile)
{
    MainWindow &window = show({long_});
    QSlider &track = window.player().frame().trackBar();
    EXPECT_TRUE(track.isVisibleTo(&window));
    // A value v on the bar's scale of 1000 shows frame 1600 * v / 1000: 500 gives 800 and 250
    // gives 400, while 1000 gives the last frame, 1599, since 1600 does not exist.
    for (const auto &[value, frame] : {std::pair{500, 800}, {250, 400}, {0, 0}, {1000, kLongFrames - 1}}) {
        track.setValue(value);
        EXPECT_EQ(shownFrame(window), frame) << value;
    }
    // The bar, the time stamp and the information panel follow the frame shown.
    execute(window, ActionId::MoveToStart);
    execute(window, ActionId::NextMinute);
    // Frame 1500 on the scale of 1000 is 1500 * 1000 / 1600 = 937.5, which integer division makes
    // 937. The wait is there because the bar follows the frame shown after some delay.
    EXPECT_TRUE(waitUntil([&] { return track.value() == 1500 * 1000 / kLongFrames; }, 5000)) << track.value();
    EXPECT_TRUE(waitUntil([&] { return window.infoPanel().texts().timecode == u"00.11.00.00"; }, 5000))
        << window.infoPanel().texts().timecode.toStdString();
    // The stamp starts with the position from the file's start, one minute in.
    EXPECT_TRUE(window.player().frame().timeStamp().text().startsWith(QStringLiteral("0:01:00:00")))
        << window.player().frame().timeStamp().text().toStdString();
}

TEST_F(PlayerWindow, TheTrackBarMarksDamageAndRecordingsAndTheMoveVisitsEachDamage)
{
    // Recordings from 0 and 800; damaged frames 400-402 (one run) and 1200 (its sound).
    const QString tape = dir_->filePath(QStringLiteral("worn.avi"));
    // Two recordings of 800 frames each, so the second one starts at frame 800.
    const auto made = testsupport::run(
        testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
        {"--type", "1", "--out", tape, "--recording", "2021-06-05 14:30:00,00:10:00:00,800", "--recording",
         "2021-06-05 16:00:00,00:20:00:00,800", "--damage", "400,previous,10", "--damage", "401,next,3", "--damage",
         "402,error-code,2", "--damage", "1200,lost1,50"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();

    MainWindow &window = show({tape});
    WindowPlayer &player = window.player();
    // The marks arrive after the file is shown, hence the wait of up to 30 seconds.
    ASSERT_TRUE(waitUntil([&] { return player.marks().has_value(); }, 30000)) << "the marks were never read";
    // Frames 400, 401 and 402 come back as one run of 3, and 1200 as a run of 1.
    EXPECT_EQ(player.marks()->damaged, (std::vector<FrameRun>{{400, 3}, {1200, 1}}));
    // Only the start of the second recording is listed; the file's own start, frame 0, is not.
    EXPECT_EQ(player.marks()->recordingStarts, std::vector<int64_t>{800});

    // On the bar's scale of 1000: frame 400 is at 250, 1200 at 750, 800 at 500.
    MarkedTrackBar &track = player.frame().trackBar();
    // 400 * 1000 / 1600 = 250 and 402 * 1000 / 1600 = 251.25, so the run covers 250 to 251; 1200
    // gives 750.
    EXPECT_EQ(track.damagedValues(), (std::vector<int>{250, 251, 750}));
    EXPECT_EQ(track.recordingValues(), std::vector<int>{500});
    // A width of 500 pixels gives the grab fixed positions for each value of the scale.
    track.resize(500, track.sizeHint().height());
    const QImage drawn = track.grab().toImage();
    // Samples the drawn bar at the x of a value, in the middle of the strip given.
    const auto colourAt = [&](int value, QRect strip) {
        return drawn.pixelColor(track.xOfValue(value), strip.center().y());
    };
    EXPECT_EQ(colourAt(750, track.damageStrip()), MarkedTrackBar::damageColor());
    EXPECT_EQ(colourAt(250, track.damageStrip()), MarkedTrackBar::damageColor());
    // 100 stands for frame 160, which is not damaged, so no damage colour is drawn there.
    EXPECT_NE(colourAt(100, track.damageStrip()), MarkedTrackBar::damageColor());
    EXPECT_EQ(colourAt(500, track.recordingStrip()), MarkedTrackBar::recordingColor());
    // The recording strip is kept apart from the damage strip: 750 is damaged but no recording
    // starts there.
    EXPECT_NE(colourAt(750, track.recordingStrip()), MarkedTrackBar::recordingColor());

    // Each run of damage is one stop; after the last the picture stays.
    EXPECT_TRUE(window.actionOf(ActionId::NextDamagedFrame)->isEnabled());
    // From frame 0 the first stop is 400, the start of its run, then 1200; once there is no
    // further damage, the move leaves the picture at 1200.
    for (const int expected : {400, 1200, 1200}) {
        execute(window, ActionId::NextDamagedFrame);
        EXPECT_EQ(shownFrame(window), expected);
        EXPECT_EQ(player.player().position(), expected);
    }
    // From frame 1, which is before the run, the next stop is again its start, 400.
    execute(window, ActionId::MoveToStart);
    execute(window, ActionId::NextFrame);
    execute(window, ActionId::NextDamagedFrame);
    EXPECT_EQ(shownFrame(window), 400);

    // A tape without damage leaves the bar bare and the move off.
    window.app().list().empty();
    fixture_.open({narrow_});
    window.app().list().selectIndex(0);
    window.app().list().refreshActive();
    ASSERT_TRUE(waitUntil([&] { return player.marks() && player.marks()->frames == 10; }, 30000));
    EXPECT_TRUE(track.damagedValues().empty());
    // Without any damage there is nothing to move to, so the action is disabled.
    EXPECT_FALSE(window.actionOf(ActionId::NextDamagedFrame)->isEnabled());
}

TEST_F(PlayerWindow, ADateTheClockGotWrongIsFlaggedInTheFilePanelAndOverThePicture)
{
    const QString tape = dir_->filePath(QStringLiteral("unset.avi"));
    // The first recording, 10 frames dated 2000-01-01, is the one flagged; the second, dated 2021,
    // starts at frame 10.
    const auto made = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
                                       {"--type", "1", "--out", tape, "--recording", "2000-01-01 00:00:10,00:00:00:00,10",
                                        "--recording", "2021-06-05 14:30:00,00:00:00:10,10"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    MainWindow &window = show({tape});
    // The flag must appear in both places at once: at the end of the datecode in the file panel
    // and in the stamp over the picture.
    const auto flagged = [&] {
        return window.infoPanel().texts().datecode.endsWith(QStringLiteral(" (clock not set?)"))
               && window.player().frame().timeStamp().text().contains(QStringLiteral("(clock not set?)"));
    };
    EXPECT_TRUE(waitUntil(flagged, 30000)) << window.infoPanel().texts().datecode.toStdString();
    // The last frame, 19, belongs to the second recording, so the flag must go away; the check is
    // that no bracket is left in the datecode.
    execute(window, ActionId::MoveToEnd);
    EXPECT_TRUE(waitUntil([&] { return !window.infoPanel().texts().datecode.contains(u'('); }, 5000))
        << window.infoPanel().texts().datecode.toStdString();
}

TEST_F(PlayerWindow, ThePictureKeepsItsDisplayShape)
{
    for (const auto &[path, aspect] : {std::pair{narrow_, 4.0 / 3.0}, {wide_, 16.0 / 9.0}}) {
        // Each file gets a window of its own, built inside the loop; fixture_ is not used here.
        WindowFixture fixture;
        MainWindow &window = fixture.start();
        fixture.open({path});
        window.app().list().selectIndex(0);
        window.app().list().refreshActive();
        // A wide box and a tall box, so that each shape is fitted once by its height and once by
        // its width.
        for (const QSize size : {QSize(640, 300), QSize(400, 500)}) {
            window.player().frame().video().resize(size);
            const QRectF rect = videoOf(window).pictureRect();
            SCOPED_TRACE(QStringLiteral("%1 in %2x%3").arg(path).arg(size.width()).arg(size.height()).toStdString());
            // For narrow_ in 640x300 the picture is 400x300; for wide_ in 400x500 it is 400x225.
            // One pixel is allowed for rounding.
            EXPECT_NEAR(rect.width(), rect.height() * aspect, 1.0);
            // The picture fills the box in one of its two directions.
            EXPECT_TRUE(qFuzzyCompare(rect.width(), size.width()) || qFuzzyCompare(rect.height(), size.height()));
            // Black borders on the sides that the picture leaves.
            const QImage grabbed = videoOf(window).grab().toImage();
            // When the picture is narrower than the box the borders are at the sides, so the
            // middle of the left edge is sampled; otherwise the middle of the top edge. The 2
            // pixels allow for rounding.
            const QPoint border = rect.width() < size.width() - 2 ? QPoint(0, size.height() / 2)
                                                                  : QPoint(size.width() / 2, 0);
            // Only checked when a border larger than the rounding is really there.
            if (rect.width() < size.width() - 2 || rect.height() < size.height() - 2) {
                EXPECT_EQ(grabbed.pixelColor(border), QColor(Qt::black));
            }
            // Even scaled into another box, the picture reads as frame 0.
            EXPECT_EQ(frameOf(drawnPicture(window)), 0);
        }
    }
}

TEST_F(PlayerWindow, EachFailureShowsItsMessage)
{
    REQUIRE_TOOL("ffmpeg");
    // Copied now and removed after the window has listed it, so that it is in the list but missing
    // when it is shown.
    const QString missing = fixture_.path(QStringLiteral("missing.avi"));
    QFile::copy(narrow_, missing);
    const QString damaged = fixture_.path(QStringLiteral("damaged.avi"));
    // The length is given explicitly so that the zero bytes inside the literal are written: 20
    // bytes in all.
    ASSERT_TRUE(testsupport::writeWholeFile(damaged, QByteArray("RIFF\x10\0\0\0AVI garbage", 20)));
    const QString soundOnly = fixture_.path(QStringLiteral("sound.avi"));
    // Two seconds of sine tone in a file without any video stream.
    const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i",
                                                                  "sine=frequency=440:duration=2", "-c:a",
                                                                  "pcm_s16le", "-y", soundOnly});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    // Pictures of a codec no decoder knows, with and without sound.
    const QString unknownCodec = fixture_.path(QStringLiteral("unknown codec.avi"));
    const QString unknownSilent = fixture_.path(QStringLiteral("unknown silent.avi"));
    // The codec tag ZZZZ is set on the mpeg4 pictures, once with sound and once without.
    for (const auto &[path, sound] : {std::pair{unknownCodec, true}, {unknownSilent, false}}) {
        QStringList args = {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1"};
        if (sound)
            args << QStringList{"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "pcm_s16le"};
        args << QStringList{"-c:v", "mpeg4", "-vtag", "ZZZZ", "-strict", "unofficial", "-y", path};
        const auto encoded = testsupport::run(QStringLiteral("ffmpeg"), args);
        ASSERT_EQ(encoded.exitCode, 0) << encoded.err.constData();
    }

    MainWindow &window = show({missing, damaged, soundOnly, unknownCodec, unknownSilent});
    QFile::remove(missing);
    struct Case {
        QString path;
        int code;
        // The track bar stays visible only where some sound is still played, as in the sound-only
        // file and the file of the unknown codec with sound.
        bool trackBar;  // kept while the sound plays
    };
    const Case cases[] = {
        {missing, kFailureSource, false},
        {damaged, kFailureAvi, false},
        {soundOnly, kFailureOnlyAudio, true},
        {unknownCodec, kFailureCodecAudio, true},
        {unknownSilent, kFailureCodecNoAudio, false},
    };
    VideoArea &frame = window.player().frame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FileList &list = window.app().list();
        // Each file is made active by its path, so the order of the cases does not depend on the
        // order of the list.
        list.selectIndex(list.indexOfPath(c.path));
        list.refreshActive();
        QApplication::processEvents();
        const ListItemRef &item = list.activeItem();
        ASSERT_TRUE(item);
        // The message is built from the item's name and codec, which only VideoItem holds.
        const auto *video = dynamic_cast<const VideoItem *>(item.get());
        ASSERT_TRUE(video);
        // The rich text must be exactly the message that playerFailureMessage gives for the
        // failure's code.
        EXPECT_EQ(frame.message().richText(), playerFailureMessage(c.code, video->name, video->codec)) << frame.message().toPlainText().toStdString();
        EXPECT_TRUE(frame.message().isVisibleTo(&window));
        // The message takes the video widget's place.
        EXPECT_FALSE(videoOf(window).isVisibleTo(&window));
        EXPECT_EQ(frame.trackBar().isVisibleTo(&window), c.trackBar);
        // Each of the failure messages shares this phrase.
        EXPECT_TRUE(frame.message().toPlainText().contains(QStringLiteral("Video not available")));
    }

    // A file lent to a command that cannot be shown says so.
    window.app().list().selectIndex(window.app().list().indexOfPath(missing));
    window.app().list().refreshActive();
    QApplication::processEvents();
    // Releasing the file and then showing it with the flag set gives the message of a file in use
    // by a command, whatever failure the file had before.
    window.player().releaseFile(missing);
    window.player().showFile(window.app().activeFile(), true);
    QApplication::processEvents();
    EXPECT_TRUE(frame.message().richText().contains(QStringLiteral("Temporary break of the video")));
}

TEST_F(PlayerWindow, FullScreenPassesItsKeysToTheListAndLeaves)
{
    MainWindow &window = show({narrow_, long_});
    // The window must be active for the key clicks to reach the backdrop.
    ASSERT_TRUE(fixture_.activate());
    QAction *fullScreen = window.actionOf(ActionId::FullScreen);
    fullScreen->trigger();
    QApplication::processEvents();
    FullScreenBackdrop &backdrop = window.player().backdrop();
    ASSERT_TRUE(window.player().fullScreen());
    EXPECT_TRUE(backdrop.isVisible());
    // The video widget is moved into the backdrop, which covers the whole screen.
    EXPECT_EQ(videoOf(window).window(), &backdrop);
    EXPECT_EQ(backdrop.geometry(), window.screen()->geometry());
    EXPECT_EQ(shownFrame(window), 0);

    // Down moves in the list, which shows the next file.
    const ListItemRef first = window.app().activeFile();
    // The key goes to the backdrop, and the list still acts on it: its focus moves to row 1 and
    // that file becomes active.
    QTest::keyClick(&backdrop, Qt::Key_Down);
    EXPECT_TRUE(waitUntil([&] { return window.app().activeFile() != first; }, 5000));
    EXPECT_EQ(window.app().list().focusedRow(), 1);
    const QString second = window.app().activeFile()->path;
    // The player must actually show the second file (long_) before the frame step below is
    // checked.
    EXPECT_TRUE(waitUntil([&] {
        const PlayedVideo *shown = window.player().player().currentFile();
        return shown && shown->path == second;
    }, 5000));
    // A shortcut keeps working: the next frame.
    QTest::keyClick(&backdrop, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(shownFrame(window), 1);
    // Space plays.
    QTest::keyClick(&backdrop, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return window.player().player().state() == GraphState::Running; }, 5000));
    QTest::keyClick(&backdrop, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return window.player().player().state() == GraphState::Paused; }, 5000));

    // Alt+Return leaves; the picture goes back to its place.
    QTest::keyClick(&backdrop, Qt::Key_Return, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_FALSE(window.player().fullScreen());
    EXPECT_FALSE(backdrop.isVisible());
    // The widget is back in the main window, and the action is unchecked along with it.
    EXPECT_EQ(videoOf(window).window(), &window);
    EXPECT_FALSE(window.app().actions().action(ActionId::FullScreen).checked());

    // Esc is "Abort" while a command runs, and leaves when none does.
    fullScreen->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window.player().fullScreen());
    // While a command is marked as running, Esc belongs to aborting it, so full screen stays on.
    window.app().params().setCommandRunning(true);
    QTest::keyClick(&backdrop, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window.player().fullScreen());
    window.app().params().setCommandRunning(false);
    QTest::keyClick(&backdrop, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window.player().fullScreen());
}

TEST_F(PlayerWindow, LeavingFullScreenShowsThePictureAgain)
{
    MainWindow &window = show({long_});
    ASSERT_TRUE(fixture_.activate());
    FullScreenBackdrop &backdrop = window.player().backdrop();
    VideoArea &frame = window.player().frame();
    // Each way out: the keys of the action and Esc.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> ways[] = {{Qt::Key_Return, Qt::AltModifier},
                                                              {Qt::Key_Escape, Qt::NoModifier}};
    // Counts frames over both ways out, since the same file stays shown: the first step shows 1
    // and the second 2.
    int expected = 0;
    for (const auto &[key, modifiers] : ways) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        window.actionOf(ActionId::FullScreen)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(window.player().fullScreen());
        QTest::keyClick(&backdrop, key, modifiers);
        QApplication::processEvents();
        ASSERT_FALSE(window.player().fullScreen());
        // The picture, not the empty message, is in the video area, and the moves show there.
        EXPECT_TRUE(videoOf(window).isVisible());
        EXPECT_FALSE(frame.message().isVisible());
        execute(window, ActionId::NextFrame);
        EXPECT_EQ(shownFrame(window), ++expected);
    }
}

// The box of the pixels that differ between two pictures.
QRect difference(const QImage &a, const QImage &b)
{
    // Any pixel whose red, green and blue differences add up to more than 60 is taken into the
    // box: (100, 100, 100) against (130, 130, 130) differs by 90 and counts, against (120, 120,
    // 120) by 60 and does not. b is read at a's coordinates, so the two pictures are meant to have
    // the same size. An empty rectangle means no pixel differs.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The picture the player handed to the widget, at its stored size.
QImage handedPicture(MainWindow &window)
{
    // The stored 720x576 picture, inlay included, rather than the drawn one, so that positions
    // compare with the stored size.
    QApplication::processEvents();
    return videoOf(window).picture();
}

TEST_F(PlayerWindow, EditingTheInlayDrawsItWhereTheSlidersSay)
{
    MainWindow &window = show({long_});
    // Frame 25 is taken before editing starts, as the reference without any inlay.
    execute(window, ActionId::NextSecond);
    const QImage plain = handedPicture(window);
    // Editing switches the inlay display on, and the same frame is drawn again with it.
    execute(window, ActionId::EditInlay);
    EXPECT_TRUE(window.player().editor().isVisible());
    EXPECT_TRUE(window.app().actions().action(ActionId::ShowInlay).checked());
    EXPECT_EQ(shownFrame(window), 25) << "editing draws the same frame again";
    VideoArea &frame = window.player().frame();
    EXPECT_TRUE(frame.inlayHorizontal().isVisibleTo(&window));
    // The stamp is hidden while the inlay sliders are shown.
    EXPECT_FALSE(frame.timeStamp().isVisibleTo(&window));
    // The play key becomes Ctrl+Space, so that Space reaches the editor.
    EXPECT_EQ(window.actionOf(ActionId::PlayPause)->shortcuts(),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Space)});
    // Delete reaches the boxes too; Ctrl+Delete stays "Empty the list", never also removing files.
    EXPECT_TRUE(window.actionOf(ActionId::RemoveFiles)->shortcuts().isEmpty());

    // Centred: each line is centred on X; the bottom of the block is at Y.
    window.player().editor().alignments().button(static_cast<int>(InlayAlignment::kCentred))->click();
    struct Place {
        int x;
        int y;
    };
    for (const Place place : {Place{900, 900}, Place{600, 500}, Place{400, 300}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(place.x).arg(place.y).toStdString());
        // The vertical slider runs opposite to Y: for Y = 900 it is set to 100.
        frame.inlayHorizontal().setValue(place.x);
        frame.inlayVertical().setValue(1000 - place.y);
        QApplication::processEvents();
        // The position read back is the one the sliders set.
        EXPECT_EQ(window.player().inlay().position, (InlayPosition{place.x, place.y}));
        const QRect text = difference(plain, handedPicture(window));
        ASSERT_FALSE(text.isEmpty());
        // The inlay's box is placed on the stored picture by X out of 1000: X = 900 puts the
        // centre at 648 and Y = 900 puts the bottom at 518, to within 12 pixels.
        EXPECT_NEAR(text.center().x(), 720 * place.x / 1000, 12);
        EXPECT_NEAR(text.bottom(), 576 * place.y / 1000, 12);
        EXPECT_EQ(shownFrame(window), 25);
    }

    // The mouse places it too: a press at a quarter of the width, half the height.
    VideoWidget &video = videoOf(window);
    const QRectF rect = video.pictureRect();
    // A press and release at a quarter of the width and half the height should place the inlay at
    // 250, 500 on the scale of 1000.
    QTest::mousePress(&video, Qt::LeftButton, {}, (rect.topLeft() + QPointF(rect.width() / 4, rect.height() / 2)).toPoint());
    QTest::mouseRelease(&video, Qt::LeftButton, {}, (rect.topLeft() + QPointF(rect.width() / 4, rect.height() / 2)).toPoint());
    QApplication::processEvents();
    EXPECT_NEAR(window.player().inlay().position.x, 250, 5);
    EXPECT_NEAR(window.player().inlay().position.y, 500, 5);
    // The sliders follow the mouse; the vertical one reads 500 since 1000 - 500 = 500.
    EXPECT_NEAR(frame.inlayHorizontal().value(), 250, 5);
    EXPECT_NEAR(frame.inlayVertical().value(), 500, 5);
    const QRect text = difference(plain, handedPicture(window));
    // On the stored picture, a quarter of 720 is 180 and half of 576 is 288.
    EXPECT_NEAR(text.center().x(), 720 / 4, 12);
    EXPECT_NEAR(text.bottom(), 576 / 2, 12);

    // A kind chosen in the row of alignments switches the display back on and is the
    // kind chosen above as well.
    execute(window, ActionId::ShowInlay);
    ASSERT_FALSE(window.app().actions().action(ActionId::ShowInlay).checked());
    EXPECT_TRUE(difference(plain, handedPicture(window)).isEmpty());
    InlayEditor &editor = window.player().editor();
    // The button in the row of alignments sets the kind, checks the matching button in the
    // editor's kinds and switches the display back on.
    editor.kindCopies().button(static_cast<int>(InlayKind::kTimecode))->click();
    QApplication::processEvents();
    EXPECT_EQ(window.player().inlay().kind, InlayKind::kTimecode);
    EXPECT_TRUE(editor.kinds().button(static_cast<int>(InlayKind::kTimecode))->isChecked());
    EXPECT_TRUE(window.app().actions().action(ActionId::ShowInlay).checked());
    EXPECT_FALSE(difference(plain, handedPicture(window)).isEmpty());
    // The two rows of kinds mirror each other both ways.
    editor.kinds().button(static_cast<int>(InlayKind::kDatecode))->click();
    EXPECT_TRUE(editor.kindCopies().button(static_cast<int>(InlayKind::kDatecode))->isChecked());

    // Closing the editor stops editing and gives the keys back.
    window.player().editor().close();
    QApplication::processEvents();
    EXPECT_FALSE(window.app().actions().action(ActionId::EditInlay).checked());
    EXPECT_FALSE(frame.inlayHorizontal().isVisibleTo(&window));
    EXPECT_TRUE(window.actionOf(ActionId::PlayPause)->shortcuts().contains(QKeySequence(Qt::Key_Space)));
    EXPECT_TRUE(window.actionOf(ActionId::RemoveFiles)->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
}

TEST_F(PlayerWindow, TheCopyIsThePictureOfTheFileWithItsInlay)
{
    MainWindow &window = show({long_});
    // Frame 1 is shown with the inlay switched on.
    execute(window, ActionId::NextFrame);
    execute(window, ActionId::ShowInlay);
    ASSERT_TRUE(window.app().actions().action(ActionId::ShowInlay).checked());
    execute(window, ActionId::CopyPicture);
    const QImage withInlay = QApplication::clipboard()->image();
    ASSERT_FALSE(withInlay.isNull());
    // The copy has the file's stored size, not the size of the widget.
    EXPECT_EQ(withInlay.size(), QSize(720, 576));
    // The frame code is still read from the copy, even with the inlay drawn over it.
    EXPECT_EQ(frameOf(withInlay), 1);
    execute(window, ActionId::ShowInlay);
    execute(window, ActionId::CopyPicture);
    const QImage without = QApplication::clipboard()->image();
    // The same frame copied without the inlay: what differs is the inlay alone.
    const QRect text = difference(without, withInlay);
    ASSERT_FALSE(text.isEmpty()) << "the copy carries the inlay";
    const InlayPosition &position = window.player().inlay().position;
    // The copy places the inlay by the current position: its bottom is at 576 * Y / 1000.
    EXPECT_NEAR(text.bottom(), 576 * position.y / 1000, 12);
}

TEST_F(PlayerWindow, VolumeMuteAndDeinterlacingFollowTheirActions)
{
    MainWindow &window = show({narrow_});
    Player &player = window.player().player();
    // Volume goes in steps of 1000 between 0 and 10000: from 5000, one step up gives 6000 and two
    // steps down then give 4000.
    const int start = player.volume();
    execute(window, ActionId::VolumeUp);
    EXPECT_EQ(player.volume(), std::min(10000, start + 1000));
    execute(window, ActionId::VolumeDown);
    execute(window, ActionId::VolumeDown);
    EXPECT_EQ(player.volume(), std::max(0, start - 1000));
    // The panel shows a hundredth of the volume, for example 40 for 4000.
    EXPECT_EQ(window.infoPanel().volume(), player.volume() / 100);
    execute(window, ActionId::Mute);
    EXPECT_TRUE(player.muted());
    // Raising the volume while muted keeps the sound muted.
    execute(window, ActionId::VolumeUp);
    EXPECT_TRUE(player.muted()) << "a louder volume does not unmute";
    execute(window, ActionId::Mute);
    EXPECT_FALSE(player.muted());

    // The preference and the action's check both flip, and the same frame is drawn again.
    const bool deinterlacing = window.app().preferences.deinterlace;
    execute(window, ActionId::Deinterlace);
    EXPECT_EQ(window.app().preferences.deinterlace, !deinterlacing);
    EXPECT_EQ(window.app().actions().action(ActionId::Deinterlace).checked(), !deinterlacing);
    EXPECT_EQ(shownFrame(window), 0) << "the frame is drawn again, not another";
}

// Which sound of a four-channel video plays is one checked choice of three, in the Video
// menu's "Sound pairs", given to the player and the preferences at once; a video of one
// stereo pair has nothing to choose.
TEST_F(PlayerWindow, TheSoundPairsPlayedAreOneCheckedChoiceForFourChannelVideos)
{
    MainWindow &window = show({pairs_});
    Player &player = window.player().player();
    // The actions are checked only once the player is built for the four-channel file.
    ASSERT_TRUE(waitUntil([&] { return player.built(); }, 10000));
    // Gathers the sound pair actions that are checked, and requires each of them to be checkable.
    const auto checked = [&] {
        std::vector<ActionId> ids;
        for (const auto &[id, played] : WindowPlayer::kSoundPairActions) {
            EXPECT_TRUE(window.actionOf(id)->isCheckable());
            if (window.actionOf(id)->isChecked())
                ids.push_back(id);
        }
        return ids;
    };
    // With no choice made, both pairs play.
    EXPECT_EQ(player.playedSoundPairs(), DvAudioPairs::Both) << "both pairs, as before there was a choice";
    EXPECT_EQ(checked(), std::vector<ActionId>{ActionId::PlayBothSoundPairs});
    // Triggering each action in turn sets the player and the preference at once, and leaves it as
    // the only one checked. The preference stores the choice as an int32.
    for (const auto &[id, played] : WindowPlayer::kSoundPairActions) {
        SCOPED_TRACE(qPrintable(window.actionOf(id)->text()));
        EXPECT_TRUE(window.actionOf(id)->isEnabled());
        window.actionOf(id)->trigger();  // as the menu item does
        QApplication::processEvents();
        EXPECT_EQ(player.playedSoundPairs(), played);
        EXPECT_EQ(window.app().preferences.playedSoundPairs, static_cast<int32_t>(played));
        EXPECT_EQ(checked(), std::vector<ActionId>{id});
    }

    // The menu holding the choice is found among the action's owners; if there are several, the
    // last menu found is kept.
    QMenu *soundPairs = nullptr;
    for (QObject *owner : window.actionOf(ActionId::PlaySecondSoundPair)->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(owner))
            soundPairs = menu;
    ASSERT_NE(soundPairs, nullptr) << "the choice is in a menu";
    // The & marks of the keyboard mnemonics are removed before the title is compared.
    EXPECT_TRUE(soundPairs->title().remove(u'&').contains(QStringLiteral("Sound pairs")));

    // With narrow_, which has only one stereo pair, every sound pair action must be disabled.
    window.app().list().empty();
    fixture_.open({narrow_});
    window.app().list().selectIndex(0);
    window.app().list().refreshActive();
    QApplication::processEvents();
    // Waits until the player really shows narrow_ before checking the actions.
    ASSERT_TRUE(waitUntil([&] { return player.currentFile() && player.currentFile()->path == narrow_; }, 10000));
    for (const auto &[id, played] : WindowPlayer::kSoundPairActions)
        EXPECT_FALSE(window.actionOf(id)->isEnabled()) << "one pair: nothing to choose";
}

TEST_F(PlayerWindow, ItsSettingsComeBackAtTheNextStart)
{
    WindowParts parts;
    // Answers the question of where to store settings by choosing an INI file, so that the second
    // window, given the same parts and the fixture's places, reads what the first one wrote.
    parts.askStorageMode = [](MainWindow &window) {
        window.setStorageMode(StorageMode::kIniFile);
        return true;
    };
    {
        MainWindow &window = fixture_.start({}, parts);
        fixture_.open({narrow_});
        window.player().player().setVolume(3000);
        execute(window, ActionId::Mute);
        execute(window, ActionId::ShowInlay);
        // The vertical slider at 600 stands for Y = 1000 - 600 = 400, which is why the position
        // expected after the restart is 300, 400.
        window.player().frame().inlayHorizontal().setValue(300);
        window.player().frame().inlayVertical().setValue(600);
        window.player().editor().personalEdit1().setText(QStringLiteral("Trip to %F"));
        // The settings are written as the window closes, so the close must succeed.
        ASSERT_TRUE(window.close());
    }
    // A second window built over the same places stands for the next start.
    MainWindow again(parts, fixture_.places());
    again.start({});
    QApplication::processEvents();
    EXPECT_EQ(again.player().player().volume(), 3000);
    EXPECT_TRUE(again.player().player().muted());
    EXPECT_TRUE(again.app().actions().action(ActionId::ShowInlay).checked());
    EXPECT_EQ(again.player().inlay().position, (InlayPosition{300, 400}));
    EXPECT_EQ(again.player().frame().inlayHorizontal().value(), 300);
    EXPECT_EQ(again.player().editor().personal1(), QStringLiteral("Trip to %F"));
}

TEST_F(PlayerWindow, TheSoundPairsChosenComeBackAtTheNextStart)
{
    WindowParts parts;
    parts.askStorageMode = [](MainWindow &window) {
        window.setStorageMode(StorageMode::kIniFile);
        return true;
    };
    {
        MainWindow &window = fixture_.start({}, parts);
        fixture_.open({pairs_});
        window.app().list().selectIndex(0);
        window.app().list().refreshActive();
        // The choice can only be made once the four-channel file has enabled it.
        ASSERT_TRUE(waitUntil([&] { return window.actionOf(ActionId::PlaySecondSoundPair)->isEnabled(); }, 10000));
        window.actionOf(ActionId::PlaySecondSoundPair)->trigger();
        ASSERT_TRUE(window.close());
    }
    MainWindow again(parts, fixture_.places());
    again.start({});
    QApplication::processEvents();
    // The second pair comes back in the player and in the checks, and both-pairs is no longer
    // checked.
    EXPECT_EQ(again.player().player().playedSoundPairs(), DvAudioPairs::Second);
    EXPECT_TRUE(again.app().actions().action(ActionId::PlaySecondSoundPair).checked());
    EXPECT_FALSE(again.app().actions().action(ActionId::PlayBothSoundPairs).checked());
}

}  // namespace

// A desktop without a sound output: the window says so once, and the gauge keeps saying it.
TEST(PlayerWithoutSound, TheWindowSaysOnceThatNoSoundCanBePlayed)
{
    static const QString kReason = QStringLiteral("No sound output was found: the videos play without sound.");
    // A sound output that never starts and gives its reason through failure().
    struct NoOutput final : SoundDevice {
        bool start(const WaveFormatEx &, SoundFeed &) override { return false; }
        void stop() override {}
        std::optional<MediaTime> playedTime() const override { return std::nullopt; }
        MediaTime latency() const override { return 0; }
        QString failure() const override { return kReason; }
    };
    WindowFixture fixture;
    WindowParts parts;
    // Every sound device the window makes is one of these.
    parts.soundDevice = [] { return std::make_unique<NoOutput>(); };
    const QString first = fixture.makeVideo(QStringLiteral("a.avi"));
    const QString second = fixture.makeVideo(QStringLiteral("b.avi"));
    MainWindow &window = fixture.start({first, second}, parts);
    Player &player = window.player().player();
    // A file is shown once the player is built for it and its current file has that path.
    const auto shows = [&](const QString &path) {
        return waitUntil([&] { return player.built() && player.currentFile() && player.currentFile()->path == path; });
    };
    window.app().list().selectIndex(0);
    window.app().list().refreshActive();
    ASSERT_TRUE(shows(first));
    // The reason appears as the status note's tooltip, waited for up to 5 seconds.
    EXPECT_TRUE(waitUntil([&] { return window.statusNote().toolTip() == kReason; }, 5000))
        << window.statusNote().toolTip().toStdString();
    EXPECT_TRUE(window.statusNote().isVisibleTo(&window));
    // The info panel marks sound as unavailable and its volume slider carries the reason, while
    // the picture still plays.
    EXPECT_FALSE(window.infoPanel().soundAvailable());
    EXPECT_TRUE(window.infoPanel().volumeSlider().toolTip().contains(kReason));
    EXPECT_TRUE(player.videoShown()) << "the picture plays on";

    // Told once: the note stays beside the command's messages until another note, and
    // the next file says nothing more.
    window.actionOf(ActionId::ScenesByDatecode)->trigger();
    ASSERT_TRUE(window.app().engine().waitForIdle(60000));
    QApplication::processEvents();
    EXPECT_EQ(window.statusPanel().text(), QStringLiteral("Ready"));
    // Showing the second file adds no new message, and the note keeps the same reason.
    window.app().list().selectIndex(window.app().list().indexOfPath(second));
    window.app().list().refreshActive();
    ASSERT_TRUE(shows(second));
    QApplication::processEvents();
    EXPECT_EQ(window.statusPanel().text(), QStringLiteral("Ready"));
    EXPECT_EQ(window.statusNote().toolTip(), kReason);
}

// The same frames in QuickTime, Matroska and raw DV (FFmpeg's copies of an AVI): each is
// listed with its container named, shown, and stepped through frame by frame as the AVI is.
TEST_F(PlayerWindow, EveryContainerIsListedShownAndSteppedThrough)
{
    if (!testsupport::haveTool(QStringLiteral("ffmpeg")))
        GTEST_SKIP() << "ffmpeg is not installed: it writes the QuickTime, Matroska and raw DV copies";
    // Sixty frames, so the last frame is 59.
    const QString avi = make(QStringLiteral("copied.avi"), 60, {});
    QStringList copies;
    for (const auto &[name, format] : {std::pair{"copied.mov", "mov"}, {"copied.mkv", "matroska"}, {"copied.dv", "rawvideo"}}) {
        const QString path = dir_->filePath(QString::fromLatin1(name));
        // Only the video stream is mapped, and it is copied without re-encoding into each
        // container.
        const auto made = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", avi, "-map", "0:v", "-c", "copy",
                                                                      "-f", QString::fromLatin1(format), path});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        copies << path;
    }
    MainWindow &window = show(copies);
    // Each copy must show frame 0, then 25 after a second, 26 after one frame more, and 59 at the
    // end, as the AVI does.
    for (int i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(copies[i].toStdString());
        window.app().list().selectIndex(i);
        window.app().list().refreshActive();
        QApplication::processEvents();
        ASSERT_TRUE(waitUntil([&] { return window.player().player().built(); }, 10000));
        EXPECT_EQ(shownFrame(window), 0);
        execute(window, ActionId::NextSecond);
        EXPECT_EQ(shownFrame(window), 25);
        execute(window, ActionId::NextFrame);
        EXPECT_EQ(shownFrame(window), 26);
        execute(window, ActionId::MoveToEnd);
        EXPECT_EQ(shownFrame(window), 59);
    }
}
