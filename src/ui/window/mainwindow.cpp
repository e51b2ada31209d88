#include "ui/window/mainwindow.h"

#include "prefs/savepreferences.h"
#include "ui/adjustform.h"
#include "ui/filelist/droppedfiles.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/icons.h"
#include "ui/player/windowplayer.h"
#include "ui/panels/optionsframe.h"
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
const std::array<std::pair<const char *, const TSortIndex &(*)()>, 6> kSortActions = {{
    {"saOrdreAlpha", SortAlpha},
    {"saTriTaille", SortTaille},
    {"saTrierModify", SortModify},
    {"saTriDatecode", SortDatecode},
    {"saTriTimecode", SortTimecode},
    {"saTriDuree", SortDuree},
}};

constexpr std::array kToolBarActions = {"sabarreOuvrir", "saBarreVideo", "saBarreScenes", "saBarreListe",
                                        "saBarreInterface"};

}  // namespace

TUIForm::TUIForm(TWindowParts parts, const TPreferencesPlaces &places, QWidget *parent)
    : QMainWindow(parent), parts_(std::move(parts)), places_(places)
{
    InitUiResources();
    setWindowTitle(WindowCaption());
    // The program's one main window gives the application its icon, which its dialogs show.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("morvik"), QIcon(QStringLiteral(":/icons/morvik.svg"))));
    setAcceptDrops(true);
    CreatePanels();
    user_ = std::make_unique<TWindowUser>(*this, *status_, *info_);
    app_ = std::make_unique<TAppController>(*user_);
    binder_ = std::make_unique<TActionBinder>(app_->Actions(), *this);
    binder_->OnTriggered = [this](TCustomSuperAction &action) { RunAction(action); };
    typingKeys_ = std::make_unique<TTypingKeys>(app_->Actions(), *this);
    for (const char *bar : kToolBarActions)
        binder_->SetCheckable(QString::fromLatin1(bar));
    for (const auto &[sort, order] : kSortActions)
        binder_->SetCheckable(QString::fromLatin1(sort));
    info_->SetAbortAction(binder_->Of(QStringLiteral("saInterrompre")));
    CreateMenus();
    CreateToolBars();
    BindListEvents();
    CreateScenePanels();
    BindWindowActions();
    player_ = std::make_unique<TWindowPlayer>(*this, parts_.soundDevice ? parts_.soundDevice() : nullptr);
    BindSceneActions();
    BindPreparations();
    app_->Actions().Find(QStringLiteral("saQuitter"))->Hint = QuitHint();
    status_->ShowMessage(QStringLiteral("Ready"), TStatusRole::Ready);
}

TUIForm::~TUIForm()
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

void TUIForm::CreatePanels()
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
    info_ = new TFileInfoPanel(column_);
    columnLayout->addWidget(info_);
    video_ = new TVideoPanel(splitter_);
    splitter_->setStretchFactor(1, 1);
    pagesLayout->addWidget(mainPage_);

    emptyPanel_ = new TEmptyListPanel(pages);
    pagesLayout->addWidget(emptyPanel_);

    sidePage_ = new QWidget(pages);
    auto *sideLayout = new QVBoxLayout(sidePage_);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(sidePage_);
    ShowPage(emptyPanel_);

    status_ = new TStatusPanel(statusBar());
    statusBar()->addWidget(status_, 1);
}

void TUIForm::BindListEvents()
{
    TCustomFichierListBox &list = app_->List();
    listPanel_ = new TListPanel(list, column_);
    column_->layout()->addWidget(listPanel_);
    static_cast<QVBoxLayout *>(column_->layout())->setStretchFactor(listPanel_, 1);
    TFileListView &view = listPanel_->View();
    list.OnRowsChange = [this] { listPanel_->View().ShowList(); };
    list.OnCountsChange = [this](int selected, int count) { CountsChanged(selected, count); };
    list.OnActiveChange = [this](const TFichierRef &item) { ActiveChanged(item); };
    // After a click or a key in the list, the list announces its counts and active file.
    view.OnUserSelection = [this] {
        app_->List().RefreshCounts();
        app_->List().RefreshActive();
        listPanel_->View().ShowListState();
    };
    for (const auto &[name, order] : kSortActions)
        view.header()->addAction(binder_->Of(QString::fromLatin1(name)));
    view.OnSortRequested = [this](const TSortIndex &requested) {
        for (const auto &[name, order] : kSortActions)
            if (order() == requested)
                RunAction(*app_->Actions().Find(QString::fromLatin1(name)));
    };
    app_->ListFiles().OnEnabledChange = [this](bool enabled) { listPanel_->View().setEnabled(enabled); };
}

void TUIForm::CreateMenus()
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
            else if (QAction *action = binder_->Of(name))
                into->addAction(action);
        }
    }
}

void TUIForm::CreateToolBars()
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
                bar->addAction(binder_->Of(QString::fromLatin1(item)));
        addToolBar(Qt::TopToolBarArea, bar);
        toolBars_.emplace_back(showAction, bar);
        connect(bar, &QToolBar::visibilityChanged, this, [this, showAction](bool visible) {
            // A floating toolbar closed by the user unchecks its action.
            if (applyingToolBars_ || !dockVisible_)
                return;
            TCustomSuperAction *action = app_->Actions().Find(showAction);
            if (action->Checked() != visible) {
                action->SetChecked(visible);
                binder_->Sync();
            }
        });
    }
    for (const auto &[showAction, bar] : toolBars_)
        SyncToolBar(showAction);
}


QAction *TUIForm::ActionOf(const QString &name) const
{
    return binder_->Of(name);
}

QToolBar *TUIForm::ToolBar(const QString &name) const
{
    for (const auto &[showAction, bar] : toolBars_)
        if (bar->objectName() == name || showAction == name)
            return bar;
    return nullptr;
}

void TUIForm::SyncToolBar(const QString &actionName)
{
    const TCustomSuperAction *action = app_->Actions().Find(actionName);
    QToolBar *bar = ToolBar(actionName);
    if (!action || !bar)
        return;
    const bool visible = dockVisible_ && action->Visible && action->Checked();
    if (bar->isVisibleTo(this) == visible)
        return;
    applyingToolBars_ = true;
    bar->setVisible(visible);
    applyingToolBars_ = false;
    // The room the row of toolbars needs has changed.
    if (viewMode_ >= 0)
        ApplySizeLimits();
}

void TUIForm::SetDockVisible(bool visible)
{
    dockVisible_ = visible;
    for (const auto &[showAction, bar] : toolBars_)
        SyncToolBar(showAction);
}

void TUIForm::SyncActions()
{
    const TSortIndex &order = app_->List().SortIndex();
    for (const auto &[name, sort] : kSortActions)
        app_->Actions().Find(QString::fromLatin1(name))->SetChecked(sort() == order);
    listPanel_->View().ShowSortIndex(order);
    binder_->Sync();
}

void TUIForm::RunAction(TCustomSuperAction &action)
{
    action.Execute();
    RefreshActions();
}

void TUIForm::LoadAndApplyPreferences()
{
    const TLoadedPreferences loaded = LoadPreferences(places_);
    TPreferences &preferences = app_->Preferences;
    preferences = loaded.settings;
    app_->StorageMode = loaded.mode;
    app_->ApplyPreferences();
    savedGeometry_ = QRect(preferences.left, preferences.top, preferences.width, preferences.height);
    if (preferences.muteOn)
        app_->Actions().Find(QStringLiteral("taMute"))->Execute();
    app_->Actions().Find(QStringLiteral("taListeGauche"))->SetChecked(!preferences.listeGauche);
    info_->SetVolume(preferences.volume / 100);
    player_->ApplyPreferences();
    SetOpenWithCaptions(app_->Actions(), preferences);
}

void TUIForm::Start(const QStringList &arguments)
{
    LoadAndApplyPreferences();
    info_->ClearFileInfo();
    for (const char *closed : {"taApropos", "taOptions"})
        app_->Actions().Find(QString::fromLatin1(closed))->SetChecked(false);
    app_->Actions().Find(QStringLiteral("taBasculerListe"))->SetChecked(true);
    viewMode_ = -1;
    SetViewMode(kViewCompact);
    CountsChanged(0, 0);
    resize(savedGeometry_.size());
    move(savedGeometry_.topLeft());
    ApplySizeLimits();
    // The saved place may lie off the screens the desktop has now.
    AdjustForm(this);
    show();
    RefreshPaste();
    // Once the window is on screen: the command line, or the list of the last session.
    QTimer::singleShot(0, this, [this, arguments] {
        app_->RunCommandLine(arguments);
        RefreshActions();
    });
}

void TUIForm::CountsChanged(int selected, int count)
{
    listPanel_->ShowCounts(selected, count, app_->List().SortIndex());
    ShowToolBarsOfFiles(count > 0);
    if (count > 0 && EmptyListPanelVisible()) {
        // Files came into an empty list: show them, unless the user hid the list.
        if (viewMode_ == kViewCompact && app_->Actions().Find(QStringLiteral("taBasculerListe"))->Checked())
            SetViewMode(kViewList);
        else
            ArrangePanels();
    } else if (count == 0 && !EmptyListPanelVisible() && viewMode_ != kViewSidePanel) {
        SetViewMode(kViewCompact);
    }
    RefreshActions();
}

void TUIForm::ShowToolBarsOfFiles(bool hasFiles)
{
    for (const char *name : {"saBarreVideo", "saBarreListe"}) {
        app_->Actions().Find(QString::fromLatin1(name))->Visible = hasFiles;
        SyncToolBar(QString::fromLatin1(name));
    }
}

void TUIForm::ShowFilesAgain()
{
    listPanel_->View().ShowList();
    info_->ShowFileInfo(app_->ActiveFile());
}

void TUIForm::ActiveChanged(const TFichierRef &item)
{
    if (item)
        info_->ShowFileInfo(item);
    else
        info_->ClearFileInfo();
    LoadScenesOf(item);
    player_->ShowFile(item);
    RefreshActions();
}

bool TUIForm::EmptyListPanelVisible() const
{
    return !emptyPanel_->isHidden();
}

void TUIForm::ShowPage(QWidget *page)
{
    for (QWidget *each : {mainPage_, static_cast<QWidget *>(emptyPanel_), sidePage_})
        if (each != page)
            each->hide();
    page->show();
}

QWidget *TUIForm::OpenSidePanel() const
{
    for (QWidget *panel : {optionsPanel_, aboutPanel_})
        if (panel && !panel->isHidden())
            return panel;
    return nullptr;
}

void TUIForm::RefreshPaste()
{
    clipboardHasFiles_ = !OfferedFiles(QGuiApplication::clipboard()->mimeData()).isEmpty();
}

QMenu *TUIForm::createPopupMenu()
{
    auto *menu = new QMenu(this);
    for (const char *bar : kToolBarActions)
        if (QAction *action = binder_->Of(QString::fromLatin1(bar)); action && action->isVisible())
            menu->addAction(action);
    return menu;
}

void TUIForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Rows dragged out of our own list are not dropped back into it.
    if (event->source() == nullptr && !OfferedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TUIForm::dropEvent(QDropEvent *event)
{
    const QStringList files = OfferedFiles(event->mimeData());
    if (files.isEmpty() || event->source() != nullptr)
        return;
    event->acceptProposedAction();
    app_->List().DropFiles(files);
}

void TUIForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        RefreshPaste();
        RefreshActions();
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const bool wasMaximised = change->oldState() & Qt::WindowMaximized;
        if (isMaximized() && !wasMaximised && viewMode_ != kViewMaximised) {
            SetViewMode(kViewMaximised);
        } else if (!isMaximized() && wasMaximised && viewMode_ == kViewMaximised) {
            SetViewMode(previousMode_);
        }
    }
}

void TUIForm::CollectPreferences()
{
    RememberGeometry();
    TPreferences &preferences = app_->Preferences;
    preferences.left = savedGeometry_.left();
    preferences.top = savedGeometry_.top();
    preferences.width = savedGeometry_.width();
    preferences.height = savedGeometry_.height();
    preferences.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    preferences.sortIndex = app_->List().SortIndex().name;
    player_->CollectPreferences();
}

TStorageModeEffects TUIForm::SetStorageMode(TStorageMode mode)
{
    const TStorageModeEffects effects = ::SetStorageMode(app_->StorageMode, mode, app_->Preferences, places_);
    app_->ApplyPreferences();
    return effects;
}

void TUIForm::closeEvent(QCloseEvent *event)
{
    // Scenes that were changed are saved, or dropped, before anything else closes.
    if (!SettleSceneChanges(true)) {
        event->ignore();
        return;
    }
    if (titleEditor_->isVisible())
        titleEditor_->close();
    if (app_->StorageMode == TStorageMode::kNone && parts_.askStorageMode && !parts_.askStorageMode(*this)) {
        event->ignore();
        return;
    }
    CollectPreferences();
    SavePreferences(app_->Preferences, app_->StorageMode, places_);
    player_->Shutdown();
    app_->Shutdown(false);
    if (shortcutTable_)
        shortcutTable_->hide();
    event->accept();
}
