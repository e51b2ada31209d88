// The interpreter of command lines and script files: each argument or line becomes
// an entry (action, mode, value), and the entries run one after the other, each
// waiting until the command or scan it started has ended. Script runs script
// files, Switch the program's command line. UI thread only.
#pragma once

#include "actions/actionlist.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How an entry sets a two-state action before running it.
enum class ActionMode : uint8_t {
    On = 0,      // "+" or the value "true"
    Off = 1,     // "-" or "false"
    switchText = 2,  // "/" or "toggle"
    None = 3,    // no prefix
};

struct ScriptStep {
    Action *action = nullptr;
    QString value;
    ActionMode mode = ActionMode::None;
};

class ScriptRunner {
public:
    ScriptRunner(const ActionList &actions, ActionParams &params);
    virtual ~ScriptRunner() = default;

    // The action of an argument or line without a name; none allowed.
    Action *defaultAction = nullptr;
    // Closes the main window (the program then ends normally); run after a run
    // that read "quit".
    std::function<void()> onQuit;
    // Tells the user why a script was not run: it cannot be read, or it is running.
    std::function<void(const QString &message)> onError;

    void parseArgument(const QString &arg);
    // Empties the entries, then parses every argument, first to last.
    void parseCommandLine(const QStringList &arguments);
    // Empties the entries and parses every line; why not, when the file cannot be read.
    std::optional<QString> loadScript(const QString &file);
    // Lower-cased: the default action for an empty name, none for "quit" (which
    // closes the program after the run), else the first action with that switch or token.
    Action *findAction(const QString &name);
    // Runs the entries. Called while a run goes on (a script line that runs a
    // script), it runs them within it: a stop, an error or "quit" then end the whole run.
    void run();
    void stop()
    {
        stopRequested_ = true;
        params_.commandEnd.wake();
    }
    // Runs the script's lines, then the run that started it goes on with its own
    // next entry. A script already running, itself or through other scripts, is
    // refused with onError.
    void runScriptFile(const QString &file);

    bool executing() const { return executing_; }
    bool quitAfterRun() const { return quitAfterRun_; }
    const std::vector<ScriptStep> &entries() const { return entries_; }
    void clearEntries() { entries_.clear(); }

protected:
    ActionParams &params_;

private:
    void parseScriptLine(const QString &line);
    void runEntries(const std::vector<ScriptStep> &entries);
    void runEntry(const ScriptStep &entry);
    // Serves the pending events of the program's event loop.
    void processMessages() const;

    const ActionList &actions_;
    bool stopRequested_ = false;
    bool executing_ = false;
    bool quitAfterRun_ = false;
    std::vector<ScriptStep> entries_;
    QStringList runningScripts_;  // canonical paths of the scripts being run, outermost first
};

class Script final : public ScriptRunner {
public:
    using ScriptRunner::ScriptRunner;
};

// Runs the command line once the window (or the headless runner) is ready.
class Switch final : public ScriptRunner {
public:
    using ScriptRunner::ScriptRunner;

    std::function<void()> onNoCommandLine;

    // Parses and runs the arguments, or reports that there are none; then drops them.
    void runCommandLine(const QStringList &arguments);
};

// The value of a script line's rest: trimmed, up to the first space, a double
// quote keeping spaces up to the next one; the quotes are not part of it.
QString extractScriptValue(const QString &rest);
