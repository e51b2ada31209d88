// The main window's own actions, the preparations that ask the user, and the refresh
// of every action's state.
#include "ui/window/mainwindow.h"

#include "base/paths.h"
#include "commands/table/actionstate.h"
#include "shell/shellopen.h"
#include "ui/windowadjustment.h"
#include "ui/filelist/droppedfiles.h"
#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/filelistview.h"
#include "ui/player/windowplayer.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/window/actionbinder.h"
#include "ui/window/windowtexts.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <optional>

namespace {

// Runs a procedure instead of letting a window close.
class CloseToProcedure final : public QObject {
public:
    // The filter is made a child of the watched window, so it is deleted with that window.
    CloseToProcedure(QObject *parent, std::function<void()> procedure)
        : QObject(parent), procedure_(std::move(procedure))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every other event passes on unchanged.
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        // Ignoring the close keeps the window open, and returning true stops the event there. The
        // procedure then decides what happens. For the shortcut table it runs the toggle action,
        // whose own branch hides the table and unchecks the action, so the two stay in step.
        event->ignore();
        procedure_();
        return true;
    }

private:
    std::function<void()> procedure_;
};

const QString kPlaylistFilter = QStringLiteral("PlayList (*.txt)");
const QString kPlaylistSuffix = QStringLiteral("txt");

// Falls back to the home folder when the stored folder is empty or no longer exists, so every
// dialog opens on a directory that is there.
QString folderOrHome(const QString &folder)
{
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

// A dialog's caption is its action's, without the ellipsis that promised it.
QString dialogCaption(const Action &action)
{
    // A caption "Open..." gives "Open"; a caption without the three dots is kept whole.
    QString caption = action.caption;
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption;
}

// refreshActions skips actions whose names start with this prefix, in any case, and leaves their
// state as it is.
bool startsWithToolBarAction(const QString &name)
{
    return name.startsWith(QStringLiteral("saBarre"), Qt::CaseInsensitive);
}

// Recursive: a submenu counts only if it has a visible item of its own, and separators never
// count. A menu holding only separators or empty submenus is therefore hidden.
bool menuHasVisibleItem(const QMenu &menu)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (!action->menu() || menuHasVisibleItem(*action->menu()))
            return true;
    }
    return false;
}

}  // namespace

// Binds the application's callbacks and the window's toggle actions. Only toolbars already in
// toolBars_ get their show action bound here.
void MainWindow::bindWindowActions()
{
    ActionList &actions = app_->actions();
    app_->onQuit = [this] { close(); };
    // A finished office export opens in the desktop's application for it.
    app_->onOpenDocument = [](const QString &path) { openDocument(path); };
    // The report part is optional; without parts_.riffReport the request is dropped.
    app_->onOpenRiffReport = [this](const QString &path) {
        if (parts_.riffReport)
            parts_.riffReport(*this, path);
    };
    // The information panel, the scenes and the player are reloaded from the active file before
    // the actions are refreshed, so the action states see the new file.
    app_->onRefreshActiveView = [this] {
        info_->showFileInfo(app_->activeFile());
        loadScenesOf(app_->activeFile());
        player_->showFile(app_->activeFile(), true);
        refreshActions();
    };
    app_->onReleaseFile = [this](const QString &path) { player_->releaseFile(path); };

    // Each toggle handler sets its own check. Showing the list also shows the video and list
    // toolbars and switches to list mode; hiding it hides both bars and goes compact.
    ToggleAction *showList = actions.findToggle(QStringLiteral("taBasculerListe"));
    // For each of the two bars, the check of its action is set first and then syncToolBar makes
    // the bar follow it.
    const auto showFileToolBars = [this](bool show) {
        for (const char *name : {"saBarreVideo", "saBarreListe"}) {
            app_->actions().find(QString::fromLatin1(name))->setChecked(show);
            syncToolBar(QString::fromLatin1(name));
        }
    };
    showList->onFalseExecute = [this, showList, showFileToolBars] {
        showList->setChecked(true);
        showFileToolBars(true);
        setViewMode(kViewList);
    };
    showList->onTrueExecute = [this, showList, showFileToolBars] {
        showList->setChecked(false);
        showFileToolBars(false);
        setViewMode(kViewCompact);
    };

    // Leaving video-only always returns to list mode, not to the mode before it; setViewMode keeps
    // this action's check in step.
    ToggleAction *videoOnly = actions.findToggle(QStringLiteral("taVideoSeule"));
    videoOnly->onFalseExecute = [this] { setViewMode(kViewVideoOnly); };
    videoOnly->onTrueExecute = [this] { setViewMode(kViewList); };

    // The action is checked while preferences.listAtRight is false, that is, while the list is at
    // the left. arrangePanels then reinserts the column on the matching side of the splitter.
    ToggleAction *listAtRight = actions.findToggle(QStringLiteral("taListeGauche"));
    listAtRight->onFalseExecute = [this, listAtRight] {
        app_->preferences.listAtRight = false;
        listAtRight->setChecked(true);
        arrangePanels();
    };
    listAtRight->onTrueExecute = [this, listAtRight] {
        app_->preferences.listAtRight = true;
        listAtRight->setChecked(false);
        arrangePanels();
    };

    // Goes to list mode and shrinks the window to the minimum that applySizeLimits has just set.
    // It then stores that size, so later returns to list mode reuse it.
    actions.findSuper(QStringLiteral("saVueReduite"))->onExecute = [this] {
        setViewMode(kViewList);
        resize(minimumSize());
        rememberGeometry();
    };

    // Each toolbar's show action flips its own check and syncs its bar. The name is captured by
    // value so the lambda keeps it after the loop.
    for (const auto &[showAction, bar] : toolBars_) {
        SimpleAction *action = actions.findSuper(showAction);
        action->onExecute = [this, action, name = showAction] {
            action->setChecked(!action->checked());
            syncToolBar(name);
        };
    }

    // Pasting may start a scan of the files; the running flag is then raised before the action
    // returns.
    actions.findSuper(QStringLiteral("saCollerFichiers"))->onExecute = [this] {
        FileList &list = app_->list();
        list.pasteFiles(offeredFiles(QGuiApplication::clipboard()->mimeData()));
        // A script waits on the flag from the moment the action returns.
        if (list.scanning())
            app_->params().setCommandRunning(true);
    };
    // Any change to the clipboard re-evaluates what paste can offer, then every action's state.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        refreshPaste();
        refreshActions();
    });

    // Without a factory, bindSidePanel leaves the panel pointer null and the action unbound.
    bindSidePanel(QStringLiteral("taOptions"), optionsPanel_, parts_.optionsPanel);
    bindSidePanel(QStringLiteral("taApropos"), aboutPanel_, parts_.aboutPanel);
    bindShortcutTable();
}

// Without a factory the table is never made and its action keeps no handlers.
void MainWindow::bindShortcutTable()
{
    if (!parts_.shortcutTable)
        return;
    shortcutTable_.reset(parts_.shortcutTable(*this));
    shortcutTable_->setWindowTitle(shortcutTableCaption());
    shortcutTable_->hide();
    ToggleAction *action = app_->actions().findToggle(QStringLiteral("taRaccourcis"));
    // The action follows the window, also after the user closed it.
    action->onPrepare = [this, action] { action->setChecked(shortcutTable_->isVisible()); };
    action->onFalseExecute = [this, action] {
        action->setChecked(true);
        // A table whose left edge is off the screen to the left is moved to x 0 with its y kept:
        // at (-40, 100) it goes to (0, 100). adjustForm then runs on it.
        if (shortcutTable_->x() < 0)
            shortcutTable_->move(0, shortcutTable_->y());
        adjustForm(shortcutTable_.get());
        shortcutTable_->show();
        shortcutTable_->raise();
        shortcutTable_->activateWindow();
    };
    action->onTrueExecute = [this, action] {
        shortcutTable_->hide();
        action->setChecked(false);
    };
    // Closing the table runs the action the way a user would, so the check and the hidden table
    // follow one path.
    shortcutTable_->installEventFilter(
        new CloseToProcedure(shortcutTable_.get(), [this, action] { runAction(*action); }));
}

void MainWindow::bindPreparations()
{
    // The preparation asks; only an answer fills the parameters and lets the action run.
    const auto prepare = [this](const QString &name, std::function<std::optional<QStringList>()> ask) {
        // prepared is reset before asking, so a cancelled dialog leaves it false even after an
        // earlier answer.
        app_->actions().find(name)->onPrepare = [this, ask = std::move(ask)] {
            ActionParams &params = app_->params();
            params.prepared = false;
            if (const std::optional<QStringList> values = ask()) {
                params.paramList = *values;
                params.prepared = true;
            }
        };
    };
    // caption finds the action by name. folder takes a pointer to a member, which picks the stored
    // folder to start in.
    const auto caption = [this](const char *name) { return dialogCaption(*app_->actions().find(QString::fromLatin1(name))); };
    const auto folder = [this](QString Preferences::*field) { return folderOrHome(app_->preferences.*field); };

    // An empty selection means the user cancelled, and the action does not run.
    prepare(QStringLiteral("saOuvrirFichiers"), [=, this]() -> std::optional<QStringList> {
        const QStringList files = QFileDialog::getOpenFileNames(this, caption("saOuvrirFichiers"),
                                                                folder(&Preferences::folderToOpenFiles),
                                                                QStringLiteral("Files avi (*.avi)"));
        return files.isEmpty() ? std::nullopt : std::optional(files);
    });
    // Only this preparation writes the chosen folder back, with a trailing delimiter; the file
    // openers leave folderToOpenFiles as it is.
    prepare(QStringLiteral("saOuvrirunDossier"), [=, this]() -> std::optional<QStringList> {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Select the folder containing the images to open"),
            folder(&Preferences::folderToOpenFiles));
        if (chosen.isEmpty())
            return std::nullopt;
        app_->preferences.folderToOpenFiles = includeTrailingPathDelimiter(chosen);
        return QStringList{chosen};
    });
    prepare(QStringLiteral("saOuvrirPlayList"), [=, this]() -> std::optional<QStringList> {
        const QString file = QFileDialog::getOpenFileName(this, caption("saOuvrirPlayList"),
                                                          folder(&Preferences::folderForPlaylists), kPlaylistFilter);
        return file.isEmpty() ? std::nullopt : std::optional(QStringList{file});
    });
    prepare(QStringLiteral("saSauverListe"), [=, this]() -> std::optional<QStringList> {
        // A dialog object is used so the default suffix applies: a name typed without an extension
        // is saved with ".txt".
        QFileDialog dialog(this, caption("saSauverListe"), folder(&Preferences::folderForPlaylists), kPlaylistFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kPlaylistSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return QStringList{dialog.selectedFiles().first()};
    });
    // Scripts always start in the home folder; no stored folder is used.
    prepare(QStringLiteral("saOuvrirScript"), [=, this]() -> std::optional<QStringList> {
        const QString file = QFileDialog::getOpenFileName(this, caption("saOuvrirScript"), QDir::homePath(),
                                                          QStringLiteral("Scripts (*.txt)"));
        return file.isEmpty() ? std::nullopt : std::optional(QStringList{file});
    });
    // These preparations run after the window's own, so one bound to the same action name replaces
    // it.
    if (parts_.bindPreparations)
        parts_.bindPreparations(*this);
}

// Recomputes each action's visible and enabled flags from its category and the open panels, then
// from the command table. Extra conditions follow, then the QActions are synced, empty menus
// hidden, the size limits re-applied and the focus placed.
void MainWindow::refreshActions()
{
    const bool sidePanelOpen = openSidePanel() != nullptr;
    const bool emptyListShown = emptyListPanelVisible();
    FileList &list = app_->list();
    for (const auto &owned : app_->actions().actions()) {
        Action &action = *owned;
        if (startsWithToolBarAction(action.name()))
            continue;
        bool visible = true;
        // "open" actions hide only while a side panel is open, and "permanent" ones never hide.
        // All others also hide while the empty-list help shows.
        if (action.category() == u"open")
            visible = !sidePanelOpen;
        else if (action.category() != u"permanent")
            visible = !emptyListShown && !sidePanelOpen;
        bool enabled = visible;
        // An action backed by a command takes both flags from commandActionState, which is given
        // the visibility just computed.
        if (Command *cmd = app_->table().commandOfAction(action.name())) {
            const ActionState state = commandActionState(*cmd, app_->engine(), list, visible);
            visible = state.visible;
            enabled = state.enabled;
        }
        action.visible = visible;
        action.enabled = enabled;
    }
    ActionList &actions = app_->actions();
    // These conditions can only narrow: each one is joined with AND, so a disabled action stays
    // disabled. Editing scenes needs video in the active file; the RIFF header needs the report
    // part and a focused row, with -1 meaning none; paste needs files on the clipboard.
    Action *editScenes = actions.find(QStringLiteral("taEditerScenes"));
    editScenes->enabled = editScenes->enabled && itemHasVideo(app_->activeFile());
    Action *riffHeader = actions.find(QStringLiteral("saRiffHeader"));
    riffHeader->enabled = riffHeader->enabled && parts_.riffReport && list.focusedRow() >= 0;
    Action *paste = actions.find(QStringLiteral("saCollerFichiers"));
    paste->enabled = paste->enabled && clipboardHasFiles_;
    refreshSceneActions();
    // syncActions comes after every flag is final, so the QActions and menus see the final states.
    syncActions();
    // A top-level menu is hidden when it has no visible item.
    for (QMenu *menu : menus_)
        menu->menuAction()->setVisible(menuHasVisibleItem(*menu));
    // Buttons shown or hidden change the room the toolbars need.
    if (viewMode_ == kViewList || viewMode_ == kViewVideoOnly)
        applySizeLimits();
    // After each refresh the keyboard goes to the file list if it shows, otherwise to the scene
    // list if that shows.
    if (listPanel_->isVisible())
        listPanel_->view().setFocus();
    else if (sceneListPanel_->isVisible())
        sceneListPanel_->list().setFocus();
}
