// The headless batch mode: the command line's arguments run as in the window, with
// no window. Questions get the answer chosen up front, messages and progress go to
// the error stream, a RIFF report the window would show goes to the standard output,
// and the exit status says how it went. The preferences are read
// as the window reads them and never written. The program's main thread.
#pragma once

#include "actions/appcontroller.h"
#include "actions/batchuser.h"
#include "prefs/runsettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <vector>

// Preferences for this run only, never saved: a file read in place of the user's
// (--prefs), and settings over them (--set), the last of a name winning.
struct RunPreferences {
    std::optional<Preferences> given;
    std::vector<RunSettingValue> settings;

    bool any() const { return given || !settings.empty(); }
    // What the run works with: the file given or the saved preferences, the settings over them.
    Preferences over(const Preferences &saved) const;
};

class BatchRunner {
public:
    enum ExitStatus { kOk = 0, kFailed = 1, kUsage = 2, kInterrupted = 130 };

    // yes: every question is answered Yes to all, else No to all.
    BatchRunner(bool yes, std::FILE *messages, bool terminal, RunPreferences runPreferences = {});

    // Runs the arguments to their end ("quit" implied).
    int run(const QStringList &args);
    // "Abort all" from a signal's handler (via the event loop): the run ends at once.
    void interrupt();

    AppController &controller() { return app_; }

private:
    BatchUser user_;
    RunPreferences runPreferences_;
    AppController app_;
    bool interrupted_ = false;
    int worked_ = 0;       // files the commands began to work on
    QStringList written_;  // the files the commands wrote, first to last
    // A destination whose inode last changed before the run was there before it: an
    // aborted or failed file left it as it was, and the summary does not count it as
    // written. (Not its modification time: an export dates its file to the recording.)
    const QDateTime started_ = QDateTime::currentDateTimeUtc();
};
