// The main window as the user meets it: its layouts by view mode, which actions it
// offers, its count label and status bar, files dropped on it, its shortcuts, and what
// it keeps when it closes.
#include "windowfixture.h"

#include "prefs/preferences.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/panels/aboutpanel.h"
#include "ui/panels/settingspanel.h"
#include "ui/panels/shortcuttable.h"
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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

using uitest::waitUntil;
using uitest::WindowFixture;

namespace {

// A side panel as the settings and about panels are hosted.
WindowParts withSidePanels()
{
    WindowParts parts;
    // Each factory returns a plain label whose text names the panel, so tests can read back which
    // one openSidePanel() holds.
    parts.optionsPanel = [](MainWindow &, QWidget *parent) { return new QLabel(QStringLiteral("settings"), parent); };
    parts.aboutPanel = [](MainWindow &, QWidget *parent) { return new QLabel(QStringLiteral("about"), parent); };
    return parts;
}

void trigger(MainWindow &window, ActionId action)
{
    // The enabled check comes first, so that triggering a disabled action fails visibly instead of
    // doing nothing.
    QAction *qaction = window.actionOf(action);
    ASSERT_TRUE(qaction->isEnabled()) << qaction->objectName().toStdString();
    qaction->trigger();
    // processEvents lets queued work started by the trigger run before the caller checks the
    // window.
    QApplication::processEvents();
}

QStringList visibleMenus(MainWindow &window)
{
    QStringList titles;
    // Titles come in menu-bar order, so a comparison with a list checks their order as well as
    // their set.
    for (QAction *menu : window.menuBar()->actions())
        if (menu->isVisible())
            titles << menu->text();
    return titles;
}

}  // namespace

TEST(MainWindow, AnEmptyListShowsTheCompactWindowWithOnlyTheOpenAndPermanentActions)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    EXPECT_EQ(window.viewMode(), kViewCompact);
    EXPECT_TRUE(window.emptyListPanelVisible());
    // The compact window is 310 by 586, and equal minimum and maximum sizes pin it there.
    EXPECT_EQ(window.size(), QSize(310, 586));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the compact window has a fixed size";
    QStringList visible;
    // Each action's QAction visibility must match the action's own visible flag, and only actions
    // of the permanent or open category may be visible.
    for (const auto &action : window.app().actions().actions()) {
        EXPECT_EQ(window.actionOf(action->id())->isVisible(), action->visible) << action->name().toStdString();
        if (!action->visible)
            continue;
        visible << action->name();
        EXPECT_TRUE(action->category() == u"permanent" || action->category() == u"open")
            << action->name().toStdString() << " is visible";
    }
    EXPECT_TRUE(visible.contains(QStringLiteral("saOuvrirFichiers")));
    EXPECT_TRUE(visible.contains(QStringLiteral("saQuitter")));
    EXPECT_EQ(visibleMenus(window), (QStringList{"Files", "Display", "?"}));
    EXPECT_FALSE(window.toolBar(ActionId::VideoToolBar)->isVisibleTo(&window));
    EXPECT_FALSE(window.toolBar(ActionId::ListToolBar)->isVisibleTo(&window));
    EXPECT_TRUE(window.toolBar(ActionId::OpenToolBar)->isVisibleTo(&window));

    // Files coming in show the list and every menu.
    fixture.open({fixture.makeVideo(QStringLiteral("a.avi"))});
    EXPECT_EQ(window.viewMode(), kViewList);
    EXPECT_FALSE(window.emptyListPanelVisible());
    EXPECT_TRUE(window.listPanel().isVisibleTo(&window));
    EXPECT_TRUE(window.toolBar(ActionId::VideoToolBar)->isVisibleTo(&window));
    EXPECT_TRUE(visibleMenus(window).contains(QStringLiteral("Convert")));
    // The list layout is at least 600 wide, unlike the 310-wide compact one.
    EXPECT_GE(window.width(), 600);

    // Emptied again, it is compact again.
    trigger(window, ActionId::EmptyList);
    EXPECT_EQ(window.viewMode(), kViewCompact);
    EXPECT_TRUE(window.emptyListPanelVisible());
}

TEST(MainWindow, ASidePanelOpenedFromVideoOnlyReturnsToIt)
{
    WindowFixture fixture;
    // The side-panel factories are needed here; without them the Settings and About actions would
    // be disabled and trigger() would fail.
    MainWindow &window = fixture.start({fixture.makeVideo(QStringLiteral("a.avi"))}, withSidePanels());
    trigger(window, ActionId::VideoOnly);
    ASSERT_EQ(window.viewMode(), kViewVideoOnly);
    EXPECT_FALSE(window.infoPanel().isVisibleTo(&window));

    trigger(window, ActionId::Settings);
    EXPECT_EQ(window.viewMode(), kViewSidePanel);
    // previousMode keeps video-only, not compact or list, so closing the panel can go back to it.
    EXPECT_EQ(window.previousMode(), kViewVideoOnly);
    ASSERT_NE(window.openSidePanel(), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(window.openSidePanel())->text(), QStringLiteral("settings"));
    EXPECT_FALSE(window.toolBar(ActionId::OpenToolBar)->isVisibleTo(&window)) << "the toolbars hide";
    EXPECT_FALSE(window.actionOf(ActionId::OpenFiles)->isVisible());
    EXPECT_FALSE(window.actionOf(ActionId::ConvertToType1)->isVisible());
    // expandedTo takes the larger of each dimension: with a minimum size hint of 650 by 500 the
    // expected size is 650 by 546.
    EXPECT_EQ(window.size(), QSize(600, 546).expandedTo(window.minimumSizeHint()));

    // The other panel takes its place; closing returns to where the window was.
    trigger(window, ActionId::About);
    EXPECT_EQ(static_cast<QLabel *>(window.openSidePanel())->text(), QStringLiteral("about"));
    // Switching panels unchecks Settings, and previousMode stays video-only rather than becoming
    // the side-panel mode.
    EXPECT_FALSE(window.app().actions().action(ActionId::Settings).checked());
    EXPECT_EQ(window.previousMode(), kViewVideoOnly);
    // Triggering the checked About action a second time closes the panel.
    trigger(window, ActionId::About);
    EXPECT_EQ(window.viewMode(), kViewVideoOnly);
    EXPECT_EQ(window.openSidePanel(), nullptr);
    EXPECT_TRUE(window.toolBar(ActionId::OpenToolBar)->isVisibleTo(&window));
    EXPECT_TRUE(window.actionOf(ActionId::OpenFiles)->isVisible());
}

TEST(MainWindow, WithoutItsPanelASidePanelActionIsDisabled)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    // Started without panel factories, the actions that would open them stay disabled.
    EXPECT_FALSE(window.actionOf(ActionId::Settings)->isEnabled());
    EXPECT_FALSE(window.actionOf(ActionId::ShowShortcuts)->isEnabled());
}

TEST(MainWindow, MaximisingTheCompactWindowAndRestoringItReturnsToCompact)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start({fixture.makeVideo(QStringLiteral("a.avi"))});
    // Hiding the list of a non-empty list gives the compact layout without the empty-list panel,
    // which only an empty list shows.
    trigger(window, ActionId::ShowList);
    ASSERT_EQ(window.viewMode(), kViewCompact);
    EXPECT_FALSE(window.listPanel().isVisibleTo(&window));
    EXPECT_FALSE(window.emptyListPanelVisible());

    window.showMaximized();
    // The window state change arrives through events, so the mode is polled for up to 5000 ms.
    ASSERT_TRUE(waitUntil([&] { return window.viewMode() == kViewMaximised; }, 5000));
    EXPECT_EQ(window.previousMode(), kViewCompact);
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "the maximised window has no fixed size";
    window.showNormal();
    ASSERT_TRUE(waitUntil([&] { return window.viewMode() == kViewCompact; }, 5000));
    // Restored, the window takes the compact size again, grown only if its minimum size hint needs
    // more.
    EXPECT_EQ(window.size(), QSize(310, 586).expandedTo(window.minimumSizeHint()));
}

TEST(MainWindow, TheInformationPanelShowsTheActiveFileAndCopiesItsValues)
{
    WindowFixture fixture;
    const QString video = fixture.makeVideo(QStringLiteral("Holiday.avi"));
    MainWindow &window = fixture.start({video});
    FileInfoPanel &info = window.infoPanel();
    // The panel follows the application's active file, here the only one opened.
    ASSERT_EQ(info.shown(), window.app().activeFile());
    EXPECT_EQ(info.texts().name, QStringLiteral("Holiday.avi"));
    EXPECT_TRUE(info.texts().codec.startsWith(QStringLiteral("dvsd"))) << info.texts().codec.toStdString();
    // FullName copies the whole path the fixture made, while Datecode copies the same text the
    // panel displays.
    info.copy(CopyCommand::FullName);
    EXPECT_EQ(QApplication::clipboard()->text(), video);
    info.copy(CopyCommand::Datecode);
    EXPECT_EQ(QApplication::clipboard()->text(), info.texts().datecode);

    trigger(window, ActionId::EmptyList);
    EXPECT_EQ(info.shown(), nullptr);
    // With no file shown, the name reads "---".
    EXPECT_EQ(info.texts().name, QStringLiteral("---"));
    // Clearing the clipboard keeps the copied text from reaching later tests.
    QApplication::clipboard()->clear();
}

TEST(MainWindow, TheCountLabelTellsTheSelectionTheTotalAndTheOrder)
{
    // Arguments are the selected count, the total and the order; 0 and 1 take "file", 2 takes
    // "files", and the order's caption is used as given.
    EXPECT_EQ(countLabelText(1, 1, sortDatecode()), QStringLiteral("1 file on 1 - sorted by datecode"));
    EXPECT_EQ(countLabelText(2, 5, sortDatecode()), QStringLiteral("2 files on 5 - sorted by datecode"));
    EXPECT_EQ(countLabelText(0, 5, sortAlpha()), QStringLiteral("0 file on 5 - Sort alphabetically"));

    WindowFixture fixture;
    MainWindow &window = fixture.start({fixture.makeVideo(QStringLiteral("a.avi"))});
    // With one file opened, it is selected and the list is in alphabetical order.
    EXPECT_EQ(window.listPanel().countText(), QStringLiteral("1 file on 1 - Sort alphabetically"));
    fixture.open({fixture.makeVideo(QStringLiteral("b.avi")), fixture.makeVideo(QStringLiteral("c.avi"))});
    trigger(window, ActionId::SelectAll);
    trigger(window, ActionId::SortByDuration);
    // After SelectAll and SortByDuration, all 3 files are counted as selected and the caption
    // follows the new order.
    EXPECT_EQ(window.listPanel().countText(), QStringLiteral("3 files on 3 - sorted by duration"));
    // The sort actions are checked one at a time: the new order unchecks the old.
    EXPECT_TRUE(window.actionOf(ActionId::SortByDuration)->isChecked());
    EXPECT_FALSE(window.actionOf(ActionId::SortByName)->isChecked());
}

TEST(MainWindow, TheStatusBarShowsTheCommandBeforeTheScanBeforeReady)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    StatusPanel &status = window.statusPanel();
    FileList &list = window.app().list();
    CommandEngine &engine = window.app().engine();
    // The background is read from the panel's palette, which changes with the kind of message.
    const auto background = [&] { return status.palette().color(QPalette::Window); };
    EXPECT_EQ(status.text(), QStringLiteral("Ready"));

    list.onOpenFolderFound(QStringLiteral("/videos/2004/"));
    EXPECT_EQ(status.text(), QStringLiteral("Analysing /videos/2004/"));
    EXPECT_EQ(background(), QColor(166, 202, 240));
    // A command's message replaces the scan's and brings its own background colour.
    engine.onMessageCommand(QStringLiteral("Inlaying in a.avi"));
    EXPECT_EQ(status.text(), QStringLiteral("Inlaying in a.avi"));
    EXPECT_EQ(background(), QColor(192, 220, 192));
    list.onOpenFolderFound(QStringLiteral("/videos/2005/"));
    EXPECT_EQ(status.text(), QStringLiteral("Inlaying in a.avi")) << "the command's message comes first";
    engine.onEndCommand();
    EXPECT_EQ(status.text(), QStringLiteral("Analysing /videos/2005/")) << "the scan's message waited";
    EXPECT_EQ(background(), QColor(166, 202, 240));
    // Ending the open with nothing pending returns to "Ready" and to the default button colour.
    list.onOpenEnd(0);
    EXPECT_EQ(status.text(), QStringLiteral("Ready"));
    EXPECT_EQ(status.role(), StatusRole::Ready);
    EXPECT_EQ(background(), QPalette().color(QPalette::Button));
}

TEST(MainWindow, ClosingWhenPreferencesAreKeptNowhereAsksAndADismissedQuestionKeepsItOpen)
{
    WindowFixture fixture;
    std::optional<StorageMode> answer;
    int asked = 0;
    WindowParts parts;
    // The stub counts each question and applies the answer when there is one; returning false for
    // no answer refuses the close.
    parts.askStorageMode = [&](MainWindow &window) {
        ++asked;
        if (answer)
            window.setStorageMode(*answer);
        return answer.has_value();
    };
    MainWindow &window = fixture.start({}, parts);
    // The test relies on nothing being stored yet, so that closing asks where to keep the
    // preferences.
    ASSERT_EQ(window.app().storageMode, StorageMode::kNone) << "no preferences stored yet";
    const QString portableFile = fixture.programFolder() + QStringLiteral("Morvik.ini");

    // A refused close keeps the window visible and writes no file.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFileInfo::exists(portableFile));

    answer = StorageMode::kIniFile;
    // With the portable answer, close goes through and writes the settings file into the program
    // folder.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(QFileInfo::exists(portableFile)) << "saved where the user chose";
    // Reading back with the same key path, mode and places proves the save wrote a non-empty "Last
    // saving" value.
    const ReadPreferences saved(kPreferencesKeyPath, StorageMode::kIniFile, fixture.places());
    EXPECT_FALSE(saved.readString(QStringLiteral("Last saving"), QString()).isEmpty());
}

TEST(MainWindow, WithoutTheQuestionPreferencesKeptNowhereStaySo)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    // With no question part, the close is accepted and neither the program folder nor the config
    // folder gets any file.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(QDir(fixture.programFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(fixture.places().configFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(MainWindow, PortableModeKeepsTheFoldersInTheProgramsFolder)
{
    WindowFixture fixture;
    const QString program = fixture.programFolder();
    {
        // Saved by the program when it ran from another drive.
        WritePreferences stored(kPreferencesKeyPath, StorageMode::kIniFile, fixture.places());
        // The stored portable path is the old drive's; folders below it are expected to move with
        // the program, folders outside it not.
        stored.writeString(QStringLiteral("Portable Path"), QStringLiteral("/media/OLDKEY/morvik/"));
        stored.writeString(QStringLiteral("Folder to open files"), QStringLiteral("/media/OLDKEY/morvik/videos/"));
        stored.writeString(QStringLiteral("Folder where to save"), QStringLiteral("/elsewhere/converted/"));
        ASSERT_TRUE(stored.save());
    }
    MainWindow &window = fixture.start();
    Preferences &preferences = window.app().preferences;
    EXPECT_EQ(window.app().storageMode, StorageMode::kIniFile);
    // "/media/OLDKEY/morvik/videos/" lies under the old portable path, so its "videos/" tail is
    // kept on the new program folder.
    EXPECT_EQ(preferences.folderToOpenFiles, program + QStringLiteral("videos/")) << "rebased on the new drive";
    EXPECT_EQ(preferences.folderWhereToSave, QStringLiteral("/elsewhere/converted/"));

    // Choosing portable mode again brings the folders outside into the program's folder.
    window.setStorageMode(StorageMode::kRegistry);
    preferences.folderToOpenAuto = QStringLiteral("/home/someone/Videos/");
    window.setStorageMode(StorageMode::kIniFile);
    // Folders outside the program folder are replaced by the program folder itself, not given a
    // subfolder.
    EXPECT_EQ(preferences.folderWhereToSave, program);
    EXPECT_EQ(preferences.folderToOpenFiles, program + QStringLiteral("videos/")) << "already inside stays";
    EXPECT_EQ(preferences.folderToOpenAuto, program);
    // The list's preferred folder follows the moved automatic-open folder.
    EXPECT_EQ(window.app().list().preferredFolder, program) << "the list opens the moved preferred folder";
}

TEST(MainWindow, AFileDroppedOnTheWindowIsListed)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    const QString video = fixture.makeVideo(QStringLiteral("dropped.avi"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(video)});
    QWidget *target = window.centralWidget();
    const QPoint middle = target->rect().center();
    // The enter event must be accepted first, or the drop that follows is not expected to reach
    // the window.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the window takes files";
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Listing a dropped file completes later, so the count is polled.
    ASSERT_TRUE(waitUntil([&] { return window.app().list().count() == 1; }));
    EXPECT_EQ(window.app().list().item(0)->path, video);
    EXPECT_EQ(window.viewMode(), kViewList);

    // What is not a local file is refused.
    QMimeData web;
    // A remote URL is refused already at drag enter, before any drop.
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.avi"))});
    QDragEnterEvent refused(middle, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST(MainWindow, FilesCopiedInAFileManagerArePasted)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start();
    QApplication::clipboard()->setText(QStringLiteral("no files here"));
    // Processing events lets the window see the clipboard change and update the action's enabled
    // state.
    QApplication::processEvents();
    EXPECT_FALSE(window.actionOf(ActionId::PasteFiles)->isEnabled());

    // As GNOME's file manager copies files.
    const QString video = fixture.makeVideo(QStringLiteral("copied.avi"));
    // setMimeData hands ownership of the data to the clipboard, so it is not deleted here.
    auto *copied = new QMimeData;
    // The payload is the word "copy", a newline, then the file's encoded URL.
    copied->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + QUrl::fromLocalFile(video).toEncoded());
    QApplication::clipboard()->setMimeData(copied);
    QApplication::processEvents();
    ASSERT_TRUE(window.actionOf(ActionId::PasteFiles)->isEnabled());
    trigger(window, ActionId::PasteFiles);
    ASSERT_TRUE(waitUntil([&] { return window.app().list().count() == 1; }));
    EXPECT_EQ(window.app().list().item(0)->path, video);
    QApplication::clipboard()->clear();
}

TEST(MainWindow, HostsTheTableOfShortcutsAndThePreparationsItIsGiven)
{
    WindowFixture fixture;
    const QString video = fixture.makeVideo(QStringLiteral("chosen.avi"));
    WindowParts parts;
    QWidget *table = nullptr;
    // The factory records the widget it makes, so the test can inspect the table directly.
    parts.shortcutTable = [&](MainWindow &) { return table = new QWidget; };
    // A part's preparation takes the place of the window's own file dialog.
    std::optional<QString> chosen;
    // The preparation reports cancel through params.prepared and passes the chosen file through
    // params.paramList.
    parts.bindPreparations = [&](MainWindow &prepared) {
        ActionParams &params = prepared.app().params();
        prepared.app().actions().action(ActionId::OpenFiles).onPrepare = [&] {
            params.prepared = chosen.has_value();
            if (chosen)
                params.paramList = QStringList{*chosen};
        };
    };
    MainWindow &window = fixture.start({}, parts);

    trigger(window, ActionId::ShowShortcuts);
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), QStringLiteral("The commands of Morvik 7.2.1 en"));
    EXPECT_EQ(window.actionOf(ActionId::ShowShortcuts)->text(), QStringLiteral("Hide the shortcuts"));
    // Its close box hides it, and the action follows.
    EXPECT_FALSE(table->close());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window.actionOf(ActionId::ShowShortcuts)->text(), QStringLiteral("Display the shortcuts"));

    // A cancelled preparation runs nothing; a confirmed one hands its parameters on.
    trigger(window, ActionId::OpenFiles);
    // Waiting for scans makes sure that a run started by the cancelled action would have shown up
    // in the count.
    window.app().list().waitForScans();
    EXPECT_EQ(window.app().list().count(), 0);
    chosen = video;
    trigger(window, ActionId::OpenFiles);
    ASSERT_TRUE(waitUntil([&] { return window.app().list().count() == 1; }));
    EXPECT_EQ(window.app().list().item(0)->path, video);
}

// F10 gives the settings the keyboard: Ctrl+Tab turns their tabs without a click first.
TEST(MainWindow, TheOpenedSettingsHaveTheKeyboard)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start({}, defaultWindowParts());
    // The window must be active for the focus widget to exist and receive keys.
    ASSERT_TRUE(fixture.activate());
    trigger(window, ActionId::Settings);
    auto *settings = qobject_cast<SettingsPanel *>(window.openSidePanel());
    ASSERT_NE(settings, nullptr);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(settings->isAncestorOf(focused)) << focused->metaObject()->className();
    const int before = settings->tabs()->currentIndex();
    // Ctrl+Tab is sent to the focused child, so the tab changes only if focus really is inside the
    // settings.
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(settings->tabs()->currentIndex(), before + 1);
}

TEST(MainWindow, TheProgramsPanelsTableAndQuestionTakeTheirPlaces)
{
    WindowFixture fixture;
    MainWindow &window = fixture.start({}, defaultWindowParts());
    trigger(window, ActionId::Settings);
    // With the real panels the Settings action toggles; on an empty list, closing it returns to
    // the compact layout.
    EXPECT_NE(qobject_cast<SettingsPanel *>(window.openSidePanel()), nullptr);
    EXPECT_EQ(window.viewMode(), kViewSidePanel);
    trigger(window, ActionId::Settings);
    EXPECT_EQ(window.viewMode(), kViewCompact);
    trigger(window, ActionId::About);
    EXPECT_NE(dynamic_cast<AboutPanel *>(window.openSidePanel()), nullptr);
    trigger(window, ActionId::About);

    trigger(window, ActionId::ShowShortcuts);
    QWidget *table = nullptr;
    // The table is its own top-level window, so it is looked up among the application's top-level
    // widgets.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (dynamic_cast<ShortcutTable *>(top))
            table = top;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // Escape hides the table, and the action's text goes back to offering to show it.
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window.actionOf(ActionId::ShowShortcuts)->text(), QStringLiteral("Display the shortcuts"));

    // The question at exit: closed, the window stays; "Portable" keeps them beside the program.
    uitest::whenModal([](QWidget *question) { QTest::keyClick(question, Qt::Key_Escape); });
    EXPECT_FALSE(window.close());
    uitest::whenModal([](QWidget *question) {
        for (QPushButton *button : question->findChildren<QPushButton *>())
            if (button->text().remove(u'&') == QStringLiteral("Portable"))
                button->click();
    });
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.app().storageMode, StorageMode::kIniFile);
    EXPECT_TRUE(QFileInfo::exists(fixture.programFolder() + QStringLiteral("Morvik.ini")));
}

// A desktop font half as large again needs more room than the side-panel size: the
// window grows so that no tab of the settings is cut off.
TEST(MainWindow, WithALargerFontTheSidePanelWindowGrowsToTheSettings)
{
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    // The font is set before the fixture starts, so the window is built with it; it is restored
    // after the block, once the fixture is gone.
    QApplication::setFont(large);
    {
        WindowFixture fixture;
        MainWindow &window = fixture.start({}, defaultWindowParts());
        trigger(window, ActionId::Settings);
        auto *options = qobject_cast<SettingsPanel *>(window.openSidePanel());
        ASSERT_NE(options, nullptr);
        for (int tab = 0; tab < options->tabs()->count(); ++tab) {
            options->tabs()->setCurrentIndex(tab);
            // The layout of a newly chosen tab settles only after events are processed, so the
            // minimum size hint is read afterwards.
            QApplication::processEvents();
            const QSize needed = options->minimumSizeHint();
            EXPECT_GE(options->width(), needed.width()) << tab;
            EXPECT_GE(options->height(), needed.height()) << tab;
        }
        EXPECT_GT(window.width(), 600);
        EXPECT_GT(window.height(), 546);
        // The panel is closed again before the fixture ends.
        trigger(window, ActionId::Settings);
    }
    QApplication::setFont(normal);
}

// A large scale on a small screen: the window stays on the screen, its main page keeps
// the room its panels need and scrolls, rather than squeezing them.
TEST(MainWindow, WhereTheScreenCannotHoldTheMainPageItScrolls)
{
    const QFont normal = QApplication::font();
    QFont large = normal;
    // Five times the font makes the page taller than the available screen, which the next
    // assertion requires.
    large.setPointSizeF(normal.pointSizeF() * 5);
    QApplication::setFont(large);
    {
        WindowFixture fixture;
        MainWindow &window = fixture.start({fixture.makeVideo(QStringLiteral("a.avi"))}, defaultWindowParts());
        QApplication::processEvents();
        QScrollArea *area = nullptr;
        // The walk goes up from the list panel until the first QScrollArea ancestor, which holds
        // the main page.
        for (QWidget *up = &window.listPanel(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea *>(up);
        ASSERT_NE(area, nullptr) << "the main page is in a scroll area";
        const QWidget &page = *area->widget();
        const QRect screen = window.screen()->availableGeometry();
        ASSERT_GT(page.minimumSizeHint().height(), screen.height()) << "the font is not large enough to show it";
        // The frame, title bar included, must fit the available screen height.
        EXPECT_LE(window.frameGeometry().height(), screen.height());
        EXPECT_GE(page.height(), page.minimumSizeHint().height()) << "the page is squeezed";
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the page does not scroll";
    }
    QApplication::setFont(normal);
}

TEST(MainWindow, AShortcutPressedInTheWindowRunsItsAction)
{
    WindowFixture fixture;
    MainWindow &window =
        fixture.start({fixture.makeVideo(QStringLiteral("a.avi")), fixture.makeVideo(QStringLiteral("b.avi"))});
    ASSERT_TRUE(fixture.activate());
    // Of the two files opened, one starts selected.
    ASSERT_EQ(window.app().list().selectedCount(), 1);

    // Ctrl+A goes to the list view, and both the list's selection and the view's selection model
    // must follow.
    QTest::keyClick(&window.listPanel().view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.app().list().selectedCount(), 2) << "Ctrl+A selects all";
    EXPECT_EQ(window.listPanel().view().selectionModel()->selectedRows().size(), 2) << "and the view shows it";

    // F6 is sent to the window itself and toggles between the list and compact layouts.
    QTest::keyClick(&window, Qt::Key_F6);
    EXPECT_EQ(window.viewMode(), kViewCompact) << "F6 hides the list";
    QTest::keyClick(&window, Qt::Key_F6);
    EXPECT_EQ(window.viewMode(), kViewList);

    // A key two actions share belongs to the first: Ctrl+Q quits, it never shortens names.
    EXPECT_TRUE(window.actionOf(ActionId::Quit)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Q"))));
    // ShortenName is left with no shortcut at all, not a different one.
    EXPECT_TRUE(window.actionOf(ActionId::ShortenName)->shortcuts().isEmpty());
}
