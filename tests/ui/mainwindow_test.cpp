// The main window as the user meets it: its layouts by view mode, which actions it
// offers, its count label and status bar, files dropped on it, its shortcuts, and what
// it keeps when it closes.
#include "windowfixture.h"

#include "prefs/preferences.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/panels/aproposframe.h"
#include "ui/panels/optionsframe.h"
#include "ui/panels/raccourcisform.h"
#include "ui/uitestsupport.h"
#include "ui/window/statuspanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

using uitest::WaitUntil;
using uitest::WindowFixture;

namespace {

// A side panel as the settings and about panels are hosted.
TWindowParts WithSidePanels()
{
    TWindowParts parts;
    parts.optionsPanel = [](TUIForm &, QWidget *parent) { return new QLabel(QStringLiteral("settings"), parent); };
    parts.aboutPanel = [](TUIForm &, QWidget *parent) { return new QLabel(QStringLiteral("about"), parent); };
    return parts;
}

void Trigger(TUIForm &window, const char *action)
{
    QAction *qaction = window.ActionOf(QString::fromLatin1(action));
    ASSERT_TRUE(qaction && qaction->isEnabled()) << action;
    qaction->trigger();
    QApplication::processEvents();
}

QStringList VisibleMenus(TUIForm &window)
{
    QStringList titles;
    for (QAction *menu : window.menuBar()->actions())
        if (menu->isVisible())
            titles << menu->text();
    return titles;
}

}  // namespace

TEST(MainWindow, AnEmptyListShowsTheCompactWindowWithOnlyTheOpenAndPermanentActions)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start();
    EXPECT_EQ(window.ViewMode(), kViewCompact);
    EXPECT_TRUE(window.EmptyListPanelVisible());
    EXPECT_EQ(window.size(), QSize(310, 586));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the compact window has a fixed size";
    QStringList visible;
    for (const auto &action : window.App().Actions().Actions()) {
        EXPECT_EQ(window.ActionOf(action->Name())->isVisible(), action->Visible) << action->Name().toStdString();
        if (!action->Visible)
            continue;
        visible << action->Name();
        EXPECT_TRUE(action->Category() == u"permanent" || action->Category() == u"open")
            << action->Name().toStdString() << " is visible";
    }
    EXPECT_TRUE(visible.contains(QStringLiteral("saOuvrirFichiers")));
    EXPECT_TRUE(visible.contains(QStringLiteral("saQuitter")));
    EXPECT_EQ(VisibleMenus(window), (QStringList{"Files", "Display", "?"}));
    EXPECT_FALSE(window.ToolBar(QStringLiteral("tbVideo"))->isVisibleTo(&window));
    EXPECT_FALSE(window.ToolBar(QStringLiteral("tbListe"))->isVisibleTo(&window));
    EXPECT_TRUE(window.ToolBar(QStringLiteral("tbOuvrir"))->isVisibleTo(&window));

    // Files coming in show the list and every menu.
    fixture.Open({fixture.MakeVideo(QStringLiteral("a.avi"))});
    EXPECT_EQ(window.ViewMode(), kViewList);
    EXPECT_FALSE(window.EmptyListPanelVisible());
    EXPECT_TRUE(window.ListPanel().isVisibleTo(&window));
    EXPECT_TRUE(window.ToolBar(QStringLiteral("tbVideo"))->isVisibleTo(&window));
    EXPECT_TRUE(VisibleMenus(window).contains(QStringLiteral("Convert")));
    EXPECT_GE(window.width(), 600);

    // Emptied again, it is compact again.
    Trigger(window, "saViderListe");
    EXPECT_EQ(window.ViewMode(), kViewCompact);
    EXPECT_TRUE(window.EmptyListPanelVisible());
}

TEST(MainWindow, ASidePanelOpenedFromVideoOnlyReturnsToIt)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start({fixture.MakeVideo(QStringLiteral("a.avi"))}, WithSidePanels());
    Trigger(window, "taVideoSeule");
    ASSERT_EQ(window.ViewMode(), kViewVideoOnly);
    EXPECT_FALSE(window.InfoPanel().isVisibleTo(&window));

    Trigger(window, "taOptions");
    EXPECT_EQ(window.ViewMode(), kViewSidePanel);
    EXPECT_EQ(window.PreviousMode(), kViewVideoOnly);
    ASSERT_NE(window.OpenSidePanel(), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(window.OpenSidePanel())->text(), QStringLiteral("settings"));
    EXPECT_FALSE(window.ToolBar(QStringLiteral("tbOuvrir"))->isVisibleTo(&window)) << "the toolbars hide";
    EXPECT_FALSE(window.ActionOf(QStringLiteral("saOuvrirFichiers"))->isVisible());
    EXPECT_FALSE(window.ActionOf(QStringLiteral("ccConvertirDV1"))->isVisible());
    EXPECT_EQ(window.size(), QSize(600, 546).expandedTo(window.minimumSizeHint()));

    // The other panel takes its place; closing returns to where the window was.
    Trigger(window, "taApropos");
    EXPECT_EQ(static_cast<QLabel *>(window.OpenSidePanel())->text(), QStringLiteral("about"));
    EXPECT_FALSE(window.App().Actions().Find(QStringLiteral("taOptions"))->Checked());
    EXPECT_EQ(window.PreviousMode(), kViewVideoOnly);
    Trigger(window, "taApropos");
    EXPECT_EQ(window.ViewMode(), kViewVideoOnly);
    EXPECT_EQ(window.OpenSidePanel(), nullptr);
    EXPECT_TRUE(window.ToolBar(QStringLiteral("tbOuvrir"))->isVisibleTo(&window));
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saOuvrirFichiers"))->isVisible());
}

TEST(MainWindow, WithoutItsPanelASidePanelActionIsDisabled)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start();
    EXPECT_FALSE(window.ActionOf(QStringLiteral("taOptions"))->isEnabled());
    EXPECT_FALSE(window.ActionOf(QStringLiteral("taRaccourcis"))->isEnabled());
}

TEST(MainWindow, MaximisingTheCompactWindowAndRestoringItReturnsToCompact)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start({fixture.MakeVideo(QStringLiteral("a.avi"))});
    Trigger(window, "taBasculerListe");
    ASSERT_EQ(window.ViewMode(), kViewCompact);
    EXPECT_FALSE(window.ListPanel().isVisibleTo(&window));
    EXPECT_FALSE(window.EmptyListPanelVisible());

    window.showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return window.ViewMode() == kViewMaximised; }, 5000));
    EXPECT_EQ(window.PreviousMode(), kViewCompact);
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "the maximised window has no fixed size";
    window.showNormal();
    ASSERT_TRUE(WaitUntil([&] { return window.ViewMode() == kViewCompact; }, 5000));
    EXPECT_EQ(window.size(), QSize(310, 586).expandedTo(window.minimumSizeHint()));
}

TEST(MainWindow, TheInformationPanelShowsTheActiveFileAndCopiesItsValues)
{
    WindowFixture fixture;
    const QString video = fixture.MakeVideo(QStringLiteral("Holiday.avi"));
    TUIForm &window = fixture.Start({video});
    TFileInfoPanel &info = window.InfoPanel();
    ASSERT_EQ(info.Shown(), window.App().ActiveFile());
    EXPECT_EQ(info.Texts().name, QStringLiteral("Holiday.avi"));
    EXPECT_TRUE(info.Texts().codec.startsWith(QStringLiteral("dvsd"))) << info.Texts().codec.toStdString();
    info.Copy(TCopyCommand::FullName);
    EXPECT_EQ(QApplication::clipboard()->text(), video.toLower());
    info.Copy(TCopyCommand::Datecode);
    EXPECT_EQ(QApplication::clipboard()->text(), info.Texts().datecode);

    Trigger(window, "saViderListe");
    EXPECT_EQ(info.Shown(), nullptr);
    EXPECT_EQ(info.Texts().name, QStringLiteral("---"));
    QApplication::clipboard()->clear();
}

TEST(MainWindow, TheCountLabelTellsTheSelectionTheTotalAndTheOrder)
{
    EXPECT_EQ(CountLabelText(1, 1, SortDatecode()), QStringLiteral("1 file on 1 - sorted by datecode"));
    EXPECT_EQ(CountLabelText(2, 5, SortDatecode()), QStringLiteral("2 files on 5 - sorted by datecode"));
    EXPECT_EQ(CountLabelText(0, 5, SortAlpha()), QStringLiteral("0 file on 5 - Sort alphabetically"));

    WindowFixture fixture;
    TUIForm &window = fixture.Start({fixture.MakeVideo(QStringLiteral("a.avi"))});
    EXPECT_EQ(window.ListPanel().CountText(), QStringLiteral("1 file on 1 - Sort alphabetically"));
    fixture.Open({fixture.MakeVideo(QStringLiteral("b.avi")), fixture.MakeVideo(QStringLiteral("c.avi"))});
    Trigger(window, "saSelectionnerTout");
    Trigger(window, "saTriDuree");
    EXPECT_EQ(window.ListPanel().CountText(), QStringLiteral("3 files on 3 - sorted by duration"));
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saTriDuree"))->isChecked());
    EXPECT_FALSE(window.ActionOf(QStringLiteral("saOrdreAlpha"))->isChecked());
}

TEST(MainWindow, TheStatusBarShowsTheCommandBeforeTheScanBeforeReady)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start();
    TStatusPanel &status = window.StatusPanel();
    TCustomFichierListBox &list = window.App().List();
    TCommandEngine &engine = window.App().Engine();
    const auto background = [&] { return status.palette().color(QPalette::Window); };
    EXPECT_EQ(status.text(), QStringLiteral("Ready"));

    list.OnOpenFolderFound(QStringLiteral("/videos/2004/"));
    EXPECT_EQ(status.text(), QStringLiteral("Analysing /videos/2004/"));
    EXPECT_EQ(background(), QColor(166, 202, 240));
    engine.OnMessageCommand(QStringLiteral("Inlaying in a.avi"));
    EXPECT_EQ(status.text(), QStringLiteral("Inlaying in a.avi"));
    EXPECT_EQ(background(), QColor(192, 220, 192));
    list.OnOpenFolderFound(QStringLiteral("/videos/2005/"));
    EXPECT_EQ(status.text(), QStringLiteral("Inlaying in a.avi")) << "the command's message comes first";
    engine.OnEndCommand();
    EXPECT_EQ(status.text(), QStringLiteral("Analysing /videos/2005/")) << "the scan's message waited";
    EXPECT_EQ(background(), QColor(166, 202, 240));
    list.OnOpenEnd(0);
    EXPECT_EQ(status.text(), QStringLiteral("Ready"));
    EXPECT_EQ(status.Role(), TStatusRole::Ready);
    EXPECT_EQ(background(), QPalette().color(QPalette::Button));
}

TEST(MainWindow, ClosingWhenPreferencesAreKeptNowhereAsksAndADismissedQuestionKeepsItOpen)
{
    WindowFixture fixture;
    std::optional<TStorageMode> answer;
    int asked = 0;
    TWindowParts parts;
    parts.askStorageMode = [&](TUIForm &window) {
        ++asked;
        if (answer)
            window.SetStorageMode(*answer);
        return answer.has_value();
    };
    TUIForm &window = fixture.Start({}, parts);
    ASSERT_EQ(window.App().StorageMode, TStorageMode::kNone) << "no preferences stored yet";
    const QString portableFile = fixture.ProgramFolder() + QStringLiteral("Morvik.ini");

    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFileInfo::exists(portableFile));

    answer = TStorageMode::kIniFile;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(QFileInfo::exists(portableFile)) << "saved where the user chose";
    const TReadPreferences saved(kPreferencesKeyPath, TStorageMode::kIniFile, fixture.Places());
    EXPECT_FALSE(saved.ReadString(QStringLiteral("Last saving"), QString()).isEmpty());
}

TEST(MainWindow, WithoutTheQuestionPreferencesKeptNowhereStaySo)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(QDir(fixture.ProgramFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(fixture.Places().configFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(MainWindow, PortableModeKeepsTheFoldersInTheProgramsFolder)
{
    WindowFixture fixture;
    const QString program = fixture.ProgramFolder();
    {
        // Saved by the program when it ran from another drive.
        TWritePreferences stored(kPreferencesKeyPath, TStorageMode::kIniFile, fixture.Places());
        stored.WriteString(QStringLiteral("Portable Path"), QStringLiteral("/media/OLDKEY/morvik/"));
        stored.WriteString(QStringLiteral("Folder to open files"), QStringLiteral("/media/OLDKEY/morvik/videos/"));
        stored.WriteString(QStringLiteral("Folder where to save"), QStringLiteral("/elsewhere/converted/"));
        ASSERT_TRUE(stored.Save());
    }
    TUIForm &window = fixture.Start();
    TPreferences &preferences = window.App().Preferences;
    EXPECT_EQ(window.App().StorageMode, TStorageMode::kIniFile);
    EXPECT_EQ(preferences.folderToOpenFiles, program + QStringLiteral("videos/")) << "rebased on the new drive";
    EXPECT_EQ(preferences.folderWhereToSave, QStringLiteral("/elsewhere/converted/"));

    // Choosing portable mode again brings the folders outside into the program's folder.
    window.SetStorageMode(TStorageMode::kRegistry);
    preferences.folderToOpenAuto = QStringLiteral("/home/someone/Videos/");
    window.SetStorageMode(TStorageMode::kIniFile);
    EXPECT_EQ(preferences.folderWhereToSave, program);
    EXPECT_EQ(preferences.folderToOpenFiles, program + QStringLiteral("videos/")) << "already inside stays";
    EXPECT_EQ(preferences.folderToOpenAuto, program);
    EXPECT_EQ(window.App().List().PreferredFolder, program) << "the list opens the moved preferred folder";
}

TEST(MainWindow, AFileDroppedOnTheWindowIsListed)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start();
    const QString video = fixture.MakeVideo(QStringLiteral("dropped.avi"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(video)});
    QWidget *target = window.centralWidget();
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the window takes files";
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    ASSERT_TRUE(WaitUntil([&] { return window.App().List().Count() == 1; }));
    EXPECT_EQ(window.App().List().Item(0)->path, video);
    EXPECT_EQ(window.ViewMode(), kViewList);

    // What is not a local file is refused.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.avi"))});
    QDragEnterEvent refused(middle, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST(MainWindow, FilesCopiedInAFileManagerArePasted)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start();
    QApplication::clipboard()->setText(QStringLiteral("no files here"));
    QApplication::processEvents();
    EXPECT_FALSE(window.ActionOf(QStringLiteral("saCollerFichiers"))->isEnabled());

    // As GNOME's file manager copies files.
    const QString video = fixture.MakeVideo(QStringLiteral("copied.avi"));
    auto *copied = new QMimeData;
    copied->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + QUrl::fromLocalFile(video).toEncoded());
    QApplication::clipboard()->setMimeData(copied);
    QApplication::processEvents();
    ASSERT_TRUE(window.ActionOf(QStringLiteral("saCollerFichiers"))->isEnabled());
    Trigger(window, "saCollerFichiers");
    ASSERT_TRUE(WaitUntil([&] { return window.App().List().Count() == 1; }));
    EXPECT_EQ(window.App().List().Item(0)->path, video);
    QApplication::clipboard()->clear();
}

TEST(MainWindow, HostsTheTableOfShortcutsAndThePreparationsItIsGiven)
{
    WindowFixture fixture;
    const QString video = fixture.MakeVideo(QStringLiteral("chosen.avi"));
    TWindowParts parts;
    QWidget *table = nullptr;
    parts.shortcutTable = [&](TUIForm &) { return table = new QWidget; };
    // A part's preparation takes the place of the window's own file dialog.
    std::optional<QString> chosen;
    parts.bindPreparations = [&](TUIForm &prepared) {
        TActionParams &params = prepared.App().Params();
        prepared.App().Actions().Find(QStringLiteral("saOuvrirFichiers"))->OnPrepare = [&] {
            params.Prepared = chosen.has_value();
            if (chosen)
                params.ParamList = QStringList{*chosen};
        };
    };
    TUIForm &window = fixture.Start({}, parts);

    Trigger(window, "taRaccourcis");
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), QStringLiteral("The commands of Morvik 7.2.1 en"));
    EXPECT_EQ(window.ActionOf(QStringLiteral("taRaccourcis"))->text(), QStringLiteral("Hide the shortcuts"));
    // Its close box hides it, and the action follows.
    EXPECT_FALSE(table->close());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window.ActionOf(QStringLiteral("taRaccourcis"))->text(), QStringLiteral("Display the shortcuts"));

    // A cancelled preparation runs nothing; a confirmed one hands its parameters on.
    Trigger(window, "saOuvrirFichiers");
    window.App().List().WaitForScans();
    EXPECT_EQ(window.App().List().Count(), 0);
    chosen = video;
    Trigger(window, "saOuvrirFichiers");
    ASSERT_TRUE(WaitUntil([&] { return window.App().List().Count() == 1; }));
    EXPECT_EQ(window.App().List().Item(0)->path, video);
}

TEST(MainWindow, TheProgramsPanelsTableAndQuestionTakeTheirPlaces)
{
    WindowFixture fixture;
    TUIForm &window = fixture.Start({}, DefaultWindowParts());
    Trigger(window, "taOptions");
    EXPECT_NE(qobject_cast<TOptionsFrame *>(window.OpenSidePanel()), nullptr);
    EXPECT_EQ(window.ViewMode(), kViewSidePanel);
    Trigger(window, "taOptions");
    EXPECT_EQ(window.ViewMode(), kViewCompact);
    Trigger(window, "taApropos");
    EXPECT_NE(dynamic_cast<TAproposFrame *>(window.OpenSidePanel()), nullptr);
    Trigger(window, "taApropos");

    Trigger(window, "taRaccourcis");
    QWidget *table = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (dynamic_cast<TRaccourcisForm *>(top))
            table = top;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window.ActionOf(QStringLiteral("taRaccourcis"))->text(), QStringLiteral("Display the shortcuts"));

    // The question at exit: closed, the window stays; "Portable" keeps them beside the program.
    uitest::WhenModal([](QWidget *question) { QTest::keyClick(question, Qt::Key_Escape); });
    EXPECT_FALSE(window.close());
    uitest::WhenModal([](QWidget *question) {
        for (QPushButton *button : question->findChildren<QPushButton *>())
            if (button->text().remove(u'&') == QStringLiteral("Portable"))
                button->click();
    });
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.App().StorageMode, TStorageMode::kIniFile);
    EXPECT_TRUE(QFileInfo::exists(fixture.ProgramFolder() + QStringLiteral("Morvik.ini")));
}

// A desktop font half as large again needs more room than the side-panel size: the
// window grows so that no tab of the settings is cut off.
TEST(MainWindow, WithALargerFontTheSidePanelWindowGrowsToTheSettings)
{
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);
    {
        WindowFixture fixture;
        TUIForm &window = fixture.Start({}, DefaultWindowParts());
        Trigger(window, "taOptions");
        auto *options = qobject_cast<TOptionsFrame *>(window.OpenSidePanel());
        ASSERT_NE(options, nullptr);
        for (int tab = 0; tab < options->Tabs()->count(); ++tab) {
            options->Tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            const QSize needed = options->minimumSizeHint();
            EXPECT_GE(options->width(), needed.width()) << tab;
            EXPECT_GE(options->height(), needed.height()) << tab;
        }
        EXPECT_GT(window.width(), 600);
        EXPECT_GT(window.height(), 546);
        Trigger(window, "taOptions");
    }
    QApplication::setFont(normal);
}

TEST(MainWindow, AShortcutPressedInTheWindowRunsItsAction)
{
    WindowFixture fixture;
    TUIForm &window =
        fixture.Start({fixture.MakeVideo(QStringLiteral("a.avi")), fixture.MakeVideo(QStringLiteral("b.avi"))});
    ASSERT_TRUE(fixture.Activate());
    ASSERT_EQ(window.App().List().SelectedCount(), 1);

    QTest::keyClick(&window.ListPanel().View(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.App().List().SelectedCount(), 2) << "Ctrl+A selects all";
    EXPECT_EQ(window.ListPanel().View().selectionModel()->selectedRows().size(), 2) << "and the view shows it";

    QTest::keyClick(&window, Qt::Key_F6);
    EXPECT_EQ(window.ViewMode(), kViewCompact) << "F6 hides the list";
    QTest::keyClick(&window, Qt::Key_F6);
    EXPECT_EQ(window.ViewMode(), kViewList);

    // A key two actions share belongs to the first: Ctrl+Q quits, it never shortens names.
    EXPECT_TRUE(window.ActionOf(QStringLiteral("saQuitter"))->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Q"))));
    EXPECT_TRUE(window.ActionOf(QStringLiteral("ccPurgerNom"))->shortcuts().isEmpty());
}
