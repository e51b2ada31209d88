// The player in the window, on generated DV files whose pictures carry their frame
// number: the moves, the track bar and the scene jumps show exactly the frame
// expected (read back from what the video widget draws); the picture keeps its
// display shape; each failure has its message; full screen and its keys; the inlay
// placed by the sliders and the mouse; the copy of the picture.
#include "windowfixture.h"

#include "framecode.h"
#include "media/player/playermessages.h"
#include "prefs/savepreferences.h"
#include "scenes/scnfile.h"
#include "support/testsupport.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/linkedit.h"
#include "ui/player/editincrustform.h"
#include "ui/player/plaque.h"
#include "ui/player/videowidget.h"
#include "ui/player/vueframe.h"
#include "ui/player/windowplayer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using uitest::WaitUntil;
using uitest::WindowFixture;

namespace {

constexpr int kLongFrames = 1600;  // more than a minute at 25 frames a second

// Files made once for every test of the suite.
class PlayerWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        long_ = Make(QStringLiteral("long.avi"), kLongFrames, {});
        wide_ = Make(QStringLiteral("wide.avi"), 10, {QStringLiteral("--aspect"), QStringLiteral("16:9")});
        narrow_ = Make(QStringLiteral("narrow.avi"), 10, {});
        // Scenes at 0, 400 and 900.
        TwriteScene scn(long_);
        for (const auto &[begin, end] : {std::pair{0, 400}, {400, 900}, {900, kLongFrames}})
            scn.WriteScene(TSceneClass(begin, end));
        EXPECT_TRUE(scn.ok());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static QString Make(const QString &name, int frames, const QStringList &options)
    {
        const QString path = dir_->filePath(name);
        const auto made = testsupport::Run(
            testsupport::OurProgram(QStringLiteral("morvik-mkdv")),
            options + QStringList{"--type", "1", "--out", path, "--recording",
                                  QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
        EXPECT_EQ(made.exitCode, 0) << made.err.constData();
        return path;
    }

    // The window with the files listed and the first one shown.
    TUIForm &Show(const QStringList &paths)
    {
        TUIForm &window = fixture_.Start();
        fixture_.Open(paths);
        window.App().List().SelectIndex(0);
        window.App().List().RefreshActive();
        QApplication::processEvents();
        return window;
    }

    static inline QTemporaryDir *dir_ = nullptr;
    static inline QString long_;
    static inline QString wide_;
    static inline QString narrow_;
    WindowFixture fixture_;
};

TVideoWidget &VideoOf(TUIForm &window)
{
    return window.Player().Frame().Video();
}

// The picture as the widget draws it, taken back to the stored size.
QImage DrawnPicture(TUIForm &window, QSize stored = QSize(720, 576))
{
    QApplication::processEvents();
    TVideoWidget &video = VideoOf(window);
    const QImage grabbed = video.grab().toImage();
    const QRectF rect = video.PictureRect();
    const qreal ratio = grabbed.devicePixelRatio();
    const QRect inGrab(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                       qRound(rect.height() * ratio));
    return grabbed.copy(inGrab).scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int FrameOf(const QImage &picture)
{
    std::vector<uint8_t> luma(static_cast<size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            luma[static_cast<size_t>(y) * picture.width() + x] = static_cast<uint8_t>(qGray(picture.pixel(x, y)));
    return framecode::Read(luma.data(), picture.width());
}

int ShownFrame(TUIForm &window)
{
    return FrameOf(DrawnPicture(window));
}

void Execute(TUIForm &window, const char *action)
{
    TCustomSuperAction *found = window.App().Actions().Find(QString::fromLatin1(action));
    ASSERT_TRUE(found) << action;
    found->Execute();
    QApplication::processEvents();
}

TEST(VideoWidget, HoldsPicturesBackForTheTimeTheirSoundTakes)
{
    TVideoWidget video;
    video.resize(320, 240);
    const auto colourShown = [&] { return video.grab().toImage().pixelColor(160, 120); };
    QImage red(64, 48, QImage::Format_BGR888);
    red.fill(Qt::red);
    QImage blue(64, 48, QImage::Format_BGR888);
    blue.fill(Qt::blue);
    video.Present(red);
    QApplication::processEvents();
    EXPECT_EQ(colourShown(), QColor(Qt::red));
    // Playing with a sound heard long after it is handed over: the new picture waits.
    video.SetDelay(std::chrono::seconds(10));
    video.Present(blue);
    QApplication::processEvents();
    EXPECT_EQ(colourShown(), QColor(Qt::red));
    EXPECT_EQ(video.Picture().pixelColor(0, 0), QColor(Qt::blue)) << "the latest picture is known at once";
    // Paused: the latest picture shows at once.
    video.SetDelay(std::chrono::milliseconds(0));
    EXPECT_EQ(colourShown(), QColor(Qt::blue));
    video.Clear();
    QApplication::processEvents();
    EXPECT_EQ(colourShown(), QColor(Qt::black));
}

TEST(VueFrame, TheTimeStampKeepsEveryPartWhateverTheWidth)
{
    TVueFrame frame;
    frame.ShowView({true, true, {}});
    TPlayerStatus status;
    status.positionText = QStringLiteral("0:00:01:15");
    status.datecodeText = QStringLiteral("14 Jul 2004 10:32:06");
    status.timecodeText = QStringLiteral("00.00.01.15");
    frame.show();
    for (const int width : {900, 400, 230, 170}) {
        frame.resize(width, 300);
        frame.ShowStatus(status);
        const QLabel &stamp = frame.TimeStamp();
        const QStringList lines = stamp.text().split(QLatin1Char('\n'));
        for (const QString &line : lines)
            EXPECT_LE(stamp.fontMetrics().horizontalAdvance(line), width) << width << ": " << line.toStdString();
        for (const QString &part : {status.positionText, status.datecodeText, status.timecodeText})
            EXPECT_TRUE(stamp.text().contains(part)) << width << ": " << stamp.text().toStdString();
        if (width >= 400) {
            EXPECT_EQ(lines.size(), 1) << width;
        }
    }
}

TEST_F(PlayerWindow, MovesShowExactlyTheFrameExpected)
{
    TUIForm &window = Show({long_});
    ASSERT_TRUE(window.Player().Player().Built());
    EXPECT_EQ(ShownFrame(window), 0);
    struct Step {
        const char *action;
        int frame;
    };
    const Step steps[] = {
        {"saNextFrame", 1},       {"saNextSecond", 26},        {"saNextMinute", 1526},
        {"saPreviousFrame", 1525}, {"saPreviousSecond", 1500}, {"saPreviousMinute", 0},
        {"saPreviousFrame", 0},   {"saAvanceEnd", kLongFrames - 1}, {"saNextFrame", kLongFrames - 1},
        {"saHome", 0},            {"saNextScene", 400},        {"saNextScene", 900},
        {"saNextScene", kLongFrames - 1}, {"saPreviousScene", 900}, {"saPreviousFrame", 899},
        {"saPreviousScene", 400}, {"saPreviousScene", 0},      {"saPreviousScene", 0},
    };
    for (const Step &step : steps) {
        Execute(window, step.action);
        EXPECT_EQ(ShownFrame(window), step.frame) << step.action;
        EXPECT_EQ(window.Player().Player().Position(), step.frame) << step.action;
    }
}

TEST_F(PlayerWindow, TheTrackBarSeeksToItsShareOfTheFile)
{
    TUIForm &window = Show({long_});
    QSlider &track = window.Player().Frame().TrackBar();
    EXPECT_TRUE(track.isVisibleTo(&window));
    for (const auto &[value, frame] : {std::pair{500, 800}, {250, 400}, {0, 0}, {1000, kLongFrames - 1}}) {
        track.setValue(value);
        EXPECT_EQ(ShownFrame(window), frame) << value;
    }
    // The bar, the time stamp and the information panel follow the frame shown.
    Execute(window, "saHome");
    Execute(window, "saNextMinute");
    EXPECT_TRUE(WaitUntil([&] { return track.value() == 1500 * 1000 / kLongFrames; }, 5000)) << track.value();
    EXPECT_TRUE(WaitUntil([&] { return window.InfoPanel().Texts().timecode == u"00.11.00.00"; }, 5000))
        << window.InfoPanel().Texts().timecode.toStdString();
    EXPECT_TRUE(window.Player().Frame().TimeStamp().text().startsWith(QStringLiteral("0:01:00:00")))
        << window.Player().Frame().TimeStamp().text().toStdString();
}

TEST_F(PlayerWindow, ThePictureKeepsItsDisplayShape)
{
    for (const auto &[path, aspect] : {std::pair{narrow_, 4.0 / 3.0}, {wide_, 16.0 / 9.0}}) {
        WindowFixture fixture;
        TUIForm &window = fixture.Start();
        fixture.Open({path});
        window.App().List().SelectIndex(0);
        window.App().List().RefreshActive();
        for (const QSize size : {QSize(640, 300), QSize(400, 500)}) {
            window.Player().Frame().Video().resize(size);
            const QRectF rect = VideoOf(window).PictureRect();
            SCOPED_TRACE(QStringLiteral("%1 in %2x%3").arg(path).arg(size.width()).arg(size.height()).toStdString());
            EXPECT_NEAR(rect.width(), rect.height() * aspect, 1.0);
            EXPECT_TRUE(qFuzzyCompare(rect.width(), size.width()) || qFuzzyCompare(rect.height(), size.height()));
            // Black borders on the sides that the picture leaves.
            const QImage grabbed = VideoOf(window).grab().toImage();
            const QPoint border = rect.width() < size.width() - 2 ? QPoint(0, size.height() / 2)
                                                                  : QPoint(size.width() / 2, 0);
            if (rect.width() < size.width() - 2 || rect.height() < size.height() - 2) {
                EXPECT_EQ(grabbed.pixelColor(border), QColor(Qt::black));
            }
            EXPECT_EQ(FrameOf(DrawnPicture(window)), 0);
        }
    }
}

TEST_F(PlayerWindow, EachFailureShowsItsMessage)
{
    REQUIRE_TOOL("ffmpeg");
    const QString missing = fixture_.Path(QStringLiteral("missing.avi"));
    QFile::copy(narrow_, missing);
    const QString damaged = fixture_.Path(QStringLiteral("damaged.avi"));
    ASSERT_TRUE(testsupport::WriteWholeFile(damaged, QByteArray("RIFF\x10\0\0\0AVI garbage", 20)));
    const QString soundOnly = fixture_.Path(QStringLiteral("sound.avi"));
    const auto made = testsupport::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i",
                                                                  "sine=frequency=440:duration=2", "-c:a",
                                                                  "pcm_s16le", "-y", soundOnly});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    // Pictures of a codec no decoder knows, with and without sound.
    const QString unknownCodec = fixture_.Path(QStringLiteral("unknown codec.avi"));
    const QString unknownSilent = fixture_.Path(QStringLiteral("unknown silent.avi"));
    for (const auto &[path, sound] : {std::pair{unknownCodec, true}, {unknownSilent, false}}) {
        QStringList args = {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1"};
        if (sound)
            args << QStringList{"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "pcm_s16le"};
        args << QStringList{"-c:v", "mpeg4", "-vtag", "ZZZZ", "-strict", "unofficial", "-y", path};
        const auto encoded = testsupport::Run(QStringLiteral("ffmpeg"), args);
        ASSERT_EQ(encoded.exitCode, 0) << encoded.err.constData();
    }

    TUIForm &window = Show({missing, damaged, soundOnly, unknownCodec, unknownSilent});
    QFile::remove(missing);
    struct Case {
        QString path;
        int code;
        bool trackBar;  // kept while the sound plays
    };
    const Case cases[] = {
        {missing, kFailureSource, false},
        {damaged, kFailureAvi, false},
        {soundOnly, kFailureOnlyAudio, true},
        {unknownCodec, kFailureCodecAudio, true},
        {unknownSilent, kFailureCodecNoAudio, false},
    };
    TVueFrame &frame = window.Player().Frame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TCustomFichierListBox &list = window.App().List();
        list.SelectIndex(list.IndexOfPath(c.path));
        list.RefreshActive();
        QApplication::processEvents();
        const TFichierRef &item = list.ActiveItem();
        ASSERT_TRUE(item);
        const auto *video = dynamic_cast<const TaviFichier *>(item.get());
        ASSERT_TRUE(video);
        EXPECT_EQ(frame.Message().RichText(), PlayerFailureMessage(c.code, video->name, video->codec));
        EXPECT_TRUE(frame.Message().isVisibleTo(&window));
        EXPECT_FALSE(VideoOf(window).isVisibleTo(&window));
        EXPECT_EQ(frame.TrackBar().isVisibleTo(&window), c.trackBar);
        EXPECT_TRUE(frame.Message().toPlainText().contains(QStringLiteral("Video not available")));
    }

    // A file lent to a command that cannot be shown says so.
    window.App().List().SelectIndex(window.App().List().IndexOfPath(missing));
    window.App().List().RefreshActive();
    QApplication::processEvents();
    window.Player().ReleaseFile(missing);
    window.Player().ShowFile(window.App().ActiveFile(), true);
    QApplication::processEvents();
    EXPECT_TRUE(frame.Message().RichText().contains(QStringLiteral("Temporary break of the video")));
}

TEST_F(PlayerWindow, FullScreenPassesItsKeysToTheListAndLeaves)
{
    TUIForm &window = Show({narrow_, long_});
    ASSERT_TRUE(fixture_.Activate());
    QAction *fullScreen = window.ActionOf(QStringLiteral("taFullscreen"));
    fullScreen->trigger();
    QApplication::processEvents();
    Tplaque &backdrop = window.Player().Backdrop();
    ASSERT_TRUE(window.Player().FullScreen());
    EXPECT_TRUE(backdrop.isVisible());
    EXPECT_EQ(VideoOf(window).window(), &backdrop);
    EXPECT_EQ(backdrop.geometry(), window.screen()->geometry());
    EXPECT_EQ(ShownFrame(window), 0);

    // Down moves in the list, which shows the next file.
    const TFichierRef first = window.App().ActiveFile();
    QTest::keyClick(&backdrop, Qt::Key_Down);
    EXPECT_TRUE(WaitUntil([&] { return window.App().ActiveFile() != first; }, 5000));
    EXPECT_EQ(window.App().List().FocusedRow(), 1);
    const QString second = window.App().ActiveFile()->path;
    EXPECT_TRUE(WaitUntil([&] {
        const TPlayedVideo *shown = window.Player().Player().CurrentFile();
        return shown && shown->path == second;
    }, 5000));
    // A shortcut keeps working: the next frame.
    QTest::keyClick(&backdrop, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(ShownFrame(window), 1);
    // Space plays.
    QTest::keyClick(&backdrop, Qt::Key_Space);
    EXPECT_TRUE(WaitUntil([&] { return window.Player().Player().State() == GraphState::Running; }, 5000));
    QTest::keyClick(&backdrop, Qt::Key_Space);
    EXPECT_TRUE(WaitUntil([&] { return window.Player().Player().State() == GraphState::Paused; }, 5000));

    // Alt+Return leaves; the picture goes back to its place.
    QTest::keyClick(&backdrop, Qt::Key_Return, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_FALSE(window.Player().FullScreen());
    EXPECT_FALSE(backdrop.isVisible());
    EXPECT_EQ(VideoOf(window).window(), &window);
    EXPECT_FALSE(window.App().Actions().Find(QStringLiteral("taFullscreen"))->Checked());

    // Esc is "Abort" while a command runs, and leaves when none does.
    fullScreen->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window.Player().FullScreen());
    window.App().Params().CommandRunning = true;
    QTest::keyClick(&backdrop, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window.Player().FullScreen());
    window.App().Params().CommandRunning = false;
    QTest::keyClick(&backdrop, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window.Player().FullScreen());
}

// The box of the pixels that differ between two pictures.
QRect Difference(const QImage &a, const QImage &b)
{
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
QImage HandedPicture(TUIForm &window)
{
    QApplication::processEvents();
    return VideoOf(window).Picture();
}

TEST_F(PlayerWindow, EditingTheInlayDrawsItWhereTheSlidersSay)
{
    TUIForm &window = Show({long_});
    Execute(window, "saNextSecond");
    const QImage plain = HandedPicture(window);
    Execute(window, "taEditerIncrust");
    EXPECT_TRUE(window.Player().Editor().isVisible());
    EXPECT_TRUE(window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked());
    EXPECT_EQ(ShownFrame(window), 25) << "editing draws the same frame again";
    TVueFrame &frame = window.Player().Frame();
    EXPECT_TRUE(frame.InlayHorizontal().isVisibleTo(&window));
    EXPECT_FALSE(frame.TimeStamp().isVisibleTo(&window));
    // The play key becomes Ctrl+Space, so that Space reaches the editor.
    EXPECT_EQ(window.ActionOf(QStringLiteral("saPlayStop"))->shortcuts(),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Space)});
    // Delete reaches the boxes too; Ctrl+Delete stays "Empty the list", never also removing files.
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saOterFichier"))->shortcuts().isEmpty());

    // Centred: each line is centred on X; the bottom of the block is at Y.
    window.Player().Editor().Alignments().button(static_cast<int>(IncrustAlignment::kCentred))->click();
    struct Place {
        int x;
        int y;
    };
    for (const Place place : {Place{900, 900}, Place{600, 500}, Place{400, 300}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(place.x).arg(place.y).toStdString());
        frame.InlayHorizontal().setValue(place.x);
        frame.InlayVertical().setValue(1000 - place.y);
        QApplication::processEvents();
        EXPECT_EQ(window.Player().Overlay().position, (TIncrustPosition{place.x, place.y}));
        const QRect text = Difference(plain, HandedPicture(window));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.center().x(), 720 * place.x / 1000, 12);
        EXPECT_NEAR(text.bottom(), 576 * place.y / 1000, 12);
        EXPECT_EQ(ShownFrame(window), 25);
    }

    // The mouse places it too: a press at a quarter of the width, half the height.
    TVideoWidget &video = VideoOf(window);
    const QRectF rect = video.PictureRect();
    QTest::mousePress(&video, Qt::LeftButton, {}, (rect.topLeft() + QPointF(rect.width() / 4, rect.height() / 2)).toPoint());
    QTest::mouseRelease(&video, Qt::LeftButton, {}, (rect.topLeft() + QPointF(rect.width() / 4, rect.height() / 2)).toPoint());
    QApplication::processEvents();
    EXPECT_NEAR(window.Player().Overlay().position.x, 250, 5);
    EXPECT_NEAR(window.Player().Overlay().position.y, 500, 5);
    EXPECT_NEAR(frame.InlayHorizontal().value(), 250, 5);
    EXPECT_NEAR(frame.InlayVertical().value(), 500, 5);
    const QRect text = Difference(plain, HandedPicture(window));
    EXPECT_NEAR(text.center().x(), 720 / 4, 12);
    EXPECT_NEAR(text.bottom(), 576 / 2, 12);

    // A kind chosen in the row of alignments switches the display back on and is the
    // kind chosen above as well.
    Execute(window, "taAfficherIncrustation");
    ASSERT_FALSE(window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked());
    EXPECT_TRUE(Difference(plain, HandedPicture(window)).isEmpty());
    TEditIncrustForm &editor = window.Player().Editor();
    editor.KindCopies().button(static_cast<int>(IncrustKind::kTimecode))->click();
    QApplication::processEvents();
    EXPECT_EQ(window.Player().Overlay().kind, IncrustKind::kTimecode);
    EXPECT_TRUE(editor.Kinds().button(static_cast<int>(IncrustKind::kTimecode))->isChecked());
    EXPECT_TRUE(window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked());
    EXPECT_FALSE(Difference(plain, HandedPicture(window)).isEmpty());
    editor.Kinds().button(static_cast<int>(IncrustKind::kDatecode))->click();
    EXPECT_TRUE(editor.KindCopies().button(static_cast<int>(IncrustKind::kDatecode))->isChecked());

    // Closing the editor stops editing and gives the keys back.
    window.Player().Editor().close();
    QApplication::processEvents();
    EXPECT_FALSE(window.App().Actions().Find(QStringLiteral("taEditerIncrust"))->Checked());
    EXPECT_FALSE(frame.InlayHorizontal().isVisibleTo(&window));
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saPlayStop"))->shortcuts().contains(QKeySequence(Qt::Key_Space)));
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saOterFichier"))->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
}

TEST_F(PlayerWindow, TheCopyIsThePictureOfTheFileWithItsInlay)
{
    TUIForm &window = Show({long_});
    Execute(window, "saNextFrame");
    Execute(window, "taAfficherIncrustation");
    ASSERT_TRUE(window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked());
    Execute(window, "saCopierImagedansPP");
    const QImage withInlay = QApplication::clipboard()->image();
    ASSERT_FALSE(withInlay.isNull());
    EXPECT_EQ(withInlay.size(), QSize(720, 576));
    EXPECT_EQ(FrameOf(withInlay), 1);
    Execute(window, "taAfficherIncrustation");
    Execute(window, "saCopierImagedansPP");
    const QImage without = QApplication::clipboard()->image();
    const QRect text = Difference(without, withInlay);
    ASSERT_FALSE(text.isEmpty()) << "the copy carries the inlay";
    const TIncrustPosition &position = window.Player().Overlay().position;
    EXPECT_NEAR(text.bottom(), 576 * position.y / 1000, 12);
}

TEST_F(PlayerWindow, VolumeMuteAndDeinterlacingFollowTheirActions)
{
    TUIForm &window = Show({narrow_});
    Tviewdm &player = window.Player().Player();
    const int start = player.Volume();
    Execute(window, "saIncVolume");
    EXPECT_EQ(player.Volume(), std::min(10000, start + 1000));
    Execute(window, "saDecVolume");
    Execute(window, "saDecVolume");
    EXPECT_EQ(player.Volume(), std::max(0, start - 1000));
    EXPECT_EQ(window.InfoPanel().Volume(), player.Volume() / 100);
    Execute(window, "taMute");
    EXPECT_TRUE(player.Muted());
    Execute(window, "saIncVolume");
    EXPECT_TRUE(player.Muted()) << "a louder volume does not unmute";
    Execute(window, "taMute");
    EXPECT_FALSE(player.Muted());

    const bool deinterlacing = window.App().Preferences.deinterlace;
    Execute(window, "taDeinterlace");
    EXPECT_EQ(window.App().Preferences.deinterlace, !deinterlacing);
    EXPECT_EQ(window.App().Actions().Find(QStringLiteral("taDeinterlace"))->Checked(), !deinterlacing);
    EXPECT_EQ(ShownFrame(window), 0) << "the frame is drawn again, not another";
}

TEST_F(PlayerWindow, ItsSettingsComeBackAtTheNextStart)
{
    TWindowParts parts;
    parts.askStorageMode = [](TUIForm &window) {
        window.SetStorageMode(TStorageMode::kIniFile);
        return true;
    };
    {
        TUIForm &window = fixture_.Start({}, parts);
        fixture_.Open({narrow_});
        window.Player().Player().SetVolume(3000);
        Execute(window, "taMute");
        Execute(window, "taAfficherIncrustation");
        window.Player().Frame().InlayHorizontal().setValue(300);
        window.Player().Frame().InlayVertical().setValue(600);
        window.Player().Editor().PersonalEdit1().setText(QStringLiteral("Trip to %F"));
        ASSERT_TRUE(window.close());
    }
    TUIForm again(parts, fixture_.Places());
    again.Start({});
    QApplication::processEvents();
    EXPECT_EQ(again.Player().Player().Volume(), 3000);
    EXPECT_TRUE(again.Player().Player().Muted());
    EXPECT_TRUE(again.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked());
    EXPECT_EQ(again.Player().Overlay().position, (TIncrustPosition{300, 400}));
    EXPECT_EQ(again.Player().Frame().InlayHorizontal().value(), 300);
    EXPECT_EQ(again.Player().Editor().Personal1(), QStringLiteral("Trip to %F"));
}

}  // namespace
