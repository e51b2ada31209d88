// The core of the main window: the program-wide objects that outlive any window
// (preferences, the file list, the command engine, the actions and the two
// interpreters) and the state the window shows (the active file, the pending time
// difference, the command and scan messages). It answers the engine's events and
// the list's scan events, and carries out every action whose effect is not only
// visual. The main window and the headless batch runner each give it their user
// interface. UI thread only.
#pragma once

#include "actions/actionlist.h"
#include "actions/script.h"
#include "commands/engine/commandengine.h"
#include "commands/table/commandtable.h"
#include "commands/engine/listcommandfiles.h"
#include "files/list/filelist.h"
#include "media/conversiongraphs.h"
#include "prefs/preferences.h"
#include "prefs/settings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class Command;
class UserInterface;

class AppController : public QObject {
public:
    explicit AppController(UserInterface &user, QObject *parent = nullptr);
    ~AppController() override;

    Preferences preferences;
    ActionParams &params() { return params_; }
    ActionList &actions() { return actions_; }
    FileList &list() { return list_; }
    ListCommandFiles &listFiles() { return listFiles_; }
    CommandEngine &engine() { return engine_; }
    CommandTable &table() { return *table_; }
    Script &script() { return script_; }
    Switch &switchText() { return switch_; }
    UserInterface &user() { return user_; }

    // The video the window shows: the list's active item.
    const ListItemRef &activeFile() const { return list_.activeItem(); }

    // The difference "Add a time difference" gives each file (days), with its label.
    double pendingTimeDifference = 0;
    QString pendingTimeDifferenceText;
    const QString &commandMessage() const { return commandMessage_; }
    const QString &scanMessage() const { return scanMessage_; }

    // Starts the command; commandRunning is set as soon as the run is accepted, so
    // an action that started it returns with the flag already up.
    CommandEngine::RunResult runCommand(Command &cmd, const QStringList *params = nullptr);
    // The action runs the command with the action's parameters (or none).
    void bindCommand(SimpleAction &action, Command &cmd, bool withParams);

    // What the preferences set on the list: the default playlist, the preferred
    // folder, the sort order, selecting opened files, the datecode display format.
    void applyPreferences();
    // Start: the preferences read from their store and applied.
    void loadAndApplyPreferences();
    // Once the window (or the batch runner) is ready: the command line, or without
    // one the list of the last session when "Save list when quit" is on.
    void runCommandLine(const QStringList &arguments);
    // At exit: the run in progress is aborted, the preferences saved in their store
    // (unless told not to, as in a batch run) and the list saved as the default
    // playlist when "Save list when quit" is on.
    void shutdown(bool savePreferences);
    StorageMode storageMode = StorageMode::kNone;

    // Closes the main window or ends the batch run ("Quit", the end of a script
    // that read "quit").
    std::function<void()> onQuit;
    // The window shows the active file afresh after a command.
    std::function<void()> onRefreshActiveView;
    // What the window's parts do for the commands; empty without a window.
    std::function<void(const QString &path)> onReleaseFile;
    std::function<SceneList *(const QString &videoPath)> onSceneEditorList;
    std::function<void()> onRestoreSceneEditor;
    // Shows the RIFF structure report of a file: "Read the RIFF header" asks it for the
    // active file, the command RiffHeader for the file it runs on.
    std::function<void(const QString &path)> onOpenRiffReport;
    // Shows a finished office export; a batch run opens nothing.
    std::function<void(const QString &path)> onOpenDocument;
    // A failure met after the command that caused it ended (ActionContext::tellFailure).
    std::function<void(const QString &reason)> onTellFailure;

private:
    void bindEngineEvents();
    void bindScanEvents();
    void bindListActions();
    void bindCommandActions();
    ActionContext commandContext();
    void showStatusLine();
    void startScan(const std::function<void()> &open);
    void bind(SimpleAction &action, std::function<void()> handler);
    QString firstParam() const;

    UserInterface &user_;
    ActionParams params_;
    ActionList actions_{params_};
    FileList list_;
    ListCommandFiles listFiles_{list_};
    CommandEngine engine_;
    // The conversion graph of the graph commands; it outlives the table.
    ConversionGraphs conversionGraphs_;
    std::unique_ptr<CommandTable> table_;
    // The preferences as the commands of a run read them, taken when the run starts.
    mutable std::mutex preferencesLock_;
    Preferences runPreferences_;
    Script script_{actions_, params_};
    Switch switch_{actions_, params_};
    QString commandMessage_;
    QString scanMessage_;
};
