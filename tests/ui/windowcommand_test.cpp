// A command started from the window: its question comes as a dialog, its progress
// shows in the information panel, and Esc aborts it, which a message then tells;
// quitting aborts it without a message; what it changed in the active file shows at once;
// a source cut while it is read is told in an error message.
#include "uitestsupport.h"
#include "windowfixture.h"

#include "media/player/player.h"
#include "support/testsupport.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/player/windowplayer.h"
#include "ui/window/statuspanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using uitest::waitUntil;
using uitest::WindowFixture;

namespace {

// A quiet machine inlays some five thousand frames a second: the video lasts long
// enough for a key or a close to find the command running.
constexpr int kLongFrames = 5000;

// The frames ffprobe reads in the video.
int framesOf(const QString &path)
{
    const auto probed = testsupport::run(QStringLiteral("ffprobe"),
                                         {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                          "stream=nb_read_frames", "-of", "csv=p=0", path});
    if (probed.out.trimmed().isEmpty())
        ADD_FAILURE() << path.toStdString() << ": " << probed.err.constData();
    return probed.out.trimmed().toInt();
}

// Notes the text of every message box shown while it lives, and closes the box.
class MessageBoxes final : public QObject {
public:
    MessageBoxes() { qApp->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(object); box && event->type() == QEvent::Show) {
            texts << box->text();
            QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

TEST(WindowCommand, AsksItsQuestionAsADialogShowsProgressAndEscAbortsIt)
{
    REQUIRE_TOOL("ffprobe");
    WindowFixture fixture;
    const QString video = fixture.makeVideo(QStringLiteral("long.avi"), kLongFrames);
    // The inlay's destination is there already: the command asks before replacing it.
    const QString destination = fixture.path(QStringLiteral("long_in.avi"));
    ASSERT_TRUE(testsupport::writeWholeFile(destination, "an older file"));
    MainWindow &window = fixture.start({video});
    ASSERT_TRUE(fixture.activate());

    // The question is answered like a user would, from the dialog on screen; so is
    // the message that tells what the abort left.
    QStringList question;
    QString told;
    uitest::whenModal([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_TRUE(box);
        question << box->text();
        for (QAbstractButton *button : box->buttons())
            question << button->text().remove(u'&');
        uitest::whenModal([&](QWidget *next) {
            auto *message = qobject_cast<QMessageBox *>(next);
            ASSERT_TRUE(message);
            told = message->text();
            message->button(QMessageBox::Ok)->click();
        });
        box->button(QMessageBox::Yes)->click();
    });

    window.actionOf(ActionId::BurnInlay)->trigger();
    ASSERT_TRUE(waitUntil([&] { return window.infoPanel().progressVisible() && window.infoPanel().progressValue() > 0; }))
        << "progress is shown while the command runs";
    ASSERT_FALSE(question.isEmpty()) << "the question came as a dialog";
    EXPECT_TRUE(question.first().startsWith(QStringLiteral("Do you really want to delete the existing file ")))
        << question.first().toStdString();
    EXPECT_EQ(question.mid(1).size(), 3) << "one file: Yes, No and Cancel";
    EXPECT_EQ(window.statusPanel().role(), StatusRole::Command);
    EXPECT_EQ(window.statusPanel().text(), QStringLiteral("Inlaying in long.avi"));

    // The dialog has gone; the window is the active one again and takes the key.
    ASSERT_TRUE(fixture.activate());
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(window.app().engine().waitForIdle(60000));
    QApplication::processEvents();
    EXPECT_FALSE(window.infoPanel().progressVisible());
    EXPECT_EQ(window.statusPanel().text(), QStringLiteral("Ready"));
    // The file that was there is kept; what the aborted run wrote has a name that says it is incomplete.
    const QString incomplete = QFileInfo(destination).absolutePath() + QStringLiteral("/long_in (incomplete).avi");
    EXPECT_TRUE(told.contains(incomplete)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("is left as it was"))) << told.toStdString();

    // The aborted run left a shorter video.
    const int frames = framesOf(incomplete);
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, kLongFrames);
}

TEST(WindowCommand, TheActiveFileShowsWhatACommandChangedAtOnce)
{
    WindowFixture fixture;
    // Three recordings of 20 frames: scenes at 0, 20 and 40 by datecode.
    const QString video = fixture.makeVideo(QStringLiteral("trip.avi"), 20,
                                            {"--recording", "2021-06-05 10:00:00,00:01:00:00,20", "--recording",
                                             "2021-06-05 11:00:00,00:02:00:00,20"});
    MainWindow &window = fixture.start({video});
    ASSERT_TRUE(fixture.activate());
    Player &player = window.player().player();
    ASSERT_TRUE(waitUntil([&] { return player.built() && player.currentFile() && player.currentFile()->path == video; }));
    const FileInfoTexts &shown = window.infoPanel().texts();
    ASSERT_FALSE(shown.scnVisible);
    ASSERT_FALSE(window.actionOf(ActionId::NextScene)->isEnabled());

    // Each command on the file, and what the panel and the scene keys say right after it,
    // the file still being the one selected.
    const auto run = [&](ActionId command) {
        QAction *action = window.actionOf(command);
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        ASSERT_TRUE(window.app().engine().waitForIdle(60000));
        QApplication::processEvents();
        EXPECT_EQ(window.infoPanel().shown(), window.app().activeFile()) << "the panel shows the list's item";
    };
    run(ActionId::ScenesByDatecode);
    ASSERT_TRUE(QFileInfo::exists(fixture.path(QStringLiteral("trip.scn"))));
    EXPECT_TRUE(shown.scnVisible);
    ASSERT_TRUE(window.actionOf(ActionId::NextScene)->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return player.built(); }));
    QTest::keyClick(&window, Qt::Key_F9);
    EXPECT_TRUE(waitUntil([&] { return player.position() == 20; }, 5000)) << player.position();
    QTest::keyClick(&window, Qt::Key_F8);
    EXPECT_TRUE(waitUntil([&] { return player.position() == 0; }, 5000)) << player.position();

    run(ActionId::CreateSrt);
    ASSERT_TRUE(QFileInfo::exists(fixture.path(QStringLiteral("trip.srt"))));
    EXPECT_TRUE(shown.srtVisible);
    EXPECT_TRUE(window.actionOf(ActionId::DeleteSrt)->isEnabled());

    uitest::whenModal([](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_TRUE(box);
        box->button(QMessageBox::Yes)->click();
    });
    run(ActionId::DeleteSrt);
    ASSERT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("trip.srt"))));
    EXPECT_FALSE(shown.srtVisible);
    EXPECT_FALSE(window.actionOf(ActionId::DeleteSrt)->isEnabled());
    EXPECT_TRUE(shown.scnVisible);
}


TEST(WindowCommand, QuittingDuringACommandAbortsItAndClosesWithoutAMessage)
{
    REQUIRE_TOOL("ffprobe");
    // Quitting leaves no one to tell that a file is incomplete: what the run wrote goes,
    // under the final name or beside a file that was there, which stays as it was.
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "the destination was there" : "a new destination");
        WindowFixture fixture;
        const QString video = fixture.makeVideo(QStringLiteral("long.avi"), kLongFrames);
        const QString destination = fixture.path(QStringLiteral("long_in.avi"));
        const QString incomplete = fixture.path(QStringLiteral("long_in (incomplete).avi"));
        if (existed) {
            ASSERT_TRUE(testsupport::writeWholeFile(destination, "an older file"));
        }
        MainWindow &window = fixture.start({video});
        ASSERT_TRUE(fixture.activate());
        if (existed)
            uitest::whenModal([](QWidget *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                ASSERT_TRUE(box);
                box->button(QMessageBox::Yes)->click();
            });

        window.actionOf(ActionId::BurnInlay)->trigger();
        ASSERT_TRUE(waitUntil([&] { return window.infoPanel().progressVisible() && window.infoPanel().progressValue() > 0; }))
            << "the command runs";
        MessageBoxes boxes;
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.app().engine().waitForIdle(0)) << "the command was aborted";
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(incomplete));
        if (existed)
            EXPECT_EQ(testsupport::readWholeFile(destination), QByteArray("an older file"));
        else
            EXPECT_FALSE(QFileInfo::exists(destination)) << "the partial output is left under the final name";
    }
}

// A source cut while a command reads it (a copy still being made, another program
// truncating it): the window says so in its error message, with the frames, and puts
// nothing under the output's name. The file is cut as the first progress is told.
TEST(WindowCommand, ASourceCutWhileItIsReadIsToldInTheWindow)
{
    WindowFixture fixture;
    constexpr int kFrames = 500;
    const QString video = fixture.makeVideo(QStringLiteral("cut.avi"), kFrames, {"--type", "1"});
    const QString destination = fixture.path(QStringLiteral("cut_type2.avi"));
    MainWindow &window = fixture.start({video});
    ASSERT_TRUE(fixture.activate());
    MessageBoxes boxes;
    CommandEngine &engine = window.app().engine();
    engine.onSetProgress = [video, setProgress = engine.onSetProgress, cut = false](int position) mutable {
        if (setProgress)
            setProgress(position);
        if (position > 0 && !cut)
            cut = QFile::resize(video, QFileInfo(video).size() / 2);
    };

    window.actionOf(ActionId::ConvertToType2)->trigger();
    ASSERT_TRUE(engine.waitForIdle(60000));
    QApplication::processEvents();
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    const QRegularExpression told(QStringLiteral("\\ncut\\.avi ended at frame (\\d+) of 500 while it was being read\\."));
    const QRegularExpressionMatch match = told.match(boxes.texts.first());
    ASSERT_TRUE(match.hasMatch()) << boxes.texts.first().toStdString();
    EXPECT_GT(match.captured(1).toInt(), 0);
    EXPECT_LT(match.captured(1).toInt(), kFrames);
    EXPECT_TRUE(boxes.texts.first().endsWith(QStringLiteral("The current file has been aborted.")))
        << boxes.texts.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(destination));
}
