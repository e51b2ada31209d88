#include "ui/window/mainwindow.h"

#include "prefs/savepreferences.h"
#include "ui/windowadjustment.h"
#include "ui/filelist/droppedfiles.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/icons.h"
#include "ui/player/windowplayer.h"
#include "ui/panels/settingspanel.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/window/actionbinder.h"
#include "ui/window/emptylistpanel.h"
#include "ui/window/statuspanel.h"
#include "ui/window/videopanel.h"
#include "ui/window/windowtexts.h"
#include "ui/window/windowuser.h"

#include <QClipboard>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace {

// The toolbars, from left to right, with the action that shows or hides each.
struct ToolBarRow {
    const char *name;
    const char *caption;
    const char *showAction;
    std::array<const char *, 8> actions;
};

const std::array kToolBars = {
    ToolBarRow{"tbOuvrir", "Open files", "sabarreOuvrir",
               {"saOuvrirDossierPrefere", "saOuvrirFichiers", "saOuvrirScript", "saCollerFichiers"}},
    ToolBarRow{"tbVideo", "Change the Video", "saBarreVideo",
               {"taMute", "taAfficherIncrustation", "taFullscreen", "ccDecalageHoraire", "ccDossierParent",
                "taEditerIncrust", "taEditerScenes", "taDeinterlace"}},
    ToolBarRow{"tbScenes", "Scenes", "saBarreScenes",
               {"saSupprimerScene", "saInsererScene", "taEditerTitres", "saEnregistrerScn"}},
    ToolBarRow{"tbListe", "List", "saBarreListe", {"saViderListe", "saSauverListe", "saSelectionnerTout"}},
    ToolBarRow{"tbInterface", "Interface", "saBarreInterface",
               {"taOptions", "saQuitter", "taApropos", "taRaccourcis"}},
};

// The menus: action names, "-" for a separator, ">Title" opening a submenu and "<"
// closing it.
struct MenuRow {
    const char *title;
    std::vector<const char *> items;
};

const std::vector<MenuRow> kMenus = {
    {"Files",
     {"saOuvrirFichiers", "saCollerFichiers", "saOuvrirunDossier", "saOuvrirDossierPrefere", "saOuvrirTout", "-",
      "saOuvrirPlayList", "saOuvrirDefaultPlayList", "saSauverListe", "-", "taBasculerListe", ">Sort the list",
      "saOrdreAlpha", "saTriTaille", "saTrierModify", "saTriDatecode", "saTriTimecode", "saTriDuree", "<",
      "saViderListe", "saDureeTotale", "-", "saQuitter"}},
    {"Display",
     {"taBasculerListe", ">Tool bars", "sabarreOuvrir", "saBarreVideo", "saBarreScenes", "saBarreListe",
      "saBarreInterface", "<", "-", "taVideoSeule", "taListeGauche", "taFullscreen", "saVueReduite"}},
    {"Video",
     {"saPlayStop", "taMute", "taDeinterlace", "-", "ccPelnix", "ccOpenFichierF3", "ccOpenFichierF4",
      "ccDefaultPlayer", "-", "saRiffHeader", "ccFrequenceVideo", "ccModifierCodec", "ccDateFichier", "-",
      "ccDossierParent", "saOterFichier", "ccSupprimerFichier"}},
    {"Rename", {"ccAjouterDatecode", "ccAjouterTimecode", "ccRenommer", "ccPurgerNom"}},
    {"Convert",
     {"ccConvertirDV1", "ccConvertirDV2", "ccRecompresserDV2", "ccCorrigerType2", "-", "ccConvertirNTSC",
      "ccConvertirPal", "ccConvertir4x3", "ccConvertir16x9", "-", "ccDecalerHoraire", "ccIntroduireDatecode", "-",
      "ccExtraireAudio", "-", "ccExporterPartage"}},
    {"Inlay", {"taAfficherIncrustation", "taEditerIncrust", "ccIncruster", "-", "ccCreerSrt", "ccSupprimerSrt"}},
    {"Scenes",
     {"taEditerScenes", "-", "ccCreerScnByContenu", "ccCreerScnByDate", "ccCreerScnByIntervalle", "ccSupprimerScn",
      "-", "ccExporterScenesTexte", "ccExporterScenesWriter", "ccExporterScenesCalc", "ccExporterScenesExcel",
      "ccExporterScenesWord", "-", "ccCutScenes"}},
    {"?", {"taRaccourcis", "taOptions", "taApropos"}},
};

constexpr int kToolBarIconSize = 20;

// The sort actions and the order each applies.
const std::array<std::pair<const char *, const SortIndex &(*)()>, 6> kSortActions = {{
    {"saOrdreAlpha", sortAlpha},
    {"saTriTaille", sortSize},
    {"saTrierModify", sortModify},
    {"saTriDatecode", sortDatecode},
    {"saTriTimecode", sortTimecode},
    {"saTriDuree", sortDuration},
}};

constexpr std::array kToolBarActions = {"sabarreOuvrir", "saBarreVideo", "saBarreScenes", "saBarreListe",
                                        "saBarreInterface"};

}  // namespace

MainWindow::MainWindow(WindowParts parts, const PreferencesPlaces &places, QWidget *parent)
    : QMainWindow(parent), parts_(std::move(parts)), places_(places)
{
    initUiResources();
    setWindowTitle(windowCaption());
    // The program's one main window gives the application its icon, which its dialogs show.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("morvik"), QIcon(QStringLiteral(":/icons/morvik.svg"))));
    setAcceptDrops(true);
    createPanels();
    user_ = std::make_unique<WindowUser>(*this, *status_, *info_);
    app_ = std::make_unique<AppController>(*user_);
    binder_ = std::make_unique<ActionBinder>(app_->actions(), *this);
    binder_->onTriggered = [this](Action &action) { runAction(action); };
    typingKeys_ = std::make_unique<TypingKeys>(app_->actions(), *this);
    for (const char *bar : kToolBarActions)
        binder_->setCheckable(QString::fromLatin1(bar));
    for (const auto &[sort, order] : kSortActions)
        binder_->setCheckable(QString::fromLatin1(sort));
    info_->setAbortAction(binder_->of(QStringLiteral("saInterrompre")));
    createMenus();
    createToolBars();
    bindListEvents();
    createScenePanels();
    bindWindowActions();
    player_ = std::make_unique<WindowPlayer>(*this, parts_.soundDevice ? parts_.soundDevice() : nullptr);
    bindSceneActions();
    bindPreparations();
    app_->actions().find(QStringLiteral("saQuitter"))->hint = quitHint();
    status_->showMessage(QStringLiteral("Ready"), StatusRole::Ready);
}

MainWindow::~MainWindow()
{
    // The hosted parts may use the controller until they go; the controller's scans and
    // run report into the window's widgets, so it goes before them.
    shortcutTable_.reset();
    titleEditor_.reset();
    player_.reset();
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

    mainPage_ = new QWidget(pages);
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
    pagesLayout->addWidget(mainPage_);

    emptyPanel_ = new EmptyListPanel(pages);
    pagesLayout->addWidget(emptyPanel_);

    sidePage_ = new QWidget(pages);
    auto *sideLayout = new QVBoxLayout(sidePage_);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(sidePage_);
    showPage(emptyPanel_);

    status_ = new StatusPanel(statusBar());
    statusBar()->addWidget(status_, 1);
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
    for (const auto &[name, order] : kSortActions)
        view.header()->addAction(binder_->of(QString::fromLatin1(name)));
    view.onSortRequested = [this](const SortIndex &requested) {
        for (const auto &[name, order] : kSortActions)
            if (order() == requested)
                runAction(*app_->actions().find(QString::fromLatin1(name)));
    };
    app_->listFiles().onEnabledChange = [this](bool enabled) { listPanel_->view().setEnabled(enabled); };
}

void MainWindow::createMenus()
{
    for (const MenuRow &row : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(row.title));
        menus_.push_back(menu);
        QMenu *into = menu;
        for (const char *item : row.items) {
            const QString name = QString::fromLatin1(item);
            if (name == u"-")
                into->addSeparator();
            else if (name.startsWith(u'>'))
                into = into->addMenu(name.mid(1));
            else if (name == u"<")
                into = menu;
            else if (QAction *action = binder_->of(name))
                into->addAction(action);
        }
    }
}

void MainWindow::createToolBars()
{
    for (const ToolBarRow &row : kToolBars) {
        auto *bar = new QToolBar(QString::fromLatin1(row.caption), this);
        bar->setObjectName(QString::fromLatin1(row.name));
        bar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
        const QString showAction = QString::fromLatin1(row.showAction);
        if (showAction == u"saBarreInterface") {
            // The "Interface" toolbar keeps to the right edge of the row.
            auto *spacer = new QWidget(bar);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            bar->addWidget(spacer);
        }
        for (const char *item : row.actions)
            if (item)
                bar->addAction(binder_->of(QString::fromLatin1(item)));
        addToolBar(Qt::TopToolBarArea, bar);
        toolBars_.emplace_back(showAction, bar);
        connect(bar, &QToolBar::visibilityChanged, this, [this, showAction](bool visible) {
            // A floating toolbar closed by the user unchecks its action.
            if (applyingToolBars_ || !dockVisible_)
                return;
            Action *action = app_->actions().find(showAction);
            if (action->checked() != visible) {
                action->setChecked(visible);
                binder_->sync();
            }
        });
    }
    for (const auto &[showAction, bar] : toolBars_)
        syncToolBar(showAction);
}


QAction *MainWindow::actionOf(const QString &name) const
{
    return binder_->of(name);
}

QToolBar *MainWindow::toolBar(const QString &name) const
{
    for (const auto &[showAction, bar] : toolBars_)
        if (bar->objectName() == name || showAction == name)
            return bar;
    return nullptr;
}

void MainWindow::syncToolBar(const QString &actionName)
{
    const Action *action = app_->actions().find(actionName);
    QToolBar *bar = toolBar(actionName);
    if (!action || !bar)
        return;
    const bool visible = dockVisible_ && action->visible && action->checked();
    if (bar->isVisibleTo(this) == visible)
        return;
    applyingToolBars_ = true;
    bar->setVisible(visible);
    applyingToolBars_ = false;
    // The room the row of toolbars needs has changed.
    if (viewMode_ >= 0)
        applySizeLimits();
}

void MainWindow::setDockVisible(bool visible)
{
    dockVisible_ = visible;
    for (const auto &[showAction, bar] : toolBars_)
        syncToolBar(showAction);
}

void MainWindow::syncActions()
{
    const SortIndex &order = app_->list().sortIndex();
    for (const auto &[name, sort] : kSortActions)
        app_->actions().find(QString::fromLatin1(name))->setChecked(sort() == order);
    listPanel_->view().showSortIndex(order);
    binder_->sync();
}

void MainWindow::runAction(Action &action)
{
    action.execute();
    refreshActions();
}

void MainWindow::loadAndApplyPreferences()
{
    const LoadedPreferences loaded = loadPreferences(places_);
    Preferences &preferences = app_->preferences;
    preferences = loaded.settings;
    app_->storageMode = loaded.mode;
    app_->applyPreferences();
    savedGeometry_ = QRect(preferences.left, preferences.top, preferences.width, preferences.height);
    if (preferences.muteOn)
        app_->actions().find(QStringLiteral("taMute"))->execute();
    app_->actions().find(QStringLiteral("taListeGauche"))->setChecked(!preferences.listAtRight);
    info_->setVolume(preferences.volume / 100);
    player_->applyPreferences();
    setOpenWithCaptions(app_->actions(), preferences);
}

void MainWindow::start(const QStringList &arguments)
{
    loadAndApplyPreferences();
    info_->clearFileInfo();
    for (const char *closed : {"taApropos", "taOptions"})
        app_->actions().find(QString::fromLatin1(closed))->setChecked(false);
    app_->actions().find(QStringLiteral("taBasculerListe"))->setChecked(true);
    viewMode_ = -1;
    setViewMode(kViewCompact);
    countsChanged(0, 0);
    resize(savedGeometry_.size());
    move(savedGeometry_.topLeft());
    applySizeLimits();
    // The saved place may lie off the screens the desktop has now.
    adjustForm(this);
    show();
    refreshPaste();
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
        if (viewMode_ == kViewCompact && app_->actions().find(QStringLiteral("taBasculerListe"))->checked())
            setViewMode(kViewList);
        else
            arrangePanels();
    } else if (count == 0 && !emptyListPanelVisible() && viewMode_ != kViewSidePanel) {
        setViewMode(kViewCompact);
    }
    refreshActions();
}

void MainWindow::showToolBarsOfFiles(bool hasFiles)
{
    for (const char *name : {"saBarreVideo", "saBarreListe"}) {
        app_->actions().find(QString::fromLatin1(name))->visible = hasFiles;
        syncToolBar(QString::fromLatin1(name));
    }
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
    loadScenesOf(item);
    player_->showFile(item);
    refreshActions();
}

bool MainWindow::emptyListPanelVisible() const
{
    return !emptyPanel_->isHidden();
}

void MainWindow::showPage(QWidget *page)
{
    for (QWidget *each : {mainPage_, static_cast<QWidget *>(emptyPanel_), sidePage_})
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

void MainWindow::refreshPaste()
{
    clipboardHasFiles_ = !offeredFiles(QGuiApplication::clipboard()->mimeData()).isEmpty();
}

QMenu *MainWindow::createPopupMenu()
{
    auto *menu = new QMenu(this);
    for (const char *bar : kToolBarActions)
        if (QAction *action = binder_->of(QString::fromLatin1(bar)); action && action->isVisible())
            menu->addAction(action);
    return menu;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Rows dragged out of our own list are not dropped back into it.
    if (event->source() == nullptr && !offeredFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = offeredFiles(event->mimeData());
    if (files.isEmpty() || event->source() != nullptr)
        return;
    event->acceptProposedAction();
    app_->list().dropFiles(files);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refreshPaste();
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
    preferences.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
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
    if (!settleSceneChanges(true)) {
        event->ignore();
        return;
    }
    if (titleEditor_->isVisible())
        titleEditor_->close();
    if (app_->storageMode == StorageMode::kNone && parts_.askStorageMode && !parts_.askStorageMode(*this)) {
        event->ignore();
        return;
    }
    collectPreferences();
    savePreferences(app_->preferences, app_->storageMode, places_);
    player_->shutdown();
    app_->shutdown(false);
    if (shortcutTable_)
        shortcutTable_->hide();
    event->accept();
}
