#include "actions/appcontroller.h"

#include "base/paths.h"
#include "commands/engine/commanddescriptions.h"
#include "commands/work/timedifference.h"
#include "commands/engine/userinterface.h"
#include "files/item/afficherfichier.h"
#include "files/item/avifichier.h"
#include "files/list/detailedlist.h"
#include "files/item/itemsettings.h"
#include "files/list/playlist.h"
#include "prefs/savepreferences.h"

#include <QFileInfo>

namespace {

const QString kReady = QStringLiteral("Ready");

// The suffix an error message of the engine ends with, by its kind.
QString ErrorSuffix(TErrorType type)
{
    switch (type) {
    case TErrorType::etNoError:
        return {};
    case TErrorType::etError:
        return QStringLiteral("The current file has been aborted.");
    case TErrorType::etAllError:
        return QStringLiteral("The command will be aborted.");
    }
    return {};
}

}  // namespace

TAppController::TAppController(TUserInterface &user, QObject *parent) : QObject(parent), user_(user)
{
    engine_.SetUserInterface(&user_);
    engine_.SetSourceFichierListbox(&listFiles_);
    engine_.SetDestFichierListbox(&listFiles_);
    engine_.SetFichierClass(ItemClassOf<TAfficherFichier>());
    list_.SetItemClass(ItemClassOf<TaviFichier>());
    switch_.DefaultAction = &actions_.Action(TActionId::saOuvrirPlayList);
    script_.OnQuit = [this] {
        if (OnQuit)
            OnQuit();
    };
    switch_.OnQuit = script_.OnQuit;
    script_.OnError = [this](const QString &message) { user_.ShowError(message); };
    switch_.OnNoCommandLine = [this] {
        if (!Preferences.saveListWhenQuit)
            return;
        user_.ShowStatus(QStringLiteral("Restoring the files from the previous session"), TStatusRole::Scan);
        StartScan([&] { list_.OpenPreferredPlaylist(); });
    };
    BindEngineEvents();
    BindScanEvents();
    BindListActions();
    connect(&cdm_, &TCdm::GraphEnded, &engine_, [this] { engine_.SignalGraphEnd(); });
    table_ = std::make_unique<TdmAction>(CommandContext());
    BindCommandActions();
}

TActionContext TAppController::CommandContext()
{
    TActionContext context;
    context.cdm = &cdm_;
    context.preferences = [this] {
        const std::lock_guard lock(preferencesLock_);
        return runPreferences_;
    };
    context.setPendingTimeDifference = [this](double days) { PendingTimeDifference = days; };
    context.releaseFile = [this](const QString &path) {
        if (OnReleaseFile)
            OnReleaseFile(path);
    };
    context.sceneEditorList = [this](const QString &path) {
        return OnSceneEditorList ? OnSceneEditorList(path) : nullptr;
    };
    context.restoreSceneEditor = [this] {
        if (OnRestoreSceneEditor)
            OnRestoreSceneEditor();
    };
    context.openRiffReport = [this](const QString &path) {
        if (OnOpenRiffReport)
            OnOpenRiffReport(path);
    };
    context.openDocument = [this](const QString &path) {
        if (OnOpenDocument)
            OnOpenDocument(path);
    };
    context.emptyList = [this] { list_.Empty(); };
    return context;
}

void TAppController::BindCommandActions()
{
    for (size_t i = 0; i < kActionCount; ++i) {
        const auto id = static_cast<TActionId>(i);
        // Every action with a command is a one-state action (the action table checks it when it builds).
        if (const std::optional<TCommandId> command = TActionList::CommandOf(id))
            BindCommand(static_cast<TSuperAction &>(actions_.Action(id)), table_->Command(*command), true);
    }
}

TAppController::~TAppController()
{
    // The scans and the run call back into this object: end them while it is whole.
    list_.AbortOpen();
    list_.WaitForScans();
    engine_.AbortAll();
    engine_.WaitForIdle(-1);
}

TCommandEngine::RunResult TAppController::RunCommand(tCustomCmd &cmd, const QStringList *params)
{
    {
        const std::lock_guard lock(preferencesLock_);
        runPreferences_ = Preferences;
    }
    const TCommandEngine::RunResult result = engine_.RunCommand(cmd, params);
    if (result == TCommandEngine::RunResult::Started)
        params_.CommandRunning = true;
    return result;
}

void TAppController::BindCommand(TSuperAction &action, tCustomCmd &cmd, bool withParams)
{
    action.OnExecute = [this, &cmd, withParams] {
        const QStringList params = params_.ParamList;
        RunCommand(cmd, withParams ? &params : nullptr);
    };
}

void TAppController::BindEngineEvents()
{
    engine_.OnStartCommand = [this] { params_.CommandRunning = true; };
    engine_.OnMessageCommand = [this](const QString &msg) {
        commandMessage_ = msg;
        ShowStatusLine();
    };
    engine_.OnErrorCommand = [this](const QString &msg, TErrorType type) {
        user_.ShowError(msg + QStringLiteral("\r") + ErrorSuffix(type));
        user_.EndProgress();
    };
    engine_.OnInformationCommand = [this](const QString &msg) { user_.ShowInformation(msg); };
    engine_.OnSkipFichier = [this](TAbstractListFichier *, const QString &msg) { user_.ShowSkipped(msg); };
    engine_.OnStartProgress = [this](int max) { user_.StartProgress(max); };
    engine_.OnSetProgress = [this](int pos) { user_.SetProgress(pos); };
    engine_.OnEndProgress = [this] { user_.EndProgress(); };
    engine_.OnStartFichier = [this](TAbstractListFichier *item, const QStringList &, int) {
        if (const auto *video = dynamic_cast<const TaviFichier *>(item)) {
            PendingTimeDifference = video->displayTimeDifference;
            PendingTimeDifferenceText = video->displayTimeDifferenceText;
        }
    };
    engine_.OnEndFichier = [this](TAbstractListFichier *item, const QStringList &, int) {
        if (auto *video = dynamic_cast<TaviFichier *>(item)) {
            video->displayTimeDifference = PendingTimeDifference;
            video->displayTimeDifferenceText = TimeDifferenceText(PendingTimeDifference);
        }
    };
    engine_.OnEndCommand = [this] {
        commandMessage_.clear();
        ShowStatusLine();
        if (OnRefreshActiveView)
            OnRefreshActiveView();
        params_.CommandRunning = false;
    };
}

void TAppController::BindScanEvents()
{
    list_.OnOpenStart = [this] { params_.CommandRunning = true; };
    list_.OnOpenFolderFound = [this](const QString &folder) {
        scanMessage_ = QStringLiteral("Analysing ") + folder;
        ShowStatusLine();
    };
    list_.OnOpenFailed = [this](const QString &name, const QString &reason) {
        user_.ShowError(name + QStringLiteral(": ") + reason);
    };
    list_.OnOpenTestExtension = [](const QString &name) {
        return QFileInfo(name).suffix().toLower() == QStringLiteral("avi");
    };
    list_.OnOpenEnd = [this](int) {
        scanMessage_.clear();
        if (commandMessage_.isEmpty()) {
            ShowStatusLine();
            params_.CommandRunning = false;
        }
    };
}

void TAppController::ShowStatusLine()
{
    if (!commandMessage_.isEmpty())
        user_.ShowStatus(commandMessage_, TStatusRole::Command);
    else if (!scanMessage_.isEmpty())
        user_.ShowStatus(scanMessage_, TStatusRole::Scan);
    else
        user_.ShowStatus(kReady, TStatusRole::Ready);
}

void TAppController::StartScan(const std::function<void()> &open)
{
    open();
    // The scan announces its start through this thread later; a script that waits
    // on the flag must see it up as soon as the action returns.
    if (list_.Scanning())
        params_.CommandRunning = true;
}

QString TAppController::FirstParam() const
{
    return params_.ParamList.isEmpty() ? QString() : params_.ParamList.first();
}

void TAppController::Bind(TSuperAction &action, std::function<void()> handler)
{
    action.OnExecute = std::move(handler);
}

void TAppController::BindListActions()
{
    Bind(actions_.Super<TActionId::saQuitter>(), [this] {
        if (OnQuit)
            OnQuit();
    });
    Bind(actions_.Super<TActionId::saInterrompre>(), [this] {
        script_.Stop();
        engine_.Abort();
        list_.AbortOpen();
    });
    Bind(actions_.Super<TActionId::saInterrompreTous>(), [this] {
        script_.Stop();
        list_.AbortOpen();
        engine_.AbortAll();
        params_.CommandRunning = false;
    });
    Bind(actions_.Super<TActionId::saOuvrirFichiers>(),
         [this] { StartScan([&] { list_.OpenFiles(params_.ParamList); }); });
    Bind(actions_.Super<TActionId::saOuvrirunDossier>(),
         [this] { StartScan([&] { list_.OpenFolder(FirstParam()); }); });
    // A playlist whatever its extension (the list may be saved under any name), or
    // what the program was asked to open with its bare arguments: a video, a folder
    // or a pattern goes into the list as a drop would.
    Bind(actions_.Super<TActionId::saOuvrirPlayList>(), [this] {
        const QString name = FirstParam();
        const QFileInfo info(name);
        const bool video = list_.OnOpenTestExtension && list_.OnOpenTestExtension(info.fileName());
        if (!info.isFile() || video) {
            StartScan([&] { list_.DropFiles({name}); });
            return;
        }
        if (!IsPlaylistFile(name)) {
            user_.ShowError(QStringLiteral("The file ") + name +
                            QStringLiteral(" is not a playlist: a playlist is a text file naming one video per line."));
            return;
        }
        StartScan([&] { list_.OpenPlaylist(name); });
    });
    Bind(actions_.Super<TActionId::saOuvrirDefaultPlayList>(),
         [this] { StartScan([&] { list_.OpenPreferredPlaylist(); }); });
    Bind(actions_.Super<TActionId::saOuvrirDossierPrefere>(),
         [this] { StartScan([&] { list_.OpenPreferredFolder(); }); });
    Bind(actions_.Super<TActionId::saOuvrirTout>(), [this] { StartScan([&] { list_.OpenAllDrives(); }); });
    Bind(actions_.Super<TActionId::saOuvrirScript>(), [this] { script_.RunScriptFile(FirstParam()); });
    Bind(actions_.Super<TActionId::saSelectionnerTout>(),
         [this] { list_.SelectAll(list_.SelectedCount() < list_.Count()); });
    Bind(actions_.Super<TActionId::saOterFichier>(), [this] { list_.RemoveSelected(); });
    Bind(actions_.Super<TActionId::saViderListe>(), [this] { list_.Empty(); });
    Bind(actions_.Super<TActionId::saRiffHeader>(), [this] {
        const int focused = list_.FocusedRow();
        if (focused >= 0 && OnOpenRiffReport)
            OnOpenRiffReport(list_.Item(focused)->path);
    });
    Bind(actions_.Super<TActionId::saSauverListe>(), [this] {
        const TextFileWrite saved = SavePlaylist(list_, FirstParam());
        if (!saved.ok)
            user_.ShowError(saved.error);
    });
    Bind(actions_.Super<TActionId::saDureeTotale>(), [this] { user_.ShowInformation(TotalDurationText(list_)); });
    const std::pair<TSuperAction *, const TSortIndex &(*)()> sorts[] = {
        {&actions_.Super<TActionId::saOrdreAlpha>(), SortAlpha},
        {&actions_.Super<TActionId::saTriTaille>(), SortTaille},
        {&actions_.Super<TActionId::saTrierModify>(), SortModify},
        {&actions_.Super<TActionId::saTriDatecode>(), SortDatecode},
        {&actions_.Super<TActionId::saTriTimecode>(), SortTimecode},
        {&actions_.Super<TActionId::saTriDuree>(), SortDuree},
    };
    for (const auto &sort : sorts) {
        Bind(*sort.first, [this, index = sort.second] {
            list_.Resort(index());
            Preferences.sortIndex = index().name;
        });
    }
    // The option of the same name follows the action, so the choice made from the menu is saved.
    TtoggleAction &select = actions_.Toggle<TActionId::taSelectionnerOuverts>();
    select.OnFalseExecute = [this, &select] {
        list_.SelectionnerOuverts = true;
        Preferences.selectWhenOpening = true;
        select.SetChecked(true);
    };
    select.OnTrueExecute = [this, &select] {
        list_.SelectionnerOuverts = false;
        Preferences.selectWhenOpening = false;
        select.SetChecked(false);
    };
}

void TAppController::LoadAndApplyPreferences()
{
    const TLoadedPreferences loaded = LoadPreferences();
    Preferences = loaded.settings;
    StorageMode = loaded.mode;
    ApplyPreferences();
}

void TAppController::RunCommandLine(const QStringList &arguments)
{
    switch_.RunCommandLine(arguments);
}

void TAppController::Shutdown(bool savePreferences)
{
    actions_.Action(TActionId::saInterrompreTous).Execute();
    engine_.WaitForIdle(-1);
    list_.WaitForScans();
    if (savePreferences)
        SavePreferences(Preferences, StorageMode);
    if (Preferences.saveListWhenQuit) {
        const TextFileWrite saved = SavePlaylist(list_, PreferredPlaylistFile(Preferences));
        if (!saved.ok)
            user_.ShowError(saved.error);
    }
}

void TAppController::ApplyPreferences()
{
    SetDatecodeDisplayFormat(Preferences.formatAfficherDatecode);
    list_.PreferredPlayList = PreferredPlaylistFile(Preferences);
    list_.PreferredFolder = IncludeTrailingPathDelimiter(Preferences.folderToOpenAuto);
    list_.Resort(SortIndexByName(Preferences.sortIndex));
    list_.SelectionnerOuverts = Preferences.selectWhenOpening;
    actions_.Action(TActionId::taSelectionnerOuverts).SetChecked(Preferences.selectWhenOpening);
}
