// The scene editor in the window with its player, driven as a user drives them: a session of edits saved and read back by a
// batch run, the thumbnails, the titles from templates, the question about unsaved
// scenes and the moves to the next and previous scene.
#include "windowfixture.h"

#include "commands/table/commandid.h"
#include "files/item/avifichier.h"
#include "media/player/viewdm.h"
#include "scenes/scnfile.h"
#include "support/testsupport.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/scenes/scenethumbnail.h"
#include "ui/uitestsupport.h"
#include "ui/player/videowidget.h"
#include "ui/player/vueframe.h"
#include "ui/player/windowplayer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using uitest::WaitUntil;
using uitest::WhenModal;
using uitest::WindowFixture;

namespace {

// The window's player once it shows the video.
Tviewdm &PlayerOf(TUIForm &window, const QString &video)
{
    Tviewdm &player = window.Player().Player();
    EXPECT_TRUE(WaitUntil([&] { return player.Built() && player.CurrentFile() && player.CurrentFile()->path == video; }));
    return player;
}

// The picture the player draws at the frame, reached from first as a user reaches it, at that size.
QImage StillOf(Tviewdm &player, int64_t first, int64_t frame, QSize size)
{
    player.SeekTo(first);
    player.SeekTo(frame);
    QImage drawn(size, QImage::Format_RGB888);
    player.Superposer().DeinterlaceStill(drawn);
    return drawn;
}

TFrameRange PlayRangeOf(Tviewdm &player)
{
    return {player.Begin(), player.Duration() - 1};
}

void Trigger(TUIForm &window, const char *action)
{
    QAction *qaction = window.ActionOf(QString::fromLatin1(action));
    ASSERT_TRUE(qaction && qaction->isEnabled()) << action;
    qaction->trigger();
    QApplication::processEvents();
}

// A video of three recordings of 20 frames, in a folder of its own, with the scene
// file a batch run makes for it by datecode.
QString VideoWithScenes(WindowFixture &fixture)
{
    const QString video = fixture.MakeVideo(QStringLiteral("videos/holiday.avi"), 20,
                                            {"--recording", "2021-06-05 10:00:00,00:01:00:00,20", "--recording",
                                             "2021-06-05 11:00:00,00:02:00:00,20"});
    qputenv("XDG_CONFIG_HOME", fixture.Path(QStringLiteral("batch-config")).toUtf8());
    const auto run = testsupport::Run(testsupport::OurProgram(QStringLiteral("morvik")),
                                      {"--batch", "/l=" + fixture.Path(QStringLiteral("videos")), "/a", "/cd"});
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return video;
}

QPushButton *Button(QWidget &window, const QString &caption)
{
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// The title editor's fields: the title, then the subtitle.
QList<QLineEdit *> TitleFields(TUIForm &window)
{
    return window.TitleEditor().findChildren<QLineEdit *>();
}

// Selects the row as a click in the list does.
void ChooseRow(TUIForm &window, int row)
{
    window.SceneListPanel().List().setCurrentRow(row);
    QApplication::processEvents();
}

// What the panel shows of a scene, in the fields of the text export:
// start, duration, datecode, timecode, title, subtitle.
QStringList PanelFields(TUIForm &window)
{
    const TScenePanel &panel = window.ScenePanel();
    QString duration = panel.DurationText();
    EXPECT_TRUE(duration.startsWith(QStringLiteral("Duration "))) << duration.toStdString();
    duration.remove(0, 9);
    return QStringList{panel.StartText(), duration, panel.DatecodeText(), panel.TimecodeText()}
           + panel.TitlesText().split(u'\n');
}

QStringList TextExportFields(const QString &line)
{
    QStringList fields = line.trimmed().split(QStringLiteral(", "));
    if (fields.size() == 8)
        fields.removeAt(2);  // the end, which the panel does not show
    fields.removeFirst();    // the number
    return fields;
}

}  // namespace

TEST(SceneWindow, ASessionOfEditsSavedReadsBackTheSameInABatchRun)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    Tviewdm &player = PlayerOf(window, video);
    // The pictures show the inlay as the player does.
    Trigger(window, "taAfficherIncrustation");
    ASSERT_TRUE(window.App().Actions().Find(QStringLiteral("taAfficherIncrustation"))->Checked());

    Trigger(window, "taEditerScenes");
    ASSERT_TRUE(window.ScenesEditing());
    EXPECT_TRUE(window.ScenePanel().isVisible());
    EXPECT_TRUE(window.SceneListPanel().isVisible());
    EXPECT_FALSE(window.ListPanel().isVisible());
    EXPECT_FALSE(window.InfoPanel().isVisible());
    EXPECT_TRUE(window.ToolBar(QStringLiteral("tbScenes"))->isVisible());
    EXPECT_FALSE(window.ToolBar(QStringLiteral("tbListe"))->isVisible());
    EXPECT_EQ(window.SceneListPanel().FileName(), QStringLiteral("holiday.avi"));
    ASSERT_EQ(window.SceneListPanel().List().count(), 3);
    EXPECT_EQ(window.SceneListPanel().List().currentRow(), 0);
    EXPECT_EQ(PlayRangeOf(player), (TFrameRange{0, 19})) << "playing is kept to the selected scene";

    // Scene 2 is cut at frame 30, the picture shown, and its second half gets frame 34 as picture.
    ChooseRow(window, 1);
    EXPECT_EQ(PlayRangeOf(player), (TFrameRange{20, 39}));
    EXPECT_EQ(player.Position(), 20);
    player.SeekTo(50);
    EXPECT_EQ(player.Position(), 39) << "the player stays within the scene";
    player.SeekTo(30);
    Trigger(window, "saInsererScene");
    ASSERT_EQ(window.SceneListPanel().List().count(), 4);
    EXPECT_EQ(window.SceneListPanel().List().currentRow(), 2);
    EXPECT_EQ(PlayRangeOf(player), (TFrameRange{30, 39}));
    player.SeekTo(34);
    QTest::mouseClick(&window.Player().Frame().Video(), Qt::LeftButton);
    EXPECT_EQ(window.Scenes().Current()->ThumbOffset, 4);

    // Titles for every scene from the studio templates.
    Trigger(window, "taEditerTitres");
    ASSERT_TRUE(window.TitleEditor().isVisible());
    Button(window.TitleEditor(), QStringLiteral("Studio"))->click();
    Button(window.TitleEditor(), QStringLiteral("All"))->click();
    EXPECT_FALSE(window.TitleEditor().isVisible());

    // The last scene merged into the one before it, then all saved.
    ChooseRow(window, 3);
    Trigger(window, "saSupprimerScene");
    ASSERT_EQ(window.SceneListPanel().List().count(), 3);
    EXPECT_EQ(window.SceneListPanel().List().currentRow(), 2);
    EXPECT_TRUE(window.Scenes().Modified());
    Trigger(window, "saEnregistrerScn");
    EXPECT_FALSE(window.Scenes().Modified());

    std::vector<QStringList> shown;
    for (int row = 0; row < 3; ++row) {
        ChooseRow(window, row);
        shown.push_back(PanelFields(window));
        EXPECT_EQ(window.SceneListPanel().List().item(row)->text(),
                  QStringLiteral("Scene %1: ").arg(row + 1) + shown.back()[4]);
    }
    EXPECT_EQ(shown[2][4], QStringLiteral("Scene 3: ") + shown[2][2]);
    EXPECT_EQ(shown[2][5], QStringLiteral("Duration = 01.05")) << "30 frames in the style of the preferences";

    // The picture of a scene is the frame chosen, with the inlay, as the player draws it.
    const QImage &picture = window.ScenePanel().Thumbnail().Picture();
    EXPECT_TRUE(picture == StillOf(player, 30, 34, picture.size())) << "the third scene shows frame 34";
    ChooseRow(window, 0);
    EXPECT_TRUE(window.ScenePanel().Thumbnail().Picture() == StillOf(player, 0, 0, picture.size()));
    // A click on the picture shows its frame.
    ChooseRow(window, 2);
    QTest::mouseClick(const_cast<TSceneThumbnail *>(&window.ScenePanel().Thumbnail()), Qt::LeftButton);
    EXPECT_EQ(player.Position(), 34);

    Trigger(window, "taEditerScenes");
    EXPECT_FALSE(window.ScenesEditing());
    EXPECT_TRUE(window.ListPanel().isVisible());
    EXPECT_TRUE(window.InfoPanel().isVisible());
    EXPECT_FALSE(window.ToolBar(QStringLiteral("tbScenes"))->isVisible());
    EXPECT_EQ(PlayRangeOf(player), (TFrameRange{0, 59})) << "the whole video plays again";

    qputenv("XDG_CONFIG_HOME", fixture.Path(QStringLiteral("batch-config")).toUtf8());
    const auto run = testsupport::Run(testsupport::OurProgram(QStringLiteral("morvik")),
                                      {"--batch", "/l=" + fixture.Path(QStringLiteral("videos")), "/a", "/x"});
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString text = QString::fromUtf8(testsupport::ReadWholeFile(fixture.Path(QStringLiteral("videos/holiday_scn.txt"))));
    std::vector<QStringList> exported;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("  ")))
            exported.push_back(TextExportFields(line));
    ASSERT_EQ(exported.size(), shown.size()) << text.toStdString();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(exported[i], shown[i]) << "scene " << i + 1;
}

TEST(SceneWindow, ClosingTheEditorWithChangesAsksAndNoReloadsTheSceneFile)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    const QByteArray batchFile = testsupport::ReadWholeFile(ScnFilePath(video));
    TUIForm &window = fixture.Start({video});
    Tviewdm &player = PlayerOf(window, video);
    Trigger(window, "taEditerScenes");
    player.SeekTo(7);
    Trigger(window, "saInsererScene");
    ASSERT_EQ(window.Scenes().List().size(), 4u);

    QString asked;
    WhenModal([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        asked = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    Trigger(window, "taEditerScenes");
    EXPECT_EQ(asked, QStringLiteral("Do you want to save the scenes in the scn file associated with ") + video
                         + QStringLiteral("?\nIf no, then all changes will be lost."));
    EXPECT_TRUE(window.ScenesEditing()) << "Cancel stays in the editor";
    EXPECT_TRUE(window.Scenes().Modified());

    WhenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::No)->click(); });
    Trigger(window, "taEditerScenes");
    EXPECT_FALSE(window.ScenesEditing());
    EXPECT_FALSE(window.Scenes().Modified());
    EXPECT_EQ(window.Scenes().List().size(), 3u) << "the scenes of the file again";
    EXPECT_EQ(testsupport::ReadWholeFile(ScnFilePath(video)), batchFile);

    Trigger(window, "taEditerScenes");
    player.SeekTo(7);
    Trigger(window, "saInsererScene");
    WhenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    Trigger(window, "taEditerScenes");
    EXPECT_FALSE(window.ScenesEditing());
    TSceneList saved;
    EXPECT_TRUE(ReadScnFile(ScnFilePath(video), saved));
    EXPECT_EQ(saved.size(), 4u);
}

TEST(SceneWindow, ClosingTheWindowWithChangesAsksToSaveThem)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    PlayerOf(window, video);
    Trigger(window, "taEditerScenes");
    ChooseRow(window, 2);
    Trigger(window, "saSupprimerScene");

    WhenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Cancel)->click(); });
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    WhenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(window.close());
    TSceneList saved;
    EXPECT_TRUE(ReadScnFile(ScnFilePath(video), saved));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].Scene->EndFrame, 60);
}

TEST(SceneWindow, TheTitleEditorWritesTitlesFromTemplatesAndFreesTheKeysWhileOpen)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    PlayerOf(window, video);
    Trigger(window, "taEditerScenes");
    ChooseRow(window, 2);
    const QList<QKeySequence> playKeys = window.ActionOf(QStringLiteral("saPlayStop"))->shortcuts();
    ASSERT_EQ(playKeys.value(0), QKeySequence(Qt::Key_Space));

    // A click on the titles opens the editor.
    auto *memo = window.ScenePanel().findChild<QPlainTextEdit *>();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    ASSERT_TRUE(window.TitleEditor().isVisible());
    EXPECT_TRUE(window.App().Actions().Find(QStringLiteral("taEditerTitres"))->Checked());
    EXPECT_EQ(window.ActionOf(QStringLiteral("saPlayStop"))->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Space"))});
    // Ctrl+Del stays "Empty the list": Del reaches the boxes and removes no file.
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saOterFichier"))->shortcuts().isEmpty());

    const QList<QLineEdit *> fields = TitleFields(window);
    ASSERT_EQ(fields.size(), 2);
    fields[0]->clear();
    QTest::keyClicks(fields[0], QStringLiteral("%F - %N"));
    fields[1]->setText(QStringLiteral("%T"));
    EXPECT_EQ(window.TitleEditor().PreviewText(), QStringLiteral("holiday - 3\n00.10.00.00"));
    Button(window.TitleEditor(), QStringLiteral("Apply"))->click();
    EXPECT_FALSE(window.TitleEditor().isVisible());
    EXPECT_FALSE(window.App().Actions().Find(QStringLiteral("taEditerTitres"))->Checked());
    EXPECT_EQ(window.ActionOf(QStringLiteral("saPlayStop"))->shortcuts(), playKeys);
    EXPECT_EQ(window.SceneListPanel().List().item(2)->text(), QStringLiteral("Scene 3: holiday - 3"));
    EXPECT_EQ(window.ScenePanel().TitlesText(), QStringLiteral("holiday - 3\n00.10.00.00"));

    // Opened again, it shows the templates; "Abort" and the title bar change nothing.
    Trigger(window, "taEditerTitres");
    EXPECT_EQ(fields[0]->text(), QStringLiteral("%F - %N"));
    EXPECT_EQ(fields[1]->text(), QStringLiteral("%T"));
    Button(window.TitleEditor(), QStringLiteral("Empty"))->click();
    EXPECT_EQ(fields[0]->text(), QString());
    Button(window.TitleEditor(), QStringLiteral("Abort"))->click();
    Trigger(window, "taEditerTitres");
    Button(window.TitleEditor(), QStringLiteral("Empty"))->click();
    window.TitleEditor().close();
    EXPECT_EQ(window.ScenePanel().TitlesText(), QStringLiteral("holiday - 3\n00.10.00.00"));
    EXPECT_FALSE(window.App().Actions().Find(QStringLiteral("taEditerTitres"))->Checked());
}

TEST(SceneWindow, NextAndPreviousSceneMoveToTheSceneStarts)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    Tviewdm &player = PlayerOf(window, video);
    player.SeekTo(5);
    for (int64_t expected : {20, 40, 59}) {
        Trigger(window, "saNextScene");
        EXPECT_EQ(player.Position(), expected);
    }
    for (int64_t expected : {40, 20, 0}) {
        Trigger(window, "saPreviousScene");
        EXPECT_EQ(player.Position(), expected);
    }
}

// An export while the editor is open takes its list, unsaved changes included, and
// leaves the editor as it was.
TEST(SceneWindow, AnExportWhileEditingTakesTheEditorsScenes)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    Tviewdm &player = PlayerOf(window, video);
    Trigger(window, "taEditerScenes");
    player.SeekTo(7);
    Trigger(window, "saInsererScene");
    ASSERT_EQ(window.Scenes().Selected(), 1u);

    Trigger(window, "ccExporterScenesTexte");
    ASSERT_TRUE(WaitUntil([&] { return !window.App().Params().CommandRunning; }));
    const QString text = QString::fromUtf8(testsupport::ReadWholeFile(fixture.Path(QStringLiteral("videos/holiday_scn.txt"))));
    EXPECT_EQ(text.count(QStringLiteral("\r\n  ")), 4) << text.toStdString();
    EXPECT_FALSE(window.Scenes().Lent());
    EXPECT_TRUE(window.Scenes().Modified());
    EXPECT_EQ(window.Scenes().Selected(), 1u);
    EXPECT_EQ(window.SceneListPanel().List().currentRow(), 1);
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saInsererScene"))->isEnabled());
}

// Changes to the scenes of one video are not lost when another becomes the active one.
TEST(SceneWindow, AnotherActiveVideoFirstAsksAboutTheChangedScenes)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    const QString other = fixture.MakeVideo(QStringLiteral("videos/other.avi"), 30);
    TUIForm &window = fixture.Start({video});
    fixture.Open({other});
    TCustomFichierListBox &list = window.App().List();
    list.SetFocusedRow(list.IndexOfPath(video));
    list.RefreshActive();
    Tviewdm &player = PlayerOf(window, video);
    Trigger(window, "taEditerScenes");
    player.SeekTo(7);
    Trigger(window, "saInsererScene");

    QString asked;
    WhenModal([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        asked = box->text();
        EXPECT_EQ(box->button(QMessageBox::Cancel), nullptr) << "the other video is active already";
        box->button(QMessageBox::Yes)->click();
    });
    list.SetFocusedRow(list.IndexOfPath(other));
    list.RefreshActive();
    QApplication::processEvents();
    EXPECT_TRUE(asked.contains(video)) << asked.toStdString();
    TSceneList saved;
    EXPECT_TRUE(ReadScnFile(ScnFilePath(video), saved));
    EXPECT_EQ(saved.size(), 4u);
    EXPECT_EQ(window.Scenes().Video().path, other);
    EXPECT_EQ(window.SceneListPanel().FileName(), QStringLiteral("other.avi"));
    ASSERT_EQ(window.Scenes().List().size(), 1u);
    EXPECT_EQ(window.SceneListPanel().List().currentRow(), 0);
}

// A command that writes the scene file of the video being edited shows its scenes,
// unless the editor holds changes of its own.
TEST(SceneWindow, TheOpenEditorShowsTheSceneFileACommandWrote)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    Trigger(window, "taEditerScenes");
    ChooseRow(window, 1);
    const QStringList seconds{QStringLiteral("1")};
    // The scene file is there: the command asks before replacing it.
    WhenModal([](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    window.App().RunCommand(window.App().Table().Command(TCommandId::CreerScnByIntervalle), &seconds);
    ASSERT_TRUE(WaitUntil([&] { return !window.App().Params().CommandRunning; }));
    ASSERT_EQ(window.SceneListPanel().List().count(), 3) << "60 frames in scenes of 25";
    EXPECT_EQ(window.Scenes().List()[1].Scene->BeginFrame, 25);
    EXPECT_EQ(window.SceneListPanel().List().currentRow(), 1);
    EXPECT_TRUE(window.ScenesEditing());
}

// The inlay editor and the title editor both take the typing keys; they come back
// when the last of them closes.
TEST(SceneWindow, TheTypingKeysComeBackWhenTheLastEditorCloses)
{
    WindowFixture fixture;
    const QString video = VideoWithScenes(fixture);
    TUIForm &window = fixture.Start({video});
    PlayerOf(window, video);
    QAction *play = window.ActionOf(QStringLiteral("saPlayStop"));
    const QList<QKeySequence> plain = play->shortcuts();
    const QList<QKeySequence> typing{QKeySequence(QStringLiteral("Ctrl+Space"))};
    Trigger(window, "taEditerScenes");
    Trigger(window, "taEditerTitres");
    Trigger(window, "taEditerIncrust");
    EXPECT_EQ(play->shortcuts(), typing);
    Button(window.TitleEditor(), QStringLiteral("Abort"))->click();
    EXPECT_EQ(play->shortcuts(), typing) << "the inlay editor is still open";
    Trigger(window, "taEditerIncrust");
    EXPECT_EQ(play->shortcuts(), plain);
    EXPECT_EQ(window.App().Actions().Find(QStringLiteral("saPlayStop"))->Shortcuts.value(0), QKeySequence(Qt::Key_Space));
}
