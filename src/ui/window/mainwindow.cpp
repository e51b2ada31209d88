#include "ui/window/mainwindow.h"

#include "commands/table/actionstate.h"
#include "prefs/savepreferences.h"
#include "shell/shellopen.h"
#include "ui/dialogs/filechoosers.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/filelistview.h"
#include "ui/icons.h"
#include "ui/panels/settingspanel.h"
#include "ui/player/videoarea.h"
#include "ui/player/windowplayer.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/taggedtextview.h"
#include "ui/window/actionbinder.h"
#include "ui/window/emptylistpanel.h"
#include "ui/window/incomingfiles.h"
#include "ui/window/menusandtoolbars.h"
#include "ui/window/sceneediting.h"
#include "ui/status/statusnote.h"
#include "ui/window/statuspanel.h"
#include "ui/window/typingkeys.h"
#include "ui/window/videopanel.h"
#include "ui/window/windowtexts.h"
#include "ui/window/windowuser.h"
#include "ui/windowadjustment.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// The sort actions and the order each applies.
const std::array<std::pair<ActionId, const SortIndex &(*)()>, 6> kSortActions = {{
    {ActionId::SortByName, sortAlpha},
    {ActionId::SortBySize, sortSize},
    {ActionId::SortByFileDate, sortModify},
    {ActionId::SortByDatecode, sortDatecode},
    {ActionId::SortByTimecode, sortTimecode},
    {ActionId::SortByDuration, sortDuration},
}};

// The sizes of the layouts, in device-independent pixels; a desktop font that needs
// more room widens them.
constexpr QSize kListModeMinimum(600, 546);
constexpr QSize kCompactSize(310, 586);
constexpr QSize kSidePanelSize(600, 546);
constexpr int kColumnWidth = 288;
// How long a window manager is given to frame a window that has become resizable.
constexpr int kReframingMs = 300;
// The frame, margins and spacing of the information panel around its texts.
constexpr int kColumnMargins = 36;

bool inNormalState(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// The largest client area whose frame fits the free part of the window's screen.
QSize roomOnScreen(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen || screen->availableGeometry().isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QMargins frame = frameMargins(window);
    return screen->availableGeometry().size() -
           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// Runs a procedure instead of letting a window close.
class CloseToProcedure final : public QObject {
public:
    CloseToProcedure(QObject *parent, std::function<void()> procedure)
        : QObject(parent), procedure_(std::move(procedure))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        procedure_();
        return true;
    }

private:
    std::function<void()> procedure_;
};

}  // namespace

MainWindow::MainWindow(WindowParts parts, const PreferencesPlaces &places, QWidget *parent)
    : QMainWindow(parent), parts_(std::move(parts)), places_(places)
{
    initUiResources();
    setWindowTitle(windowCaption());
    // The program's one main window gives the application its icon, which its dialogs show.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("morvik"), QIcon(QStringLiteral(":/icons/morvik.svg"))));
    createPanels();
    user_ = std::make_unique<WindowUser>(*this, *status_, *info_, *note_);
    app_ = std::make_unique<AppController>(*user_);
    ActionList &actions = app_->actions();
    binder_ = std::make_unique<ActionBinder>(actions, *this);
    binder_->onTriggered = [this](Action &action) { runAction(action); };
    typingKeys_ = std::make_unique<TypingKeys>(actions, *binder_, *this);
    for (const auto &[sort, order] : kSortActions)
        binder_->setCheckable(sort);
    for (const auto &[choice, pairs] : WindowPlayer::kSoundPairActions)
        binder_->setCheckable(choice);
    info_->setAbortAction(binder_->of(ActionId::Abort));
    menus_ = std::make_unique<MenusAndToolBars>(*this, actions, *binder_, [this] {
        // The room the row of toolbars needs has changed.
        if (viewMode_ >= 0)
            applySizeLimits();
    });
    bindListEvents();
    createScenePanels();
    incomingFiles_ = std::make_unique<IncomingFiles>(*this, *app_);
    incomingFiles_->onClipboardChanged = [this] { refreshActions(); };
    bindControllerEvents();
    bindViewActions();
    createPlayer();
    createSceneEditing();
    installFileChoosers(*app_, *this);
    if (parts_.bindPreparations)
        parts_.bindPreparations(*this);
    actions.action(ActionId::Quit).hint = quitHint();
    status_->showMessage(QCoreApplication::translate("MainWindow", "Ready"), StatusRole::Ready);
}

MainWindow::~MainWindow()
{
    // The hosted parts may use the controller until they go; the controller's scans and
    // run report into the window's widgets, so it goes before them.
    shortcutTable_.reset();
    sceneEditing_.reset();
    player_.reset();
    incomingFiles_.reset();
    delete optionsPanel_;
    delete aboutPanel_;
    app_.reset();
}

void MainWindow::createPanels()
{
    // One page shows at a time: the panels, the empty-list help or a side panel. Hidden
    // pages take no room, so the compact window is not widened by a side panel.
    auto *pages = new QWidget(this);
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(pages);

    mainArea_ = new QScrollArea(pages);
    mainArea_->setFrameShape(QFrame::NoFrame);
    mainArea_->setWidgetResizable(true);
    mainPage_ = new QWidget;
    mainArea_->setWidget(mainPage_);
    auto *mainLayout = new QVBoxLayout(mainPage_);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    splitter_ = new QSplitter(mainPage_);
    splitter_->setChildrenCollapsible(false);
    splitter_->installEventFilter(this);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        if (splitter_->orientation() == Qt::Horizontal)
            columnWidth_ = column_->width();
    });
    mainLayout->addWidget(splitter_);
    column_ = new QWidget(splitter_);
    auto *columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(4);
    info_ = new FileInfoPanel(column_);
    columnLayout->addWidget(info_);
    video_ = new VideoPanel(splitter_);
    splitter_->setStretchFactor(1, 1);
    pagesLayout->addWidget(mainArea_);

    emptyPanel_ = new EmptyListPanel(pages);
    pagesLayout->addWidget(emptyPanel_);

    sideArea_ = new QScrollArea(pages);
    sideArea_->setFrameShape(QFrame::NoFrame);
    sideArea_->setWidgetResizable(true);
    sidePage_ = new QWidget;
    sideArea_->setWidget(sidePage_);
    auto *sideLayout = new QVBoxLayout(sidePage_);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(sideArea_);
    showPage(emptyPanel_);

    status_ = new StatusPanel(statusBar());
    statusBar()->addWidget(status_, 1);
    note_ = new StatusNote(statusBar());
    statusBar()->addWidget(note_, 2);
}

void MainWindow::bindListEvents()
{
    FileList &list = app_->list();
    listPanel_ = new ListPanel(list, column_);
    column_->layout()->addWidget(listPanel_);
    static_cast<QVBoxLayout *>(column_->layout())->setStretchFactor(listPanel_, 1);
    FileListView &view = listPanel_->view();
    list.onRowsChange = [this] { listPanel_->view().showList(); };
    list.onCountsChange = [this](int selected, int count) { countsChanged(selected, count); };
    list.onActiveChange = [this](const ListItemRef &item) { activeChanged(item); };
    // After a click or a key in the list, the list announces its counts and active file.
    view.onUserSelection = [this] {
        app_->list().refreshCounts();
        app_->list().refreshActive();
        listPanel_->view().showListState();
    };
    for (const auto &[sort, order] : kSortActions)
        view.header()->addAction(binder_->of(sort));
    view.onSortRequested = [this](const SortIndex &requested) {
        for (const auto &[sort, order] : kSortActions)
            if (order() == requested)
                runAction(app_->actions().action(sort));
    };
    app_->listFiles().onEnabledChange = [this](bool enabled) { listPanel_->view().setEnabled(enabled); };
}

void MainWindow::createScenePanels()
{
    // They take the places of the information panel and of the list while the editor is open.
    scenePanel_ = new ScenePanel(column_);
    scenePanel_->hide();
    auto *columnLayout = static_cast<QVBoxLayout *>(column_->layout());
    columnLayout->insertWidget(columnLayout->indexOf(info_) + 1, scenePanel_);
    sceneListPanel_ = new SceneListPanel(column_);
    sceneListPanel_->hide();
    columnLayout->addWidget(sceneListPanel_, 1);
}

void MainWindow::createPlayer()
{
    WindowPlayer::Host place{
        .widget = *this,
        .videoPlace = *video_,
        .keys = listPanel_->view(),
        .actions = app_->actions(),
        .preferences = app_->preferences,
        .commandRunning = [this] { return app_->params().commandRunning(); },
        .refreshActions = [this] { refreshActions(); },
        .showStatus = [this](const PlayerStatus &status) { info_->showPlayerStatus(status); },
        .showVolume = [this](int volume) { info_->setVolume(volume); },
        .soundUnavailable =
            [this](const QString &reason) {
                // The status bar's note says it once; the gauge keeps saying it.
                info_->showSoundUnavailable(reason);
                note_->showFailure(reason);
            },
        .takeTypingKeys = [this](const void *taker, bool taken) { typingKeys_->setTaken(taker, taken); },
        .pictureClicked = [this] { sceneEditing_->chooseScenePicture(); },
    };
    player_ = std::make_unique<WindowPlayer>(std::move(place), parts_.soundDevice ? parts_.soundDevice() : nullptr);
    video_->setVideoWidget(&player_->frame());
    info_->onVolumeChosen = [this](int percent) { player_->setVolume(percent * 100); };
}

void MainWindow::createSceneEditing()
{
    SceneEditing::Window place{
        .widget = *this,
        .scenePanel = *scenePanel_,
        .sceneListPanel = *sceneListPanel_,
        .refreshActions = [this] { refreshActions(); },
        .editingChanged = [this] { sceneEditingChanged(); },
    };
    sceneEditing_ = std::make_unique<SceneEditing>(std::move(place), *app_, *player_, *typingKeys_);
}

void MainWindow::bindControllerEvents()
{
    app_->onQuit = [this] { close(); };
    // A finished office export opens in the desktop's application for it, or the note says why not.
    app_->onOpenDocument = [this](const QString &path) {
        openDocument(path, [note = QPointer<StatusNote>(note_)](const QString &reason) {
            if (note)
                note->showFailure(reason);
        });
    };
    // A program that started and then failed at once says why where the launch failures do.
    app_->onTellFailure = [this](const QString &reason) { user_->showError(reason); };
    app_->onOpenRiffReport = [this](const QString &path) {
        if (parts_.riffReport)
            parts_.riffReport(*this, path);
    };
    app_->onRefreshActiveView = [this] {
        info_->showFileInfo(app_->activeFile());
        sceneEditing_->showScenesOf(app_->activeFile());
        player_->showFile(app_->activeFile(), true);
        refreshActions();
    };
    app_->onReleaseFile = [this](const QString &path) { player_->releaseFile(path); };
}

void MainWindow::bindViewActions()
{
    ActionList &actions = app_->actions();
    ToggleAction &showList = actions.toggle<ActionId::ShowList>();
    const auto showFileToolBars = [this](bool show) {
        for (const ActionId bar : {ActionId::VideoToolBar, ActionId::ListToolBar}) {
            app_->actions().action(bar).setChecked(show);
            menus_->syncToolBar(bar);
        }
    };
    showList.onFalseExecute = [this, &showList, showFileToolBars] {
        showList.setChecked(true);
        showFileToolBars(true);
        setViewMode(kViewList);
    };
    showList.onTrueExecute = [this, &showList, showFileToolBars] {
        showList.setChecked(false);
        showFileToolBars(false);
        setViewMode(kViewCompact);
    };

    ToggleAction &videoOnly = actions.toggle<ActionId::VideoOnly>();
    videoOnly.onFalseExecute = [this] { setViewMode(kViewVideoOnly); };
    videoOnly.onTrueExecute = [this] { setViewMode(kViewList); };

    ToggleAction &listAtRight = actions.toggle<ActionId::ListAtRight>();
    listAtRight.onFalseExecute = [this, &listAtRight] {
        app_->preferences.listAtRight = false;
        listAtRight.setChecked(true);
        arrangePanels();
    };
    listAtRight.onTrueExecute = [this, &listAtRight] {
        app_->preferences.listAtRight = true;
        listAtRight.setChecked(false);
        arrangePanels();
    };

    actions.super<ActionId::CompactView>().onExecute = [this] {
        setViewMode(kViewList);
        resize(minimumSize());
        rememberGeometry();
    };

    bindSidePanel(actions.toggle<ActionId::Settings>(), optionsPanel_, parts_.optionsPanel);
    bindSidePanel(actions.toggle<ActionId::About>(), aboutPanel_, parts_.aboutPanel);
    bindShortcutTable();
}

void MainWindow::bindSidePanel(ToggleAction &action, QWidget *&panel, const WindowParts::PanelFactory &factory)
{
    if (!factory)
        return;
    panel = factory(*this, sidePage_);
    panel->hide();
    sidePage_->layout()->addWidget(panel);
    QWidget *const shown = panel;
    action.onFalseExecute = [this, &action, shown] {
        closeSidePanels();
        shown->show();
        action.setChecked(true);
        setViewMode(kViewSidePanel);
        setDockVisible(false);
        refreshActions();
        // The panel takes the keyboard, so that its own keys (Ctrl+Tab) work at once.
        shown->setFocus(Qt::OtherFocusReason);
    };
    action.onTrueExecute = [this, &action, shown] {
        shown->hide();
        action.setChecked(false);
        setDockVisible(true);
        setViewMode(previousMode_);
    };
}

void MainWindow::bindShortcutTable()
{
    if (!parts_.shortcutTable)
        return;
    shortcutTable_.reset(parts_.shortcutTable(*this));
    shortcutTable_->setWindowTitle(shortcutTableCaption());
    shortcutTable_->hide();
    ToggleAction &action = app_->actions().toggle<ActionId::ShowShortcuts>();
    // The action follows the window, also after the user closed it.
    action.onPrepare = [this, &action] { action.setChecked(shortcutTable_->isVisible()); };
    action.onFalseExecute = [this, &action] {
        action.setChecked(true);
        if (shortcutTable_->x() < 0)
            shortcutTable_->move(0, shortcutTable_->y());
        adjustForm(shortcutTable_.get());
        shortcutTable_->show();
        shortcutTable_->raise();
        shortcutTable_->activateWindow();
    };
    action.onTrueExecute = [this, &action] {
        shortcutTable_->hide();
        action.setChecked(false);
    };
    shortcutTable_->installEventFilter(
        new CloseToProcedure(shortcutTable_.get(), [this, &action] { runAction(action); }));
}

QAction *MainWindow::actionOf(ActionId id) const
{
    return binder_->of(id);
}

QToolBar *MainWindow::toolBar(ActionId showAction) const
{
    return menus_->toolBar(showAction);
}

void MainWindow::setDockVisible(bool visible)
{
    menus_->setShown(visible);
}

void MainWindow::syncActions()
{
    const SortIndex &order = app_->list().sortIndex();
    for (const auto &[sort, sortOrder] : kSortActions)
        app_->actions().action(sort).setChecked(sortOrder() == order);
    listPanel_->view().showSortIndex(order);
    binder_->sync();
}

void MainWindow::runAction(Action &action)
{
    action.execute();
    refreshActions();
}

void MainWindow::refreshActions()
{
    const bool sidePanelOpen = openSidePanel() != nullptr;
    const bool emptyListShown = emptyListPanelVisible();
    FileList &list = app_->list();
    ActionList &actions = app_->actions();
    for (const auto &owned : actions.actions()) {
        Action &action = *owned;
        if (MenusAndToolBars::isToolBarAction(action.id()))
            continue;
        bool visible = true;
        if (action.category() == u"open")
            visible = !sidePanelOpen;
        else if (action.category() != u"permanent")
            visible = !emptyListShown && !sidePanelOpen;
        bool enabled = visible;
        if (const std::optional<CommandId> command = ActionList::commandOf(action.id())) {
            const ActionState state = commandActionState(app_->table().command(*command), app_->engine(), list, visible);
            visible = state.visible;
            enabled = state.enabled;
        }
        action.visible = visible;
        action.enabled = enabled;
    }
    Action &editScenes = actions.action(ActionId::EditScenes);
    editScenes.enabled = editScenes.enabled && itemHasVideo(app_->activeFile());
    Action &riffHeader = actions.action(ActionId::RiffHeader);
    riffHeader.enabled = riffHeader.enabled && parts_.riffReport && list.focusedRow() >= 0;
    incomingFiles_->refreshActions();
    sceneEditing_->refreshActions();
    player_->refreshActions();
    syncActions();
    menus_->hideEmptyMenus();
    // Buttons shown or hidden change the room the toolbars need.
    if (viewMode_ == kViewList || viewMode_ == kViewVideoOnly)
        applySizeLimits();
    if (listPanel_->isVisible())
        listPanel_->view().setFocus();
    else if (sceneListPanel_->isVisible())
        sceneListPanel_->list().setFocus();
}

void MainWindow::loadAndApplyPreferences()
{
    const LoadedPreferences loaded = loadPreferences(places_);
    Preferences &preferences = app_->preferences;
    preferences = loaded.settings;
    app_->storageMode = loaded.mode;
    app_->applyPreferences();
    savedGeometry_ = QRect(preferences.left, preferences.top, preferences.width, preferences.height);
    maximiseWhenListed_ = preferences.windowState == 2;
    ActionList &actions = app_->actions();
    if (preferences.muteOn)
        actions.action(ActionId::Mute).execute();
    actions.action(ActionId::ListAtRight).setChecked(!preferences.listAtRight);
    info_->setVolume(preferences.volume / 100);
    player_->applyPreferences();
    setOpenWithCaptions(actions, preferences);
}

void MainWindow::start(const QStringList &arguments)
{
    loadAndApplyPreferences();
    info_->clearFileInfo();
    ActionList &actions = app_->actions();
    for (const ActionId closed : {ActionId::About, ActionId::Settings})
        actions.action(closed).setChecked(false);
    actions.action(ActionId::ShowList).setChecked(true);
    viewMode_ = -1;
    setViewMode(kViewCompact);
    countsChanged(0, 0);
    // The saved place may lie off the screens the desktop has now.
    setGeometry(placeOnScreen(*this, savedGeometry_));
    applySizeLimits();
    adjustForm(this);
    show();
    incomingFiles_->readClipboard();
    // Once the window is on screen: the command line, or the list of the last session.
    QTimer::singleShot(0, this, [this, arguments] {
        app_->runCommandLine(arguments);
        refreshActions();
    });
}

void MainWindow::countsChanged(int selected, int count)
{
    listPanel_->showCounts(selected, count, app_->list().sortIndex());
    showToolBarsOfFiles(count > 0);
    if (count > 0 && emptyListPanelVisible()) {
        // Files came into an empty list: show them, unless the user hid the list.
        if (viewMode_ == kViewCompact && app_->actions().action(ActionId::ShowList).checked()) {
            setViewMode(kViewList);
            // Maximised from the list's view, so that restoring it comes back to the list.
            if (std::exchange(maximiseWhenListed_, false))
                setViewMode(kViewMaximised);
        } else
            arrangePanels();
    } else if (count == 0 && !emptyListPanelVisible() && viewMode_ != kViewSidePanel) {
        setViewMode(kViewCompact);
    }
    refreshActions();
}

void MainWindow::showToolBarsOfFiles(bool hasFiles)
{
    for (const ActionId bar : {ActionId::VideoToolBar, ActionId::ListToolBar}) {
        app_->actions().action(bar).visible = hasFiles;
        menus_->syncToolBar(bar);
    }
}

void MainWindow::sceneEditingChanged()
{
    const bool editing = sceneEditing_->editing();
    // The toolbar "Scenes" shows only while the editor is open, in the place of "List".
    Action &scenesBar = app_->actions().action(ActionId::ScenesToolBar);
    Action &listBar = app_->actions().action(ActionId::ListToolBar);
    scenesBar.visible = editing;
    scenesBar.setChecked(editing);
    menus_->syncToolBar(ActionId::ScenesToolBar);
    listBar.setChecked(!editing);
    menus_->syncToolBar(ActionId::ListToolBar);
    arrangePanels();
    applySizeLimits();
    refreshActions();
}

void MainWindow::showFilesAgain()
{
    listPanel_->view().showList();
    info_->showFileInfo(app_->activeFile());
}

void MainWindow::activeChanged(const ListItemRef &item)
{
    if (item)
        info_->showFileInfo(item);
    else
        info_->clearFileInfo();
    sceneEditing_->showScenesOf(item);
    player_->showFile(item);
    refreshActions();
}

bool MainWindow::editingScenes() const
{
    return sceneEditing_ && sceneEditing_->editing();
}

bool MainWindow::emptyListPanelVisible() const
{
    return !emptyPanel_->isHidden();
}

void MainWindow::showPage(QWidget *page)
{
    if (page == sidePage_)
        page = sideArea_;
    if (page == mainPage_)
        page = mainArea_;
    for (QWidget *each : {static_cast<QWidget *>(mainArea_), static_cast<QWidget *>(emptyPanel_),
                          static_cast<QWidget *>(sideArea_)})
        if (each != page)
            each->hide();
    page->show();
}

QWidget *MainWindow::openSidePanel() const
{
    for (QWidget *panel : {optionsPanel_, aboutPanel_})
        if (panel && !panel->isHidden())
            return panel;
    return nullptr;
}

void MainWindow::closeSidePanels()
{
    bool closed = false;
    for (const auto &[id, panel] : {std::pair{ActionId::Settings, optionsPanel_}, std::pair{ActionId::About, aboutPanel_}}) {
        if (panel && !panel->isHidden()) {
            panel->hide();
            app_->actions().action(id).setChecked(false);
            closed = true;
        }
    }
    if (closed)
        setDockVisible(true);
}

QMenu *MainWindow::createPopupMenu()
{
    return menus_->popupMenu(this);
}

void MainWindow::rememberGeometry()
{
    if (!isVisible() || viewMode_ < 0)
        return;
    const bool normal = inNormalState(*this);
    if (viewMode_ == kViewList || (viewMode_ == kViewVideoOnly && normal))
        savedGeometry_.setSize(size());
    // The client area's place: Qt places it exactly, where a frame's place depends on
    // whether the window manager has told Qt the frame's size yet.
    if (viewMode_ != kViewMaximised && normal)
        savedGeometry_.moveTopLeft(geometry().topLeft());
}

void MainWindow::setViewMode(int mode)
{
    rememberGeometry();
    const int current = viewMode_;
    switch (mode) {
    case kViewSidePanel:
        if (current != kViewSidePanel && current >= 0)
            previousMode_ = current;
        break;
    case kViewMaximised:
        if (current != kViewSidePanel && current != kViewMaximised && current >= 0)
            previousMode_ = current;
        closeSidePanels();
        break;
    default:
        closeSidePanels();
        break;
    }
    viewMode_ = mode;
    // Every mode but the maximised one is laid out in a normal window.
    if (mode != kViewMaximised && isMaximized())
        showNormal();
    arrangePanels();
    // Back from maximised, the window manager puts the window where it was; otherwise the
    // list and the video take the saved place, which may be another scale's or screen's.
    const bool toSavedPlace = (mode == kViewList || mode == kViewVideoOnly) && current != kViewMaximised;
    applySizeLimits(toSavedPlace ? std::optional<QRect>(savedGeometry_) : std::nullopt);
    if (mode == kViewMaximised && !isMaximized())
        showMaximized();
    if (mode != kViewSidePanel && mode != kViewMaximised)
        app_->actions().action(ActionId::VideoOnly).setChecked(mode == kViewVideoOnly);
    refreshActions();
}

void MainWindow::arrangePanels()
{
    const int mode = viewMode_;
    if (mode == kViewSidePanel) {
        showPage(sidePage_);
        return;
    }
    if (mode == kViewCompact && app_->list().count() == 0) {
        const bool wasShown = emptyListPanelVisible();
        showPage(emptyPanel_);
        // The help takes the keyboard once the window is idle; it shows no caret.
        if (!wasShown)
            QTimer::singleShot(0, this, [this] {
                if (emptyListPanelVisible())
                    emptyPanel_->text().setFocus();
            });
        return;
    }
    showPage(mainPage_);
    const bool scenesEditing = editingScenes();
    column_->setVisible(mode != kViewVideoOnly);
    listPanel_->setVisible(mode != kViewCompact && mode != kViewVideoOnly && !scenesEditing);
    info_->setVisible(!scenesEditing);
    scenePanel_->setVisible(scenesEditing);
    sceneListPanel_->setVisible(scenesEditing);
    const bool compact = mode == kViewCompact;
    splitter_->setOrientation(compact ? Qt::Vertical : Qt::Horizontal);
    // The list at the left of the video, or at its right; above it when compact.
    splitter_->insertWidget(compact || app_->preferences.listAtRight ? 0 : 1, column_);
    splitter_->setStretchFactor(splitter_->indexOf(column_), 0);
    splitter_->setStretchFactor(splitter_->indexOf(video_), 1);
    columnSizePending_ = true;
    sizeColumn();
}

// The column of the list keeps its width (its height when compact) and the video takes
// the rest; done again once the splitter has its size when it has none yet.
void MainWindow::sizeColumn()
{
    const bool compact = splitter_->orientation() == Qt::Vertical;
    const bool scenesEditing = editingScenes();
    const int total = compact ? splitter_->height() : splitter_->width();
    const int along = compact ? (scenesEditing ? column_->minimumSizeHint().height() : info_->sizeHint().height())
                              : (columnWidth_ > 0 ? columnWidth_ : columnWidth());
    if (!splitter_->isVisible() || total <= along)
        return;
    const int rest = total - along - splitter_->handleWidth();
    const bool columnFirst = splitter_->indexOf(column_) == 0;
    splitter_->setSizes(columnFirst ? QList<int>{along, rest} : QList<int>{rest, along});
    columnSizePending_ = false;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == splitter_ && event->type() == QEvent::Resize && columnSizePending_)
        sizeColumn();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applySizeLimits(std::optional<QRect> place)
{
    // The layouts take the panels just shown, hidden or turned before they are measured.
    for (QWidget *changed : {static_cast<QWidget *>(splitter_), mainPage_, static_cast<QWidget *>(mainArea_), centralWidget()})
        changed->updateGeometry();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const bool wasFixed = minimumSize() == maximumSize();
    QSize needed = minimumSizeHint();
    // The main page sits in a scroll area, which asks for little: the page's own needs count.
    if (!mainArea_->isHidden()) {
        const QSize area = mainArea_->minimumSizeHint();
        const QSize page = mainPage_->minimumSizeHint();
        needed = QSize(std::max(needed.width(), needed.width() - area.width() + page.width()),
                       std::max(needed.height(), needed.height() - area.height() + page.height()));
    }
    // No size larger than the screen, frame included: a small screen or a large scale gets
    // a smaller window, whose pages scroll.
    const QSize room = roomOnScreen(*this);
    // Where the list or the video has room, so have the toolbars.
    if (viewMode_ == kViewList || viewMode_ == kViewVideoOnly)
        needed.setWidth(std::max(needed.width(), menus_->rowWidth()));
    QSize resizableMinimum;
    switch (viewMode_) {
    case kViewCompact:
        needed.setWidth(std::max(needed.width(), columnWidth() + kCompactSize.width() - kColumnWidth));
        setFixedSize(kCompactSize.expandedTo(needed).boundedTo(room));
        break;
    case kViewSidePanel:
        // Room for the larger of the side panels, so that going from one to the other
        // keeps the window as it is.
        // The panels sit in a scroll area, which asks for little: their own needs count.
        if (openSidePanel()) {
            QSize panels(0, 0);
            for (const QWidget *panel : {optionsPanel_, aboutPanel_})
                if (panel)
                    panels = panels.expandedTo(panel->minimumSizeHint());
            needed = QSize(std::max(needed.width(), panels.width()),
                           needed.height() - sideArea_->minimumSizeHint().height() + panels.height());
        }
        setFixedSize(kSidePanelSize.expandedTo(needed).boundedTo(room));
        break;
    default:
        resizableMinimum = (viewMode_ == kViewMaximised ? needed : kListModeMinimum.expandedTo(needed)).boundedTo(room);
        // Qt grows a window to a larger minimum by a request of its own. With the place
        // below as a second request, the window manager's answer to the first may come after
        // the second was made and set the window back to the first's size (seen with openbox
        // on a busy machine). Lifted first, the limits let the window take its place in one
        // request.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(resizableMinimum.boundedTo(size()));
        break;
    }
    statusBar()->setSizeGripEnabled(minimumSize() != maximumSize());
    // Grown to its limits, the window may now pass the screen's edge.
    if (isVisible() && inNormalState(*this)) {
        const QRect fitted = placeOnScreen(*this, place.value_or(geometry()), resizableMinimum);
        if (fitted != geometry())
            setGeometry(fitted);
        // A window manager may frame a window of fixed size without the handle it gives a
        // resizable one (openbox's is 5 pixels high), and add it only once the window has
        // become resizable, after the frame above was measured: measured again then.
        if (wasFixed && minimumSize() != maximumSize())
            QTimer::singleShot(kReframingMs, this, [this] { applySizeLimits(); });
    }
    // Placed, the window holds its minimum already: Qt only tells the window manager.
    if (resizableMinimum.isValid())
        setMinimumSize(resizableMinimum);
}

int MainWindow::columnWidth() const
{
    // Room for a caption and a long value of the information panel in the desktop's font.
    const int text = info_->fontMetrics().horizontalAdvance(QStringLiteral("Timecode  48000Hz 12(16) bits  stereo"));
    return std::max(kColumnWidth, text + kColumnMargins);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        incomingFiles_->readClipboard();
        refreshActions();
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const bool wasMaximised = change->oldState() & Qt::WindowMaximized;
        if (isMaximized() && !wasMaximised && viewMode_ != kViewMaximised) {
            setViewMode(kViewMaximised);
        } else if (!isMaximized() && wasMaximised && viewMode_ == kViewMaximised) {
            setViewMode(previousMode_);
        }
    }
}

void MainWindow::collectPreferences()
{
    rememberGeometry();
    Preferences &preferences = app_->preferences;
    preferences.left = savedGeometry_.left();
    preferences.top = savedGeometry_.top();
    preferences.width = savedGeometry_.width();
    preferences.height = savedGeometry_.height();
    preferences.windowState = isMaximized() || maximiseWhenListed_ ? 2 : isMinimized() ? 1 : 0;
    preferences.sortIndex = app_->list().sortIndex().name;
    player_->collectPreferences();
}

StorageModeEffects MainWindow::setStorageMode(StorageMode mode)
{
    const StorageModeEffects effects = ::setStorageMode(app_->storageMode, mode, app_->preferences, places_);
    app_->applyPreferences();
    return effects;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Scenes that were changed are saved, or dropped, before anything else closes.
    if (!sceneEditing_->settleBeforeClose()) {
        event->ignore();
        return;
    }
    if (app_->storageMode == StorageMode::kNone && parts_.askStorageMode && !parts_.askStorageMode(*this)) {
        event->ignore();
        return;
    }
    collectPreferences();
    savePreferences(app_->preferences, app_->storageMode, places_);
    player_->shutdown();
    user_->setQuitting(true);
    app_->shutdown(false);
    if (shortcutTable_)
        shortcutTable_->hide();
    event->accept();
}
