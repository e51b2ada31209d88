// The command engine: runs one command description over files of the list, one
// file and one pass after the other, on a worker thread of its own (CommandWorker),
// asking the command's questions, reporting its messages, errors and progress,
// honouring "Abort" and "Abort all" and applying the command's changes to the list.
//
// "Abort" is for the file in progress: a pass that polls isAborted stops, one that
// cannot be stopped runs to its end, the file's later passes are not begun, and the
// run goes on with the next file. "Abort all" does the same and ends the run there.
// Either way a message names the file and what its pass left behind.
//
// The engine lives on the UI thread, which owns the file lists and the user
// interface. runCommand, Abort and abortAll are called there. Everything the
// worker reports or asks, and every change of the list, runs on the UI thread
// through Synchronize, while the worker waits; nothing is queued without waiting.
// One run at a time: a runCommand during a run is refused, except once the run has
// announced its end (a script's next line), when it waits for the worker to finish.
#pragma once

#include "base/eventwait.h"
#include "commands/engine/commandtypes.h"
#include "files/item/itemfactory.h"

#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CommandFileList;
class UserInterface;
class Command;
class CommandEngine;

// The worker of one run. It ends with the run.
class CommandWorker final : public QThread {
public:
    explicit CommandWorker(CommandEngine &engine) : engine_(engine) {}

protected:
    void run() override;

private:
    CommandEngine &engine_;
};

class CommandEngine : public QObject {
    Q_OBJECT

public:
    using FileEvent = std::function<void(ListItem *aFile, const QStringList &aParams, int pass)>;

    explicit CommandEngine(QObject *parent = nullptr);
    // Waits for a run in progress to end.
    ~CommandEngine() override;

    // Set up on the UI thread before any run.
    // The class of the items made for new and reloaded files.
    void setFileClass(const ItemFactory &itemClass) { fileClass_ = itemClass; }
    void setSourceFileListbox(CommandFileList *list) { source_ = list; }
    void setDestFileListbox(CommandFileList *list) { destination_ = list; }
    void setUserInterface(UserInterface *user) { user_ = user; }
    UserInterface *userInterface() const { return user_; }

    enum class RunResult {
        Started,
        Refused,  // no list, the command's condition, nothing to take: nothing happened
        Busy,     // a run is in progress; nothing happened
    };
    // UI thread. Returns at once; the run goes on on the worker.
    RunResult runCommand(Command &cmd, const QStringList *params = nullptr);
    void abort();
    void abortAll();
    // Quitting: aborts the run, and what its stopped pass wrote is removed rather than
    // kept, since no one is left to be told of it. A file that was there stays.
    void abortAllDiscardingOutput();
    bool isRunning() const { return running_.load(std::memory_order_acquire); }
    // Waits for the run in progress to end; false after the time (negative: no limit).
    // On the engine's thread it serves the worker's synchronised calls meanwhile.
    bool waitForIdle(int milliseconds) const;

    // Worker thread.
    // The file in progress is to stop: "Abort" was asked during it, or "Abort all".
    bool isAborted() const;
    // The output a stopped pass wrote is to be removed (abortAllDiscardingOutput).
    bool discardsStoppedOutput() const { return discardStopped_.load(std::memory_order_acquire); }
    // What a pass stopped by an abort leaves behind ("... is incomplete: ..."), for
    // the message that ends the file.
    void noteIncomplete(const QString &note) { incompleteNote_ = note; }
    void commandMessage(const QString &msg);
    void commandError(const QString &msg, ErrorType errorType);
    // A message the user should read, not an error.
    void commandInformation(const QString &msg);
    // The pass wrote this file for the user (not one the list takes in).
    void noteWritten(const QString &path);
    void startProgress(int max);
    void setProgress(int pos);
    void endProgress();
    // Runs the procedure on the engine's thread and waits for it; an exception it
    // throws is thrown again here. Run directly when already on that thread.
    void synchronize(const std::function<void()> &procedure);
    // A confirmation question through the user interface (Yes to all without one).
    Answer ask(const QString &question);

    // The list updates that carry out a command's updateFile value, on the worker. A
    // replace whose source cannot be deleted, or a rename the disk refuses, throws
    // with the reason.
    void updateAdd(const QString &dest);
    void updateRemove();
    void updateReload();
    void updateReplace(const QString &dest);
    void updateRename(const QString &dest);

    // The state of the run; written by the worker, read by the handlers it calls.
    ErrorType errorType = ErrorType::None;
    QString errorText;
    Answer answer = kAnswerYes;
    QStringList runParams;
    ListItem *current = nullptr;
    std::vector<std::pair<QString, ListItemRef>> files;
    int pass = 0;
    QString messageText;
    int fileCount = 0;
    int progressMax = 0;
    int progressPos = 0;
    Command *cmd() const { return cmd_; }

    // Events, run on the UI thread while the worker waits.
    std::function<void()> onStartCommand;
    std::function<void()> onEndCommand;
    FileEvent onStartFile;
    FileEvent onEndFile;
    // A file the command's condition left out, with the sentence saying why; the
    // window says nothing (its actions are disabled when no file qualifies), a
    // batch run tells the user.
    std::function<void(ListItem *aFile, const QString &aMsg)> onSkipFile;
    std::function<void(const QString &aMsg)> onMessageCommand;
    std::function<void(const QString &aMsg, ErrorType aErrorType)> onErrorCommand;
    std::function<void(const QString &aMsg)> onInformationCommand;
    std::function<void(const QString &path)> onFileWritten;
    std::function<void(int progress)> onStartProgress;
    std::function<void(int progress)> onSetProgress;
    std::function<void()> onEndProgress;

private:
    friend class CommandWorker;

    bool takeFiles(const Command &cmd);
    // Runs the steps; an exception they let out is reported as an error that ends
    // the command (AllFailed, with its reason). False when one was.
    bool reportingFailures(const std::function<void()> &steps);
    void execute();
    void runFiles();
    void runPasses();
    void startOfCommand();
    void endOfCommand();
    void selectCurrent();
    bool fileAborted() const;
    void reportAbortedFile(const QString &name);
    ListItemRef makeItem(const QString &path) const;
    void rejoinList(ListItem *item);

    ItemFactory fileClass_;
    ListItemRef currentRef_;  // keeps Current alive while the list lets go of it
    CommandFileList *source_ = nullptr;
    CommandFileList *destination_ = nullptr;
    UserInterface *user_ = nullptr;
    Command *cmd_ = nullptr;
    std::unique_ptr<CommandWorker> thread_;
    static constexpr int kNoFile = -1;
    std::atomic<int> fileInProgress_{0};     // index in Files; 0 for a command without files
    std::atomic<int> abortedFile_{kNoFile};  // the file "Abort" was asked for
    std::atomic<bool> abortedAll_{false};
    std::atomic<bool> discardStopped_{false};
    mutable std::atomic<bool> abortSeen_{false};  // a pass polled the file's abort, or the engine stopped for it
    int passesRun_ = 0;                           // of the file in progress
    QString incompleteNote_;
    std::atomic<bool> running_{false};
    std::atomic<bool> finishing_{false};  // the end of the command is being announced
    bool serving_ = false;                // the engine's thread runs a call of the worker
    mutable std::mutex idleMutex_;
    mutable std::condition_variable idle_;  // the run has ended, for waits on other threads
    mutable EventWait idleWait_;            // the same, for waits on the engine's thread
};
