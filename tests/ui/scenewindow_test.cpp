// The scene editor in the window with its player, driven as a user drives them: a session of edits saved and read back by a
// batch run, the thumbnails, the titles from templates, the question about unsaved
// scenes and the moves to the next and previous scene.
#include "windowfixture.h"

#include "commands/table/commandid.h"
#include "files/item/videoitem.h"
#include "media/player/player.h"
#include "scenes/scnfile.h"
#include "support/testsupport.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/scenes/scenethumbnail.h"
#include "ui/scenes/titleeditor.h"
#include "ui/uitestsupport.h"
#include "ui/player/videowidget.h"
#include "ui/player/videoarea.h"
#include "ui/player/windowplayer.h"
#include "ui/window/sceneediting.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using uitest::waitUntil;
using uitest::whenModal;
using uitest::WindowFixture;

namespace {

// The window's player once it shows the video.
Player &playerOf(MainWindow &window, const QString &video)
{
    // Fetches the player at once, then polls until it is built and has opened this video. A
    // timeout is only a non-fatal expectation, so the reference is still returned and later checks
    // report their own failures.
    Player &player = window.player().player();
    EXPECT_TRUE(waitUntil([&] { return player.built() && player.currentFile() && player.currentFile()->path == video; }));
    return player;
}

// The picture the player draws at the frame, reached from first as a user reaches it, at that size.
QImage stillOf(Player &player, int64_t first, int64_t frame, QSize size)
{
    // The two seeks run in order: the player is first placed at first, then moved to frame. The
    // still is thus reached from the same starting point as a user who selects the scene and then
    // seeks within it.
    player.seekTo(first);
    player.seekTo(frame);
    // The image is made at the caller's size so it can be compared with == against the thumbnail's
    // picture; deinterlaceStill fills it from the frame now shown.
    QImage drawn(size, QImage::Format_RGB888);
    player.inlayFilter().deinterlaceStill(drawn);
    return drawn;
}

FrameRange playRangeOf(Player &player)
{
    // duration() acts here as one past the last frame, so the range is inclusive. For the second
    // scene, begin() is 20 and duration() is 40, giving {20, 39}; for the whole video it is {0,
    // 59}.
    return {player.begin(), player.duration() - 1};
}

void trigger(MainWindow &window, ActionId action)
{
    // The enabled check makes a test fail at the first action the window has disabled, instead of
    // a trigger silently doing nothing. An ASSERT here returns only from this helper, so the
    // calling test goes on. processEvents lets the window react before the next check.
    QAction *qaction = window.actionOf(action);
    ASSERT_TRUE(qaction->isEnabled()) << qaction->objectName().toStdString();
    qaction->trigger();
    QApplication::processEvents();
}

// A video of three recordings of 20 frames, in a folder of its own, with the scene
// file a batch run makes for it by datecode.
QString videoWithScenes(WindowFixture &fixture)
{
    // The test expectations depend on this video: scenes start at frames 0, 20 and 40 over frames
    // 0..59.
    const QString video = fixture.makeVideo(QStringLiteral("videos/holiday.avi"), 20,
                                            {"--recording", "2021-06-05 10:00:00,00:01:00:00,20", "--recording",
                                             "2021-06-05 11:00:00,00:02:00:00,20"});
    // Points the batch run's settings at a folder inside the fixture, so it neither reads nor
    // writes the user's configuration. The variable is unset right after, so the rest of this
    // process is unaffected.
    qputenv("XDG_CONFIG_HOME", fixture.path(QStringLiteral("batch-config")).toUtf8());
    const auto run = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik")),
                                      {"--batch", "/l=" + fixture.path(QStringLiteral("videos")), "/a", "/cd"});
    qunsetenv("XDG_CONFIG_HOME");
    // EXPECT rather than ASSERT, so the video path is still returned and the caller's own checks
    // show what went wrong.
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return video;
}

QPushButton *button(QWidget &window, const QString &caption)
{
    // Captions are compared with their '&' mnemonic markers removed, so "&Apply" matches "Apply".
    // The first matching button found is returned.
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (QString(button->text()).remove(u'&') == caption)
            return button;
    // When no button has the caption, the failure is recorded and null is returned.
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// The title editor's fields: the title, then the subtitle.
QList<QLineEdit *> titleFields(MainWindow &window)
{
    // Two line edits are expected, and callers take the first one as the title field.
    return window.sceneEditing().titleEditor().findChildren<QLineEdit *>();
}

// Selects the row as a click in the list does.
void chooseRow(MainWindow &window, int row)
{
    // setCurrentRow selects as a click would. processEvents lets the player's range and the scene
    // panel follow the new selection before the caller checks them.
    window.sceneListPanel().list().setCurrentRow(row);
    QApplication::processEvents();
}

// What the panel shows of a scene, in the fields of the text export:
// start, duration, datecode, timecode, title, subtitle.
QStringList panelFields(MainWindow &window)
{
    // Builds six fields: start, duration, datecode, timecode, then the titles text split at its
    // newline into title and subtitle.
    const ScenePanel &panel = window.scenePanel();
    QString duration = panel.durationText();
    EXPECT_TRUE(duration.startsWith(QStringLiteral("Duration "))) << duration.toStdString();
    // Drops the 9 characters of "Duration ", so the value matches the export's duration field.
    duration.remove(0, 9);
    return QStringList{panel.startText(), duration, panel.datecodeText(), panel.timecodeText()}
           + panel.titlesText().split(u'\n');
}

QStringList textExportFields(const QString &line)
{
    // Lines are split at ", ". An 8-field line loses the end at index 2 and then the number,
    // leaving the six fields panelFields returns. A 7-field line loses only the number.
    QStringList fields = line.trimmed().split(QStringLiteral(", "));
    if (fields.size() == 8)
        fields.removeAt(2);  // the end, which the panel does not show
    fields.removeFirst();    // the number
    return fields;
}

}  // namespace

namespace {

// The window showing a video with scenes, its scene editor open on the third scene.
MainWindow &editTheThirdScene(WindowFixture &fixture)
{
    // Row 2 is the third of the three scenes the batch run made. The row is chosen after
    // EditScenes, which fills the scene list.
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    playerOf(window, video);
    trigger(window, ActionId::EditScenes);
    chooseRow(window, 2);
    return window;
}

}  // namespace

TEST(SceneWindow, ASessionOfEditsSavedReadsBackTheSameInABatchRun)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    Player &player = playerOf(window, video);
    // The pictures show the inlay as the player does.
    trigger(window, ActionId::ShowInlay);
    // Checks the action's stored state, not only the QAction, so the stills compared later include
    // the inlay.
    ASSERT_TRUE(window.app().actions().action(ActionId::ShowInlay).checked());

    trigger(window, ActionId::EditScenes);
    ASSERT_TRUE(window.sceneEditing().editing());
    EXPECT_TRUE(window.scenePanel().isVisible());
    EXPECT_TRUE(window.sceneListPanel().isVisible());
    EXPECT_FALSE(window.listPanel().isVisible());
    EXPECT_FALSE(window.infoPanel().isVisible());
    EXPECT_TRUE(window.toolBar(ActionId::ScenesToolBar)->isVisible());
    EXPECT_FALSE(window.toolBar(ActionId::ListToolBar)->isVisible());
    EXPECT_EQ(window.sceneListPanel().fileName(), QStringLiteral("holiday.avi"));
    ASSERT_EQ(window.sceneListPanel().list().count(), 3);
    EXPECT_EQ(window.sceneListPanel().list().currentRow(), 0);
    EXPECT_EQ(playRangeOf(player), (FrameRange{0, 19})) << "playing is kept to the selected scene";

    // Scene 2 is cut at frame 30, the picture shown, and its second half gets frame 34 as picture.
    chooseRow(window, 1);
    // Selecting a scene limits playing to that scene and moves the player to its first frame.
    EXPECT_EQ(playRangeOf(player), (FrameRange{20, 39}));
    EXPECT_EQ(player.position(), 20);
    player.seekTo(50);
    EXPECT_EQ(player.position(), 39) << "the player stays within the scene";
    player.seekTo(30);
    // Inserting at frame 30 splits the scene 20..39 into 20..29 and 30..39. The new scene becomes
    // row 2 and is selected.
    trigger(window, ActionId::InsertScene);
    ASSERT_EQ(window.sceneListPanel().list().count(), 4);
    EXPECT_EQ(window.sceneListPanel().list().currentRow(), 2);
    EXPECT_EQ(playRangeOf(player), (FrameRange{30, 39}));
    player.seekTo(34);
    QTest::mouseClick(&window.player().frame().video(), Qt::LeftButton);
    // The offset is counted from the scene's first frame: 34 − 30 = 4.
    EXPECT_EQ(window.sceneEditing().scenes().current()->thumbOffset, 4);

    // Titles for every scene from the studio templates.
    trigger(window, ActionId::EditTitles);
    ASSERT_TRUE(window.sceneEditing().titleEditor().isVisible());
    button(window.sceneEditing().titleEditor(), QStringLiteral("Studio"))->click();
    button(window.sceneEditing().titleEditor(), QStringLiteral("All"))->click();
    EXPECT_FALSE(window.sceneEditing().titleEditor().isVisible());

    // The last scene merged into the one before it, then all saved.
    chooseRow(window, 3);
    // Row 3 is the old third scene, 40..59. Deleting it merges it into 30..39, giving one scene
    // 30..59 of 30 frames, which is the duration checked below.
    trigger(window, ActionId::DeleteScene);
    ASSERT_EQ(window.sceneListPanel().list().count(), 3);
    EXPECT_EQ(window.sceneListPanel().list().currentRow(), 2);
    EXPECT_TRUE(window.sceneEditing().scenes().modified());
    trigger(window, ActionId::SaveScn);
    EXPECT_FALSE(window.sceneEditing().scenes().modified());

    // Reads what the panel shows for each scene after the save; these fields are compared later
    // with the batch run's text export. Each list row reads "Scene N: " followed by the title,
    // field 4.
    std::vector<QStringList> shown;
    for (int row = 0; row < 3; ++row) {
        chooseRow(window, row);
        shown.push_back(panelFields(window));
        EXPECT_EQ(window.sceneListPanel().list().item(row)->text(),
                  QStringLiteral("Scene %1: ").arg(row + 1) + shown.back()[4]);
    }
    // The studio template makes the third scene's title "Scene 3: " followed by its datecode,
    // field 2.
    EXPECT_EQ(shown[2][4], QStringLiteral("Scene 3: ") + shown[2][2]);
    EXPECT_EQ(shown[2][5], QStringLiteral("Duration = 01.05")) << "30 frames in the style of the preferences";

    // The picture of a scene is the frame chosen, with the inlay, as the player draws it.
    const QImage &picture = window.scenePanel().thumbnail().picture();
    // The third scene starts at 30 and its picture is frame 34, so the still is reached from 30,
    // as the thumbnail's frame was.
    EXPECT_TRUE(picture == stillOf(player, 30, 34, picture.size())) << "the third scene shows frame 34";
    chooseRow(window, 0);
    EXPECT_TRUE(window.scenePanel().thumbnail().picture() == stillOf(player, 0, 0, picture.size()));
    // A click on the picture shows its frame.
    chooseRow(window, 2);
    // thumbnail() gives a const reference, and mouseClick needs a non-const widget.
    QTest::mouseClick(const_cast<SceneThumbnail *>(&window.scenePanel().thumbnail()), Qt::LeftButton);
    EXPECT_EQ(player.position(), 34);

    // EditScenes toggles the editor. Since everything was saved, it closes without a question and
    // gives the side panels and the whole play range back.
    trigger(window, ActionId::EditScenes);
    EXPECT_FALSE(window.sceneEditing().editing());
    EXPECT_TRUE(window.listPanel().isVisible());
    EXPECT_TRUE(window.infoPanel().isVisible());
    EXPECT_FALSE(window.toolBar(ActionId::ScenesToolBar)->isVisible());
    EXPECT_EQ(playRangeOf(player), (FrameRange{0, 59})) << "the whole video plays again";

    // A second batch run writes holiday_scn.txt from the saved scene file. Lines of the export
    // that start with two spaces are scene lines; the file's lines end in "\r\n".
    qputenv("XDG_CONFIG_HOME", fixture.path(QStringLiteral("batch-config")).toUtf8());
    const auto run = testsupport::run(testsupport::ourProgram(QStringLiteral("morvik")),
                                      {"--batch", "/l=" + fixture.path(QStringLiteral("videos")), "/a", "/x"});
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString text = QString::fromUtf8(testsupport::readWholeFile(fixture.path(QStringLiteral("videos/holiday_scn.txt"))));
    std::vector<QStringList> exported;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("  ")))
            exported.push_back(textExportFields(line));
    // The sizes are asserted first, so the loop below never indexes past the shorter list.
    ASSERT_EQ(exported.size(), shown.size()) << text.toStdString();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(exported[i], shown[i]) << "scene " << i + 1;
}

TEST(SceneWindow, ClosingTheEditorWithChangesAsksAndNoReloadsTheSceneFile)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    // The batch-written scene file's bytes are kept, to show that answering No leaves the file
    // untouched.
    const QByteArray batchFile = testsupport::readWholeFile(scnFilePath(video));
    MainWindow &window = fixture.start({video});
    Player &player = playerOf(window, video);
    trigger(window, ActionId::EditScenes);
    // Frame 7 lies in the first scene, so inserting there gives four scenes.
    player.seekTo(7);
    trigger(window, ActionId::InsertScene);
    ASSERT_EQ(window.sceneEditing().scenes().list().size(), 4u);

    QString asked;
    // The handler must be installed before the trigger, because the question is modal and blocks
    // inside the trigger.
    whenModal([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        asked = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    trigger(window, ActionId::EditScenes);
    EXPECT_EQ(asked, QStringLiteral("Do you want to save the scenes in the scn file associated with ") + video
                         + QStringLiteral("?\nIf no, then all changes will be lost."));
    EXPECT_TRUE(window.sceneEditing().editing()) << "Cancel stays in the editor";
    EXPECT_TRUE(window.sceneEditing().scenes().modified());

    // No discards the edits: the editor closes and reloads the three scenes from the file, and
    // nothing is written.
    whenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::No)->click(); });
    trigger(window, ActionId::EditScenes);
    EXPECT_FALSE(window.sceneEditing().editing());
    EXPECT_FALSE(window.sceneEditing().scenes().modified());
    EXPECT_EQ(window.sceneEditing().scenes().list().size(), 3u) << "the scenes of the file again";
    EXPECT_EQ(testsupport::readWholeFile(scnFilePath(video)), batchFile);

    // The editor is opened again and edited the same way. This time Yes writes the four scenes to
    // the scene file.
    trigger(window, ActionId::EditScenes);
    player.seekTo(7);
    trigger(window, ActionId::InsertScene);
    whenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    trigger(window, ActionId::EditScenes);
    EXPECT_FALSE(window.sceneEditing().editing());
    SceneList saved;
    EXPECT_TRUE(readScnFile(scnFilePath(video), saved));
    EXPECT_EQ(saved.size(), 4u);
}

TEST(SceneWindow, ClosingTheWindowWithChangesAsksToSaveThem)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    playerOf(window, video);
    trigger(window, ActionId::EditScenes);
    chooseRow(window, 2);
    // Deleting the third scene merges it into the second, leaving two scenes.
    trigger(window, ActionId::DeleteScene);

    whenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Cancel)->click(); });
    // Cancel refuses the close: close() returns false and the window stays visible.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    whenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(window.close());
    SceneList saved;
    EXPECT_TRUE(readScnFile(scnFilePath(video), saved));
    ASSERT_EQ(saved.size(), 2u);
    // Scenes 20..59 merged into one. endFrame is one past its last frame, 59.
    EXPECT_EQ(saved[1].scene->endFrame, 60);
}

TEST(SceneWindow, TheTitleEditorWritesTitlesFromTemplatesAndFreesTheKeysWhileOpen)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    playerOf(window, video);
    trigger(window, ActionId::EditScenes);
    chooseRow(window, 2);
    // The shortcuts are kept, to check they come back once the editor closes.
    const QList<QKeySequence> playKeys = window.actionOf(ActionId::PlayPause)->shortcuts();
    ASSERT_EQ(playKeys.value(0), QKeySequence(Qt::Key_Space));

    // A click on the titles opens the editor.
    auto *memo = window.scenePanel().findChild<QPlainTextEdit *>();
    // The click goes to the viewport, because a QPlainTextEdit receives its mouse events there.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    ASSERT_TRUE(window.sceneEditing().titleEditor().isVisible());
    EXPECT_TRUE(window.app().actions().action(ActionId::EditTitles).checked());
    // While the editor is open, play/pause moves to Ctrl+Space, so a plain Space typed into a
    // field stays in the field.
    EXPECT_EQ(window.actionOf(ActionId::PlayPause)->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Space"))});
    // Ctrl+Del stays "Empty the list": Del reaches the boxes and removes no file.
    EXPECT_TRUE(window.actionOf(ActionId::RemoveFiles)->shortcuts().isEmpty());

    const QList<QLineEdit *> fields = titleFields(window);
    ASSERT_EQ(fields.size(), 2);
    fields[0]->clear();
    // keyClicks sends real key presses, including the spaces in "%F - %N". They must land in the
    // field, not start playback.
    QTest::keyClicks(fields[0], QStringLiteral("%F - %N"));
    fields[1]->setText(QStringLiteral("%T"));
    // For the third scene, %F gives the file's base name "holiday" and %N gives 3.
    EXPECT_EQ(window.sceneEditing().titleEditor().previewText(), QStringLiteral("holiday - 3\n00.10.00.00"));
    button(window.sceneEditing().titleEditor(), QStringLiteral("Apply"))->click();
    EXPECT_FALSE(window.sceneEditing().titleEditor().isVisible());
    EXPECT_FALSE(window.app().actions().action(ActionId::EditTitles).checked());
    EXPECT_EQ(window.actionOf(ActionId::PlayPause)->shortcuts(), playKeys);
    // The list row shows the new title, after "Scene 3: ".
    EXPECT_EQ(window.sceneListPanel().list().item(2)->text(), QStringLiteral("Scene 3: holiday - 3"));
    EXPECT_EQ(window.scenePanel().titlesText(), QStringLiteral("holiday - 3\n00.10.00.00"));

    // Opened again, it shows the templates; "Abort" and the title bar change nothing.
    trigger(window, ActionId::EditTitles);
    // The templates, not the titles they produced, are kept for the next opening.
    EXPECT_EQ(fields[0]->text(), QStringLiteral("%F - %N"));
    EXPECT_EQ(fields[1]->text(), QStringLiteral("%T"));
    button(window.sceneEditing().titleEditor(), QStringLiteral("Empty"))->click();
    EXPECT_EQ(fields[0]->text(), QString());
    button(window.sceneEditing().titleEditor(), QStringLiteral("Abort"))->click();
    trigger(window, ActionId::EditTitles);
    button(window.sceneEditing().titleEditor(), QStringLiteral("Empty"))->click();
    // Closing the editor window works like Abort: the titles stay as they were and the action is
    // unchecked.
    window.sceneEditing().titleEditor().close();
    EXPECT_EQ(window.scenePanel().titlesText(), QStringLiteral("holiday - 3\n00.10.00.00"));
    EXPECT_FALSE(window.app().actions().action(ActionId::EditTitles).checked());
}

// Typed in a field, Return applies and Esc aborts, as in a dialog; each button has a
// letter of its own that is not the fields'.
TEST(SceneWindow, TheTitleEditorAppliesOnReturnAbortsOnEscAndHasMnemonics)
{
    WindowFixture fixture;
    MainWindow &window = editTheThirdScene(fixture);
    TitleEditor &editor = window.sceneEditing().titleEditor();
    const QList<QLineEdit *> fields = titleFields(window);
    ASSERT_EQ(fields.size(), 2);

    trigger(window, ActionId::EditTitles);
    ASSERT_TRUE(editor.isVisible());
    fields[0]->setText(QStringLiteral("%N"));
    fields[1]->setText(QStringLiteral("%F"));
    // Return in a field applies the templates, as a dialog's default button would.
    QTest::keyClick(fields[1], Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(window.scenePanel().titlesText(), QStringLiteral("3\nholiday"));

    trigger(window, ActionId::EditTitles);
    ASSERT_TRUE(editor.isVisible());
    fields[0]->setText(QStringLiteral("%T"));
    // Escape closes without applying, so the titles stay "3\nholiday".
    QTest::keyClick(fields[0], Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(window.scenePanel().titlesText(), QStringLiteral("3\nholiday"));

    // Collects the captions of the labels that have a buddy (the field labels) and of every
    // button, seven in all.
    QStringList captions;
    for (const QLabel *label : editor.findChildren<QLabel *>())
        if (label->buddy())
            captions << label->text();
    for (const QPushButton *button : editor.findChildren<QPushButton *>())
        captions << button->text();
    ASSERT_EQ(captions.size(), 7);
    QSet<int> keys;
    for (const QString &caption : captions) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
        ASSERT_FALSE(mnemonic.isEmpty()) << caption.toStdString() << " has no mnemonic";
        // toCombined turns each mnemonic into one int, so a key shared by two captions is found in
        // the set.
        EXPECT_FALSE(keys.contains(mnemonic[0].toCombined())) << caption.toStdString() << " shares its mnemonic";
        keys.insert(mnemonic[0].toCombined());
    }
}

TEST(SceneWindow, NextAndPreviousSceneMoveToTheSceneStarts)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    Player &player = playerOf(window, video);
    // Scene starts are 0, 20 and 40. From frame 5, NextScene goes to 20, then 40, and with no
    // later scene to the last frame, 59. PreviousScene then steps back through 40, 20 and 0.
    player.seekTo(5);
    for (int64_t expected : {20, 40, 59}) {
        trigger(window, ActionId::NextScene);
        EXPECT_EQ(player.position(), expected);
    }
    for (int64_t expected : {40, 20, 0}) {
        trigger(window, ActionId::PreviousScene);
        EXPECT_EQ(player.position(), expected);
    }
}

// An export while the editor is open takes its list, unsaved changes included, and
// leaves the editor as it was.
TEST(SceneWindow, AnExportWhileEditingTakesTheEditorsScenes)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    Player &player = playerOf(window, video);
    trigger(window, ActionId::EditScenes);
    player.seekTo(7);
    trigger(window, ActionId::InsertScene);
    // The inserted scene, 7..19, is row 1 and is selected.
    ASSERT_EQ(window.sceneEditing().scenes().selected(), 1u);

    trigger(window, ActionId::ExportScenesText);
    // The export runs as a command, so the file is read only after the command has finished.
    ASSERT_TRUE(waitUntil([&] { return !window.app().params().commandRunning(); }));
    const QString text = QString::fromUtf8(testsupport::readWholeFile(fixture.path(QStringLiteral("videos/holiday_scn.txt"))));
    // Each scene line starts with two spaces after a "\r\n", so four such starts means the unsaved
    // fourth scene was exported.
    EXPECT_EQ(text.count(QStringLiteral("\r\n  ")), 4) << text.toStdString();
    // Once the command has finished, the editor's list is no longer lent; the edits, the selection
    // and the editing actions stay as they were.
    EXPECT_FALSE(window.sceneEditing().scenes().lent());
    EXPECT_TRUE(window.sceneEditing().scenes().modified());
    EXPECT_EQ(window.sceneEditing().scenes().selected(), 1u);
    EXPECT_EQ(window.sceneListPanel().list().currentRow(), 1);
    EXPECT_TRUE(window.actionOf(ActionId::InsertScene)->isEnabled());
}

// Changes to the scenes of one video are not lost when another becomes the active one.
TEST(SceneWindow, AnotherActiveVideoFirstAsksAboutTheChangedScenes)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    const QString other = fixture.makeVideo(QStringLiteral("videos/other.avi"), 30);
    MainWindow &window = fixture.start({video});
    fixture.open({other});
    FileList &list = window.app().list();
    // Focusing the video's row and refreshing makes it the active video before the editor opens.
    list.setFocusedRow(list.indexOfPath(video));
    list.refreshActive();
    Player &player = playerOf(window, video);
    trigger(window, ActionId::EditScenes);
    player.seekTo(7);
    trigger(window, ActionId::InsertScene);

    QString asked;
    whenModal([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        asked = box->text();
        // No Cancel button is offered, since the switch has already happened by the time the
        // question is asked.
        EXPECT_EQ(box->button(QMessageBox::Cancel), nullptr) << "the other video is active already";
        box->button(QMessageBox::Yes)->click();
    });
    list.setFocusedRow(list.indexOfPath(other));
    list.refreshActive();
    QApplication::processEvents();
    EXPECT_TRUE(asked.contains(video)) << asked.toStdString();
    SceneList saved;
    EXPECT_TRUE(readScnFile(scnFilePath(video), saved));
    EXPECT_EQ(saved.size(), 4u);
    // After saving, the editor follows the new active video, which has a single scene, selected.
    EXPECT_EQ(window.sceneEditing().scenes().video().path, other);
    EXPECT_EQ(window.sceneListPanel().fileName(), QStringLiteral("other.avi"));
    ASSERT_EQ(window.sceneEditing().scenes().list().size(), 1u);
    EXPECT_EQ(window.sceneListPanel().list().currentRow(), 0);
}

// A command that writes the scene file of the video being edited shows its scenes,
// unless the editor holds changes of its own.
TEST(SceneWindow, TheOpenEditorShowsTheSceneFileACommandWrote)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    trigger(window, ActionId::EditScenes);
    chooseRow(window, 1);
    // The interval is passed as a list of one string, "1".
    const QStringList seconds{QStringLiteral("1")};
    // The scene file is there: the command asks before replacing it.
    whenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    window.app().runCommand(window.app().table().command(CommandId::ScenesByInterval), &seconds);
    ASSERT_TRUE(waitUntil([&] { return !window.app().params().commandRunning(); }));
    ASSERT_EQ(window.sceneListPanel().list().count(), 3) << "60 frames in scenes of 25";
    // Rows of 25 frames make the second scene start at frame 25. The selected row stays 1 and the
    // editor stays open.
    EXPECT_EQ(window.sceneEditing().scenes().list()[1].scene->beginFrame, 25);
    EXPECT_EQ(window.sceneListPanel().list().currentRow(), 1);
    EXPECT_TRUE(window.sceneEditing().editing());
}

// The inlay editor and the title editor both take the typing keys; they come back
// when the last of them closes.
TEST(SceneWindow, TheTypingKeysComeBackWhenTheLastEditorCloses)
{
    WindowFixture fixture;
    const QString video = videoWithScenes(fixture);
    MainWindow &window = fixture.start({video});
    playerOf(window, video);
    QAction *play = window.actionOf(ActionId::PlayPause);
    const QList<QKeySequence> plain = play->shortcuts();
    const QList<QKeySequence> typing{QKeySequence(QStringLiteral("Ctrl+Space"))};
    trigger(window, ActionId::EditScenes);
    trigger(window, ActionId::EditTitles);
    trigger(window, ActionId::EditInlay);
    // Each open editor holds the typing keys, so both have to close before Space returns.
    EXPECT_EQ(play->shortcuts(), typing);
    button(window.sceneEditing().titleEditor(), QStringLiteral("Abort"))->click();
    EXPECT_EQ(play->shortcuts(), typing) << "the inlay editor is still open";
    trigger(window, ActionId::EditInlay);
    EXPECT_EQ(play->shortcuts(), plain);
    // The shortcuts stored in the action table keep Space throughout; only the QAction's shortcuts
    // were swapped while an editor was open.
    EXPECT_EQ(window.app().actions().action(ActionId::PlayPause).shortcuts.value(0), QKeySequence(Qt::Key_Space));
}
