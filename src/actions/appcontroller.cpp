/*
 * Connects the application's headless core to a user interface: a command engine, a file list that
 * scans and opens files, a script runner, a command-line switch processor and the action list. The
 * constructor routes engine and scan events to the user interface and to a shared status line,
 * binds the list actions directly, then builds the command table and binds each "cc" action to its
 * command. The status line shows the command message first, the scan message second, and "Ready"
 * otherwise. The UI thread edits `preferences`, and each run works from a copy taken under a lock
 * when the command starts.
 */
#include "actions/appcontroller.h"

#include "base/paths.h"
#include "commands/engine/command.h"
#include "commands/work/timedifference.h"
#include "commands/engine/userinterface.h"
#include "files/item/videoitem.h"
#include "files/item/videoitem.h"
#include "files/list/detailedlist.h"
#include "files/item/itemsettings.h"
#include "files/list/playlist.h"
#include "formats/container/videofilenames.h"
#include "prefs/savepreferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace {

// Translated when shown.
const char kReady[] = QT_TRANSLATE_NOOP("AppController", "Ready");

// The suffix an error message of the engine ends with, by its kind.
QString errorSuffix(ErrorType type)
{
    // ErrorType::None adds no suffix, so the message shown ends with the bare "\r" separator.
    switch (type) {
    case ErrorType::None:
        return {};
    case ErrorType::Error:
        return QCoreApplication::translate("AppController", "The current file has been aborted.");
    case ErrorType::AllFailed:
        return QCoreApplication::translate("AppController", "The command will be aborted.");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

}  // namespace

// Order matters: the command table is built from commandContext() after the list actions are
// bound, and bindCommandActions() needs table_, so it must come last. The engine reads from and
// writes to the same list of files.
AppController::AppController(UserInterface &user, QObject *parent) : QObject(parent), user_(user)
{
    engine_.setUserInterface(&user_);
    engine_.setSourceFileListbox(&listFiles_);
    engine_.setDestFileListbox(&listFiles_);
    engine_.setFileClass(itemClassOf<VideoItem>());
    list_.setItemClass(itemClassOf<VideoItem>());
    // Bare arguments fall back to OpenPlaylist, whose handler also accepts videos, folders and
    // patterns.
    switch_.defaultAction = &actions_.action(ActionId::OpenPlaylist);
    // onQuit is read when the closure runs, so it can be set after construction; if it is unset,
    // quitting does nothing here.
    script_.onQuit = [this] {
        if (onQuit)
            onQuit();
    };
    // The switch processor and the script runner share one quit closure.
    switch_.onQuit = script_.onQuit;
    script_.onError = [this](const QString &message) { user_.showError(message); };
    // The previous session's list is restored only when saveListWhenQuit is set; shutdown saves
    // the list to the same preferred playlist file under the same option.
    switch_.onNoCommandLine = [this] {
        if (!preferences.saveListWhenQuit)
            return;
        user_.showStatus(QCoreApplication::translate("AppController", "Restoring the files from the previous session"),
                         StatusRole::Scan);
        startScan([&] { list_.openPreferredPlaylist(); });
    };
    bindEngineEvents();
    bindScanEvents();
    bindListActions();
    table_ = std::make_unique<CommandTable>(commandContext());
    bindCommandActions();
}

// Each callback forwards to an optional on* hook and does nothing (or returns nullptr) when the
// hook is unset. This lets the table be built before the window binds its handlers.
ActionContext AppController::commandContext()
{
    ActionContext context;
    context.conversionGraphs = &conversionGraphs_;
    // The lambda returns a copy in both branches. Worker threads, and the UI thread during a run,
    // get runPreferences_, the copy taken under the lock when the run started.
    context.preferences = [this] {
        // Between runs the window's conditions (F3 and F4 wait for a program) read the
        // preferences as they stand; no worker reads them then.
        if (!engine_.isRunning() && QCoreApplication::instance()
            && QThread::currentThread() == QCoreApplication::instance()->thread())
            return preferences;
        const std::lock_guard lock(preferencesLock_);
        return runPreferences_;
    };
    // A command reports a new time difference here; onEndFile writes it back into the file's item.
    context.setPendingTimeDifference = [this](double days) { pendingTimeDifference = days; };
    context.releaseFile = [this](const QString &path) {
        if (onReleaseFile)
            onReleaseFile(path);
    };
    context.sceneEditorList = [this](const QString &path) {
        return onSceneEditorList ? onSceneEditorList(path) : nullptr;
    };
    context.restoreSceneEditor = [this] {
        if (onRestoreSceneEditor)
            onRestoreSceneEditor();
    };
    context.openRiffReport = [this](const QString &path) {
        if (onOpenRiffReport)
            onOpenRiffReport(path);
    };
    context.openDocument = [this](const QString &path) {
        if (onOpenDocument)
            onOpenDocument(path);
    };
    context.tellFailure = [this](const QString &reason) {
        if (onTellFailure)
            onTellFailure(reason);
    };
    context.emptyList = [this] { list_.empty(); };
    return context;
}

void AppController::bindCommandActions()
{
    // Every identifier from 0 to kActionCount - 1 is visited; commandOf() returns none for actions
    // that start no command.
    for (size_t i = 0; i < kActionCount; ++i) {
        const auto id = static_cast<ActionId>(i);
        // Every action with a command is a one-state action (the action table checks it when it builds).
        if (const std::optional<CommandId> command = ActionList::commandOf(id))
            bindCommand(static_cast<SimpleAction &>(actions_.action(id)), table_->command(*command), true);
    }
}

// Scans are aborted and awaited before the engine, so no callback reaches a half-destroyed object.
AppController::~AppController()
{
    // The scans and the run call back into this object: end them while it is whole.
    list_.abortOpen();
    list_.waitForScans();
    engine_.abortAll();
    engine_.waitForIdle(-1);
}

// The snapshot is taken before the engine starts, so a worker never sees preferences the UI is
// still editing. The running flag is raised only for RunResult::Started.
CommandEngine::RunResult AppController::runCommand(Command &cmd, const QStringList *params)
{
    {
        const std::lock_guard lock(preferencesLock_);
        runPreferences_ = preferences;
    }
    const CommandEngine::RunResult result = engine_.runCommand(cmd, params);
    if (result == CommandEngine::RunResult::Started)
        params_.setCommandRunning(true);
    return result;
}

void AppController::bindCommand(SimpleAction &action, Command &cmd, bool withParams)
{
    action.onExecute = [this, &cmd, withParams] {
        // The parameters are copied when the action runs, not when it is bound.
        const QStringList params = params_.paramList;
        runCommand(cmd, withParams ? &params : nullptr);
    };
}

void AppController::bindEngineEvents()
{
    engine_.onStartCommand = [this] { params_.setCommandRunning(true); };
    engine_.onMessageCommand = [this](const QString &msg) {
        commandMessage_ = msg;
        showStatusLine();
    };
    engine_.onErrorCommand = [this](const QString &msg, ErrorType type) {
        // The progress display is ended together with the error so that it does not stay up after
        // the failed file.
        user_.showError(msg + QStringLiteral("\r") + errorSuffix(type));
        user_.endProgress();
    };
    engine_.onInformationCommand = [this](const QString &msg) { user_.showInformation(msg); };
    engine_.onSkipFile = [this](ListItem *, const QString &msg) { user_.showSkipped(msg); };
    engine_.onFileWritten = [this](const QString &path) { user_.showWritten(path); };
    engine_.onStartProgress = [this](int max) { user_.startProgress(max); };
    engine_.onSetProgress = [this](int pos) { user_.setProgress(pos); };
    engine_.onEndProgress = [this] { user_.endProgress(); };
    // The pending value starts as the item's own difference; a command may replace it through
    // setPendingTimeDifference. Items that are not VideoItem are ignored.
    engine_.onStartFile = [this](ListItem *item, const QStringList &, int) {
        if (const auto *video = dynamic_cast<const VideoItem *>(item)) {
            pendingTimeDifference = video->displayTimeDifference;
            pendingTimeDifferenceText = video->displayTimeDifferenceText;
        }
    };
    engine_.onEndFile = [this](ListItem *item, const QStringList &, int) {
        if (auto *video = dynamic_cast<VideoItem *>(item)) {
            video->displayTimeDifference = pendingTimeDifference;
            // The text is rebuilt from the final number rather than carried over from the start.
            video->displayTimeDifferenceText = timeDifferenceText(pendingTimeDifference);
        }
    };
    // With the command message cleared, the status line falls back to the scan message or "Ready".
    engine_.onEndCommand = [this] {
        commandMessage_.clear();
        showStatusLine();
        if (onRefreshActiveView)
            onRefreshActiveView();
        params_.setCommandRunning(false);
    };
}

void AppController::bindScanEvents()
{
    list_.onOpenStart = [this] { params_.setCommandRunning(true); };
    list_.onOpenFolderFound = [this](const QString &folder) {
        scanMessage_ = QCoreApplication::translate("AppController", "Analysing %1").arg(folder);
        showStatusLine();
    };
    // With an empty name the reason alone is shown; otherwise, for example, "clip.avi: reason".
    list_.onOpenFailed = [this](const QString &name, const QString &reason) {
        user_.showError(name.isEmpty() ? reason : name + QStringLiteral(": ") + reason);
    };
    // The same test decides in OpenPlaylist whether a file is a video.
    list_.onOpenTestExtension = [](const QString &name) { return hasVideoFileExtension(name); };
    // While a command message is showing, the command still runs, so its status and running flag
    // are left for onEndCommand.
    list_.onOpenEnd = [this](int) {
        scanMessage_.clear();
        if (commandMessage_.isEmpty()) {
            showStatusLine();
            params_.setCommandRunning(false);
        }
    };
}

void AppController::showStatusLine()
{
    // Priority is command, then scan, then Ready: a scan message set during a command appears only
    // after the command ends.
    if (!commandMessage_.isEmpty())
        user_.showStatus(commandMessage_, StatusRole::Command);
    else if (!scanMessage_.isEmpty())
        user_.showStatus(scanMessage_, StatusRole::Scan);
    else
        user_.showStatus(QCoreApplication::translate("AppController", kReady), StatusRole::Ready);
}

void AppController::startScan(const std::function<void()> &open)
{
    open();
    // The scan announces its start through this thread later; a script that waits
    // on the flag must see it up as soon as the action returns.
    if (list_.scanning())
        params_.setCommandRunning(true);
}

QString AppController::firstParam() const
{
    // An empty parameter list yields an empty string, not an error.
    return params_.paramList.isEmpty() ? QString() : params_.paramList.first();
}

void AppController::bind(SimpleAction &action, std::function<void()> handler)
{
    action.onExecute = std::move(handler);
}

void AppController::bindListActions()
{
    bind(actions_.super<ActionId::Quit>(), [this] {
        if (onQuit)
            onQuit();
    });
    bind(actions_.super<ActionId::Abort>(), [this] {
        // Abort stops the script, the engine's current work and any open; unlike AbortAll it
        // leaves the command line running and the flag as it is.
        script_.stop();
        engine_.abort();
        list_.abortOpen();
    });
    bind(actions_.super<ActionId::AbortAll>(), [this] {
        // The command line too: none of its later switches may start a file's work.
        switch_.stop();
        script_.stop();
        list_.abortOpen();
        engine_.abortAll();
        params_.setCommandRunning(false);
    });
    bind(actions_.super<ActionId::OpenFiles>(),
         [this] { startScan([&] { list_.openFiles(params_.paramList); }); });
    bind(actions_.super<ActionId::OpenFolder>(),
         [this] { startScan([&] { list_.openFolder(firstParam()); }); });
    // A playlist whatever its extension (the list may be saved under any name), or
    // what the program was asked to open with its bare arguments: a video, a folder
    // or a pattern goes into the list as a drop would.
    bind(actions_.super<ActionId::OpenPlaylist>(), [this] {
        // Traces: an existing "clip.avi" counts as a video and is dropped; a folder or a missing
        // path is not a file and is dropped too; an existing text file must pass isPlaylistFile or
        // an error is shown.
        const QString name = firstParam();
        const QFileInfo info(name);
        // The extension test may be unset, in which case no file counts as a video.
        const bool video = list_.onOpenTestExtension && list_.onOpenTestExtension(info.fileName());
        if (!info.isFile() || video) {
            startScan([&] { list_.dropFiles({name}); });
            return;
        }
        if (!isPlaylistFile(name)) {
            user_.showError(QCoreApplication::translate("AppController", "The file %1 is not a playlist: a playlist is a "
                                                                         "text file naming one video per line.")
                                .arg(name));
            return;
        }
        startScan([&] { list_.openPlaylist(name); });
    });
    bind(actions_.super<ActionId::OpenDefaultPlaylist>(),
         [this] { startScan([&] { list_.openPreferredPlaylist(); }); });
    bind(actions_.super<ActionId::OpenPreferredFolder>(),
         [this] { startScan([&] { list_.openPreferredFolder(); }); });
    bind(actions_.super<ActionId::OpenAll>(), [this] { startScan([&] { list_.openAllDrives(); }); });
    bind(actions_.super<ActionId::RunScript>(), [this] { script_.runScriptFile(firstParam()); });
    // The window's Ctrl+A switches between all and none; a script or command line that
    // says "select all" means every file, whatever an earlier command left selected.
    bind(actions_.super<ActionId::SelectAll>(), [this] {
        // Passing true selects all and false selects none. In the window, with 5 of 5 selected, 5
        // < 5 is false, so the selection is cleared. From a script or the command line, true is
        // always passed.
        list_.selectAll(script_.executing() || switch_.executing() || list_.selectedCount() < list_.count());
    });
    bind(actions_.super<ActionId::RemoveFiles>(), [this] { list_.removeSelected(); });
    bind(actions_.super<ActionId::EmptyList>(), [this] { list_.empty(); });
    bind(actions_.super<ActionId::RiffHeader>(), [this] {
        const int focused = list_.focusedRow();
        // A focused row of -1 (no focus) does nothing.
        if (focused >= 0 && onOpenRiffReport)
            onOpenRiffReport(list_.item(focused)->path);
    });
    bind(actions_.super<ActionId::SaveList>(), [this] {
        const TextFileWrite saved = savePlaylist(list_, firstParam());
        if (!saved.ok)
            user_.showError(saved.error);
    });
    bind(actions_.super<ActionId::TotalDuration>(), [this] { user_.showInformation(totalDurationText(list_)); });
    // Each entry pairs a sort action with a function returning its SortIndex. The index is fetched
    // when the action runs.
    const std::pair<SimpleAction *, const SortIndex &(*)()> sorts[] = {
        {&actions_.super<ActionId::SortByName>(), sortAlpha},
        {&actions_.super<ActionId::SortBySize>(), sortSize},
        {&actions_.super<ActionId::SortByFileDate>(), sortModify},
        {&actions_.super<ActionId::SortByDatecode>(), sortDatecode},
        {&actions_.super<ActionId::SortByTimecode>(), sortTimecode},
        {&actions_.super<ActionId::SortByDuration>(), sortDuration},
    };
    for (const auto &sort : sorts) {
        bind(*sort.first, [this, index = sort.second] {
            list_.resort(index());
            // Storing the name lets applyPreferences() restore the order through
            // sortIndexByName().
            preferences.sortIndex = index().name;
        });
    }
    // The option of the same name follows the action, so the choice made from the menu is saved.
    ToggleAction &select = actions_.toggle<ActionId::SelectOpenedFiles>();
    // onFalseExecute runs while unchecked and turns the option on; each handler keeps the list,
    // the saved option and the check mark in step.
    select.onFalseExecute = [this, &select] {
        list_.selectOpened = true;
        preferences.selectWhenOpening = true;
        select.setChecked(true);
    };
    select.onTrueExecute = [this, &select] {
        list_.selectOpened = false;
        preferences.selectWhenOpening = false;
        select.setChecked(false);
    };
}

void AppController::loadAndApplyPreferences()
{
    const LoadedPreferences loaded = loadPreferences();
    preferences = loaded.settings;
    // The storage mode is kept so that shutdown saves the preferences back the same way.
    storageMode = loaded.mode;
    applyPreferences();
}

void AppController::runCommandLine(const QStringList &arguments)
{
    switch_.runCommandLine(arguments);
}

void AppController::shutdown(bool savePreferences)
{
    // What a stopped pass wrote is removed: nothing is left open to say it is incomplete.
    engine_.abortAllDiscardingOutput();
    // AbortAll also stops the command line and the script and lowers the running flag.
    actions_.action(ActionId::AbortAll).execute();
    // The engine and the scans must be idle before the list is saved, or the playlist could miss
    // files still being opened.
    engine_.waitForIdle(-1);
    list_.waitForScans();
    if (savePreferences)
        ::savePreferences(preferences, storageMode);
    if (preferences.saveListWhenQuit) {
        const TextFileWrite saved = savePlaylist(list_, preferredPlaylistFile(preferences));
        if (!saved.ok)
            user_.showError(saved.error);
    }
}

void AppController::applyPreferences()
{
    setDatecodeDisplayFormat(preferences.formatDisplayDatecode);
    list_.preferredPlayList = preferredPlaylistFile(preferences);
    // A trailing delimiter is added to the folder from the preferences.
    list_.preferredFolder = includeTrailingPathDelimiter(preferences.folderToOpenAuto);
    list_.resort(sortIndexByName(preferences.sortIndex));
    list_.selectOpened = preferences.selectWhenOpening;
    // The menu check mark is set from the option so that it agrees with list_.selectOpened.
    actions_.action(ActionId::SelectOpenedFiles).setChecked(preferences.selectWhenOpening);
}
