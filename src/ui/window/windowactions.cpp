// The main window's own actions, the preparations that ask the user, and the refresh
// of every action's state.
#include "ui/window/mainwindow.h"

#include "base/paths.h"
#include "commands/table/actionstate.h"
#include "shell/shellopen.h"
#include "ui/adjustform.h"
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

const QString kPlaylistFilter = QStringLiteral("PlayList (*.txt)");
const QString kPlaylistSuffix = QStringLiteral("txt");

QString FolderOrHome(const QString &folder)
{
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

// A dialog's caption is its action's, without the ellipsis that promised it.
QString DialogCaption(const TCustomSuperAction &action)
{
    QString caption = action.Caption;
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption;
}

bool StartsWithToolBarAction(const QString &name)
{
    return name.startsWith(QStringLiteral("saBarre"), Qt::CaseInsensitive);
}

bool MenuHasVisibleItem(const QMenu &menu)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (!action->menu() || MenuHasVisibleItem(*action->menu()))
            return true;
    }
    return false;
}

}  // namespace

void TUIForm::BindWindowActions()
{
    TActionList &actions = app_->Actions();
    app_->OnQuit = [this] { close(); };
    // A finished office export opens in the desktop's application for it.
    app_->OnOpenDocument = [](const QString &path) { OpenDocument(path); };
    app_->OnOpenRiffReport = [this](const QString &path) {
        if (parts_.riffReport)
            parts_.riffReport(*this, path);
    };
    app_->OnRefreshActiveView = [this] {
        info_->ShowFileInfo(app_->ActiveFile());
        LoadScenesOf(app_->ActiveFile());
        player_->ShowFile(app_->ActiveFile(), true);
        RefreshActions();
    };
    app_->OnReleaseFile = [this](const QString &path) { player_->ReleaseFile(path); };

    TtoggleAction *showList = actions.FindToggle(QStringLiteral("taBasculerListe"));
    const auto showFileToolBars = [this](bool show) {
        for (const char *name : {"saBarreVideo", "saBarreListe"}) {
            app_->Actions().Find(QString::fromLatin1(name))->SetChecked(show);
            SyncToolBar(QString::fromLatin1(name));
        }
    };
    showList->OnFalseExecute = [this, showList, showFileToolBars] {
        showList->SetChecked(true);
        showFileToolBars(true);
        SetViewMode(kViewList);
    };
    showList->OnTrueExecute = [this, showList, showFileToolBars] {
        showList->SetChecked(false);
        showFileToolBars(false);
        SetViewMode(kViewCompact);
    };

    TtoggleAction *videoOnly = actions.FindToggle(QStringLiteral("taVideoSeule"));
    videoOnly->OnFalseExecute = [this] { SetViewMode(kViewVideoOnly); };
    videoOnly->OnTrueExecute = [this] { SetViewMode(kViewList); };

    TtoggleAction *listAtRight = actions.FindToggle(QStringLiteral("taListeGauche"));
    listAtRight->OnFalseExecute = [this, listAtRight] {
        app_->Preferences.listeGauche = false;
        listAtRight->SetChecked(true);
        ArrangePanels();
    };
    listAtRight->OnTrueExecute = [this, listAtRight] {
        app_->Preferences.listeGauche = true;
        listAtRight->SetChecked(false);
        ArrangePanels();
    };

    actions.FindSuper(QStringLiteral("saVueReduite"))->OnExecute = [this] {
        SetViewMode(kViewList);
        resize(minimumSize());
        RememberGeometry();
    };

    for (const auto &[showAction, bar] : toolBars_) {
        TSuperAction *action = actions.FindSuper(showAction);
        action->OnExecute = [this, action, name = showAction] {
            action->SetChecked(!action->Checked());
            SyncToolBar(name);
        };
    }

    actions.FindSuper(QStringLiteral("saCollerFichiers"))->OnExecute = [this] {
        TCustomFichierListBox &list = app_->List();
        list.PasteFiles(OfferedFiles(QGuiApplication::clipboard()->mimeData()));
        // A script waits on the flag from the moment the action returns.
        if (list.Scanning())
            app_->Params().CommandRunning = true;
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        RefreshPaste();
        RefreshActions();
    });

    BindSidePanel(QStringLiteral("taOptions"), optionsPanel_, parts_.optionsPanel);
    BindSidePanel(QStringLiteral("taApropos"), aboutPanel_, parts_.aboutPanel);
    BindShortcutTable();
}

void TUIForm::BindShortcutTable()
{
    if (!parts_.shortcutTable)
        return;
    shortcutTable_.reset(parts_.shortcutTable(*this));
    shortcutTable_->setWindowTitle(ShortcutTableCaption());
    shortcutTable_->hide();
    TtoggleAction *action = app_->Actions().FindToggle(QStringLiteral("taRaccourcis"));
    // The action follows the window, also after the user closed it.
    action->OnPrepare = [this, action] { action->SetChecked(shortcutTable_->isVisible()); };
    action->OnFalseExecute = [this, action] {
        action->SetChecked(true);
        if (shortcutTable_->x() < 0)
            shortcutTable_->move(0, shortcutTable_->y());
        AdjustForm(shortcutTable_.get());
        shortcutTable_->show();
        shortcutTable_->raise();
        shortcutTable_->activateWindow();
    };
    action->OnTrueExecute = [this, action] {
        shortcutTable_->hide();
        action->SetChecked(false);
    };
    shortcutTable_->installEventFilter(
        new CloseToProcedure(shortcutTable_.get(), [this, action] { RunAction(*action); }));
}

void TUIForm::BindPreparations()
{
    // The preparation asks; only an answer fills the parameters and lets the action run.
    const auto prepare = [this](const QString &name, std::function<std::optional<QStringList>()> ask) {
        app_->Actions().Find(name)->OnPrepare = [this, ask = std::move(ask)] {
            TActionParams &params = app_->Params();
            params.Prepared = false;
            if (const std::optional<QStringList> values = ask()) {
                params.ParamList = *values;
                params.Prepared = true;
            }
        };
    };
    const auto caption = [this](const char *name) { return DialogCaption(*app_->Actions().Find(QString::fromLatin1(name))); };
    const auto folder = [this](QString TPreferences::*field) { return FolderOrHome(app_->Preferences.*field); };

    prepare(QStringLiteral("saOuvrirFichiers"), [=, this]() -> std::optional<QStringList> {
        const QStringList files = QFileDialog::getOpenFileNames(this, caption("saOuvrirFichiers"),
                                                                folder(&TPreferences::folderToOpenFiles),
                                                                QStringLiteral("Files avi (*.avi)"));
        return files.isEmpty() ? std::nullopt : std::optional(files);
    });
    prepare(QStringLiteral("saOuvrirunDossier"), [=, this]() -> std::optional<QStringList> {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Select the folder containing the images to open"),
            folder(&TPreferences::folderToOpenFiles));
        if (chosen.isEmpty())
            return std::nullopt;
        app_->Preferences.folderToOpenFiles = IncludeTrailingPathDelimiter(chosen);
        return QStringList{chosen};
    });
    prepare(QStringLiteral("saOuvrirPlayList"), [=, this]() -> std::optional<QStringList> {
        const QString file = QFileDialog::getOpenFileName(this, caption("saOuvrirPlayList"),
                                                          folder(&TPreferences::folderForPlaylists), kPlaylistFilter);
        return file.isEmpty() ? std::nullopt : std::optional(QStringList{file});
    });
    prepare(QStringLiteral("saSauverListe"), [=, this]() -> std::optional<QStringList> {
        QFileDialog dialog(this, caption("saSauverListe"), folder(&TPreferences::folderForPlaylists), kPlaylistFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kPlaylistSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return QStringList{dialog.selectedFiles().first()};
    });
    prepare(QStringLiteral("saOuvrirScript"), [=, this]() -> std::optional<QStringList> {
        const QString file = QFileDialog::getOpenFileName(this, caption("saOuvrirScript"), QDir::homePath(),
                                                          QStringLiteral("Scripts (*.txt)"));
        return file.isEmpty() ? std::nullopt : std::optional(QStringList{file});
    });
    if (parts_.bindPreparations)
        parts_.bindPreparations(*this);
}

void TUIForm::RefreshActions()
{
    const bool sidePanelOpen = OpenSidePanel() != nullptr;
    const bool emptyListShown = EmptyListPanelVisible();
    TCustomFichierListBox &list = app_->List();
    for (const auto &owned : app_->Actions().Actions()) {
        TCustomSuperAction &action = *owned;
        if (StartsWithToolBarAction(action.Name()))
            continue;
        bool visible = true;
        if (action.Category() == u"open")
            visible = !sidePanelOpen;
        else if (action.Category() != u"permanent")
            visible = !emptyListShown && !sidePanelOpen;
        bool enabled = visible;
        if (tCustomCmd *cmd = app_->Table().CommandOfAction(action.Name())) {
            const TActionState state = CommandActionState(*cmd, app_->Engine(), list, visible);
            visible = state.visible;
            enabled = state.enabled;
        }
        action.Visible = visible;
        action.Enabled = enabled;
    }
    TActionList &actions = app_->Actions();
    TCustomSuperAction *editScenes = actions.Find(QStringLiteral("taEditerScenes"));
    editScenes->Enabled = editScenes->Enabled && ItemHasVideo(app_->ActiveFile());
    TCustomSuperAction *riffHeader = actions.Find(QStringLiteral("saRiffHeader"));
    riffHeader->Enabled = riffHeader->Enabled && parts_.riffReport && list.FocusedRow() >= 0;
    TCustomSuperAction *paste = actions.Find(QStringLiteral("saCollerFichiers"));
    paste->Enabled = paste->Enabled && clipboardHasFiles_;
    RefreshSceneActions();
    SyncActions();
    for (QMenu *menu : menus_)
        menu->menuAction()->setVisible(MenuHasVisibleItem(*menu));
    // Buttons shown or hidden change the room the toolbars need.
    if (viewMode_ == kViewList || viewMode_ == kViewVideoOnly)
        ApplySizeLimits();
    if (listPanel_->isVisible())
        listPanel_->View().setFocus();
    else if (sceneListPanel_->isVisible())
        sceneListPanel_->List().setFocus();
}
