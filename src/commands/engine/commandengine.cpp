/*
 * Runs one command description over a snapshot of list entries on a worker thread. runCommand, on
 * the UI thread, takes the files and starts a CommandWorker whose run calls execute; execute
 * announces the start, goes through runFiles and runPasses for each file, announces the end, then
 * clears running_ and wakes whoever waits in waitForIdle. Every question, report and list change
 * the worker makes goes through synchronize, which runs it on the engine's thread while the worker
 * blocks. Abort state lives in atomics: abortedFile_ is compared with fileInProgress_, so "Abort"
 * applies only to the file that was in progress when it was asked for, while abortedAll_ applies
 * to every file.
 */
#include "commands/engine/commandengine.h"

#include "base/failurereason.h"
#include "base/fileio/filenames.h"
#include "commands/engine/command.h"
#include "commands/engine/commandfilelist.h"
#include "commands/engine/userinterface.h"
#include "files/item/iteminfo.h"
#include "files/item/listitem.h"
#include "files/item/videoitem.h"
#include "media/codecs/libavlog.h"

#include <QMetaObject>

#include <cerrno>
#include <exception>
#include <stdexcept>

#include <unistd.h>

void CommandWorker::run()
{
    engine_.execute();
}

CommandEngine::CommandEngine(QObject *parent) : QObject(parent) {}

// A negative wait has no limit; on the engine's thread it also serves the worker's synchronised
// calls, so the worker can finish before its thread is joined.
CommandEngine::~CommandEngine()
{
    waitForIdle(-1);
    if (thread_)
        thread_->wait();
}

CommandEngine::RunResult CommandEngine::runCommand(Command &cmd, const QStringList *params)
{
    // While serving_ is set, this call comes from inside one of the worker's synchronised calls;
    // the worker is blocked on that call, so waiting for it here would never end, and Busy is
    // returned instead.
    if (isRunning()) {
        // A run that has announced its end only has its worker to let go of.
        if (!finishing_.load(std::memory_order_acquire) || serving_)
            return RunResult::Busy;
        waitForIdle(-1);
    }
    if (!source_ || !destination_)
        return RunResult::Refused;
    if (!cmd.commandCondition(*this))
        return RunResult::Refused;
    // Cleared first, so a refused run leaves no files of an earlier run behind.
    files.clear();
    if (!takeFiles(cmd))
        return RunResult::Refused;
    runParams = params ? *params : QStringList();
    cmd_ = &cmd;
    fileInProgress_ = 0;
    abortedFile_ = kNoFile;
    abortedAll_ = false;
    discardStopped_ = false;
    // execute wakes the waiters just before it returns, so the previous worker may still be
    // running; destroying a running QThread through the unique_ptr is not allowed, hence the join.
    if (thread_)
        thread_->wait();
    thread_ = std::make_unique<CommandWorker>(*this);
    // Both flags are set before the worker starts, so isRunning is already true when runCommand
    // returns.
    finishing_ = false;
    running_ = true;
    thread_->start(QThread::HighestPriority);
    return RunResult::Started;
}

// Copies each entry's string and item reference, so the run does not depend on later changes to
// the list. Taken files are deselected and selectCurrent selects each one again once it is
// processed. Example: with 3 of 5 entries selected, fileCount is 3, files holds those three in
// list order, and none of the five is selected afterwards.
bool CommandEngine::takeFiles(const Command &cmd)
{
    CommandFileList &list = *source_;
    switch (cmd.scope) {
    case FileScope::None:
        fileCount = 0;
        return true;
    case FileScope::Single: {
        const int focused = list.focusedIndex();
        if (focused < 0 || focused >= list.count())
            return false;
        fileCount = 1;
        files.emplace_back(list.entryString(focused), list.entryItem(focused));
        return true;
    }
    case FileScope::Selection:
        if (list.selectedCount() == 0)
            return false;
        fileCount = list.selectedCount();
        for (int i = 0; i < list.count(); ++i) {
            if (list.isSelected(i)) {
                files.emplace_back(list.entryString(i), list.entryItem(i));
                list.setSelected(i, false);
            }
        }
        return true;
    case FileScope::All:
        if (list.count() == 0)
            return false;
        fileCount = list.count();
        for (int i = 0; i < list.count(); ++i)
            files.emplace_back(list.entryString(i), list.entryItem(i));
        for (int i = 0; i < list.count(); ++i)
            list.setSelected(i, false);
        return true;
    }
    return false;
}

// Only the index of the file in progress is recorded; once the worker moves on to the next index,
// fileAborted no longer matches it. doAbort runs on this thread, and an exception it throws is
// reported and not passed on.
void CommandEngine::abort()
{
    abortedFile_ = fileInProgress_.load();
    if (cmd_)
        reportingFailures([&] { cmd_->doAbort(*this); });
}

void CommandEngine::abortAll()
{
    abortedAll_ = true;
    if (cmd_)
        reportingFailures([&] { cmd_->doAbort(*this); });
}

void CommandEngine::abortAllDiscardingOutput()
{
    discardStopped_ = true;
    abortAll();
}

// Example: caption "Convert" and reason "disk full" give "Convert: disk full", reported as
// AllFailed. commandError may itself throw, since synchronize rethrows what the handler throws;
// that exception is swallowed.
bool CommandEngine::reportingFailures(const std::function<void()> &steps)
{
    std::exception_ptr failure;
    try {
        steps();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        return true;
    const QString reason = reasonOf(failure);
    const QString what = reason.isEmpty() ? tr("The command met an error it could not describe.") : reason;
    const QString caption = cmd_ ? cmd_->caption : QString();
    try {
        commandError(caption.isEmpty() ? what : tr("%1: %2").arg(caption, what), ErrorType::AllFailed);
    } catch (...) {
        // The user interface itself failed to show it: nothing is left to tell.
    }
    return false;
}

// kNoFile is -1 and never equals an index into files, so no file counts as aborted until abort is
// called.
bool CommandEngine::fileAborted() const
{
    return abortedAll_.load(std::memory_order_acquire) || abortedFile_.load() == fileInProgress_.load();
}

// abortSeen_ records that the pass saw the abort; reportAbortedFile uses it to tell a stopped pass
// from one that ran to its end.
bool CommandEngine::isAborted() const
{
    const bool aborted = fileAborted();
    if (aborted)
        abortSeen_ = true;
    return aborted;
}

// On the engine's thread, idleWait_ lets the worker's blocking calls go on being served while this
// thread waits; on any other thread a plain condition wait under idleMutex_ is enough.
bool CommandEngine::waitForIdle(int milliseconds) const
{
    const auto idle = [this] { return !isRunning(); };
    // The worker's synchronised calls need this thread: serve them while waiting.
    if (QThread::currentThread() == thread())
        return idleWait_.wait(idle, milliseconds);
    std::unique_lock lock(idleMutex_);
    if (milliseconds < 0) {
        idle_.wait(lock, idle);
        return true;
    }
    return idle_.wait_for(lock, std::chrono::milliseconds(milliseconds), idle);
}

void CommandEngine::execute()
{
    // The previous run's answer must not carry a to-all choice into this run.
    answer = kAnswerYes;
    Command &cmd = *cmd_;
    reportingFailures([&] {
        startOfCommand();
        if (files.empty()) {
            current = nullptr;
            pass = 1;
            // do/while: a command without files gets one pass even when passCount is 0.
            do {
                cmd.doExecution(nullptr, runParams, *this, pass);
                ++pass;
            } while (pass <= cmd.passCount);
        } else {
            runFiles();
        }
    });
    // From here on, a runCommand made outside a synchronised call waits for this worker rather
    // than returning Busy.
    finishing_ = true;
    reportingFailures([&] { endOfCommand(); });
    cmd_ = nullptr;
    current = nullptr;
    currentRef_.reset();
    {
        // running_ is written under the mutex, so a waiter cannot check the predicate and begin
        // waiting between this write and the notification.
        const std::lock_guard lock(idleMutex_);
        running_ = false;
    }
    // Both kinds of waiters are woken: waiters on other threads, and a wait on the engine's
    // thread.
    idle_.notify_all();
    idleWait_.wake();
}

void CommandEngine::runFiles()
{
    Command &cmd = *cmd_;
    const size_t count = files.size();
    // Refusals are only collected until a file is taken; after that the final error is never
    // built.
    QStringList refusals;  // of the files the command left out, while it took none
    bool tookOne = false;
    for (size_t i = 0; i < count; ++i) {
        if (abortedAll_)
            return;
        abortSeen_ = false;
        passesRun_ = 0;
        incompleteNote_.clear();
        fileInProgress_ = static_cast<int>(i);
        // currentRef_ keeps the item alive even if a pass removes it from the list.
        currentRef_ = files[i].second;
        current = currentRef_.get();
        bool visible = true;
        bool enabled = true;
        cmd.fileCondition(current, visible, enabled);
        if (!enabled) {
            const QString reason = cmd.fileRefusal(current);
            const QString refusal = reason.isEmpty() ? current->path : tr("%1: %2").arg(current->path, reason);
            if (!tookOne)
                refusals << refusal;
            synchronize([&] {
                if (onSkipFile)
                    onSkipFile(current, tr("%1 does not apply to %2.").arg(cmd.caption, refusal));
            });
            continue;
        }
        tookOne = true;
        // Copied because updateRename, updateReplace and updateRemove change or clear current
        // during the pass.
        const QString name = current->name;  // the pass may rename or remove the file
        // The libav log counters are read before and after, so the summary covers only this file's
        // passes.
        const LibavLogCounts logBefore = libavLogCounts();
        const auto *video = dynamic_cast<const VideoItem *>(current);
        const std::optional<QString> cutShort = cmd.readsFrames && video ? cutShortMessage(*video) : std::nullopt;
        runPasses();
        // A line of the run, not a question: a window working through a box of worn tapes
        // must not stop at each one until a box is closed.
        if (const std::optional<QString> summary = libavLogSummary(libavLogCounts() - logBefore, name))
            commandMessage(*summary);
        // An error that aborts nothing: the output holds what could be read, and a
        // batch run ends with status 1.
        if (cutShort && passesRun_ > 0 && !fileAborted() && errorType != ErrorType::AllFailed)
            commandError(*cutShort, ErrorType::None);
        if (fileAborted())
            reportAbortedFile(name);
        // Cancel ends the whole run, not just this file.
        if (answer == kAnswerCancel)
            return;
    }
    // A command that could take none of the files it was given did nothing at all: say why.
    if (!tookOne && !refusals.isEmpty()) {
        // Example: refusals "a.avi: no DV video" and "b.avi" give "Caption applies to none of the
        // files:\na.avi: no DV video.\nb.avi."
        const QString text = refusals.size() == 1
                               ? tr("%1 does not apply to %2.").arg(cmd.caption, refusals.first())
                               : tr("%1 applies to none of the files:\n%2.")
                                     .arg(cmd.caption, refusals.join(QStringLiteral(".\n")));
        commandError(text, ErrorType::Error);
    }
}

// abortSeen_ still false means that no pass polled the abort and the engine did not stop for it,
// so the pass ran to its end. passesRun_ 0 means that the file was stopped before any of its
// passes began.
void CommandEngine::reportAbortedFile(const QString &name)
{
    QString text;
    if (!abortSeen_)
        text = abortedAll_ ? tr("The command has been aborted after the work on %1, which could not be stopped.")
                           : tr("The work on %1 could not be stopped and has been completed.");
    else if (passesRun_ == 0)
        text = abortedAll_ ? tr("The command has been aborted before the work on %1.")
                           : tr("The work on %1 has been aborted before it began.");
    else
        text = abortedAll_ ? tr("The command has been aborted during the work on %1.")
                           : tr("The work on %1 has been aborted.");
    text = text.arg(name);
    if (!incompleteNote_.isEmpty())
        text += QLatin1Char(' ') + incompleteNote_;
    commandInformation(text);
}

void CommandEngine::runPasses()
{
    Command &cmd = *cmd_;
    pass = 1;
    // An aborted file begins no further pass; the engine has seen the abort for it.
    const auto stopHere = [this] {
        if (!fileAborted())
            return false;
        abortSeen_ = true;
        return true;
    };
    while (true) {
        if (stopHere())
            return;
        bool ok = true;
        // The question is asked only when verification fails and no earlier answer was No to all
        // or Yes to all. A failed verification after Yes to all runs the pass without asking.
        synchronize([&] {
            ok = cmd.fileVerification(current, runParams, pass, *this);
            if (!ok && answer != kAnswerNoToAll && answer != kAnswerYesToAll)
                answer = cmd.fileConfirmation(current, runParams, pass, *this);
            else if (!ok && answer == kAnswerNoToAll && onSkipFile)
                // Not asked again, yet left out all the same: said, as the first one was.
                onSkipFile(current, tr("%1: left out, as the question was answered No to all.").arg(current->path));
        });
        if (answer == kAnswerCancel || stopHere())
            return;
        // A skipped pass still moves on to the next pass.
        const bool skipped = !ok && (answer == kAnswerNo || answer == kAnswerNoToAll);
        if (!skipped) {
            synchronize([&] {
                selectCurrent();
                if (onStartFile)
                    onStartFile(current, runParams, pass);
            });
            // Reset before each pass, so an error from an earlier pass or file does not end this
            // one.
            errorType = ErrorType::None;
            ++passesRun_;
            cmd.doExecution(current, runParams, *this, pass);
            // An AllFailed pass ends this file's passes, and onEndFile is not called for it.
            if (errorType == ErrorType::AllFailed)
                return;
            synchronize([&] {
                if (onEndFile)
                    onEndFile(current, runParams, pass);
            });
        }
        ++pass;
        // Example: with passCount 0 or 1 the loop returns after pass 1; with 3 it returns after
        // pass 3.
        if (pass > cmd.passCount)
            return;
    }
}

void CommandEngine::selectCurrent()
{
    const int index = source_->indexOfItem(current);
    if (index >= 0)
        source_->setSelected(index, true);
    if (cmd_->updateDisplay == UpdateDisplay::EachFile)
        source_->refreshActiveFile();
}

void CommandEngine::startOfCommand()
{
    synchronize([&] {
        // Only multi-file scopes lock the source list; endOfCommand enables it again whatever the
        // scope.
        if (cmd_->scope == FileScope::Selection || cmd_->scope == FileScope::All)
            source_->setEnabled(false);
        if (onStartCommand)
            onStartCommand();
    });
}

void CommandEngine::endOfCommand()
{
    synchronize([&] {
        if (cmd_->updateDisplay == UpdateDisplay::AtEnd) {
            source_->refreshActiveFile();
            source_->refreshCounts();
        }
        source_->setEnabled(true);
        if (onEndCommand)
            onEndCommand();
    });
}

void CommandEngine::commandMessage(const QString &msg)
{
    // Stored before the handler runs, so the handler and later steps can read it from the engine.
    messageText = msg;
    synchronize([&] {
        if (onMessageCommand)
            onMessageCommand(msg);
    });
}

void CommandEngine::commandError(const QString &msg, ErrorType errorType)
{
    errorText = msg;
    // runPasses reads this field after doExecution; AllFailed ends the file's passes.
    this->errorType = errorType;
    synchronize([&] {
        if (onErrorCommand)
            onErrorCommand(msg, errorType);
    });
}

void CommandEngine::commandInformation(const QString &msg)
{
    synchronize([&] {
        if (onInformationCommand)
            onInformationCommand(msg);
    });
}

void CommandEngine::noteWritten(const QString &path)
{
    synchronize([&] {
        if (onFileWritten)
            onFileWritten(path);
    });
}

void CommandEngine::startProgress(int max)
{
    // Stored on the engine as well, for handlers that read the progress state.
    progressMax = max;
    progressPos = 0;
    synchronize([&] {
        if (onStartProgress)
            onStartProgress(max);
    });
}

void CommandEngine::setProgress(int pos)
{
    progressPos = pos;
    synchronize([&] {
        if (onSetProgress)
            onSetProgress(pos);
    });
}

void CommandEngine::endProgress()
{
    synchronize([&] {
        if (onEndProgress)
            onEndProgress();
    });
}

void CommandEngine::synchronize(const std::function<void()> &procedure)
{
    // A blocking queued call to the object's own thread would deadlock, so on that thread the
    // procedure runs directly.
    if (QThread::currentThread() == thread()) {
        procedure();
        return;
    }
    std::exception_ptr failure;
    // The worker blocks until the UI thread has run the procedure. An exception cannot cross that
    // call, so it is caught there and thrown again on the worker.
    QMetaObject::invokeMethod(
        this,
        [&] {
            // Lets runCommand tell that it is being called from inside one of the worker's calls.
            serving_ = true;
            try {
                procedure();
            } catch (...) {
                failure = std::current_exception();
            }
            serving_ = false;
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

Answer CommandEngine::ask(const QString &question)
{
    // The interface is told whether the run holds two or more files.
    return user_ ? user_->ask(question, fileCount >= 2) : kAnswerYesToAll;
}

ListItemRef CommandEngine::makeItem(const QString &path) const
{
    return fileClass_ ? fileClass_.fromPath(path) : std::make_shared<ListItem>(path);
}

// Nothing happens when the destination is not on disk; the item is built on the worker and only
// the insertion into the list runs on the UI thread.
void CommandEngine::updateAdd(const QString &dest)
{
    if (!pathExists(dest))
        return;
    const ListItemRef item = makeItem(dest);
    synchronize([&] {
        if (destination_)
            destination_->addItem(item);
    });
}

// current is cleared before the removal, while currentRef_ keeps the item alive until the next
// file or the end of execute.
void CommandEngine::updateRemove()
{
    ListItem *const item = current;
    current = nullptr;
    synchronize([&] {
        const int index = source_->indexOfItem(item);
        if (index >= 0)
            source_->removeItem(index);
    });
}

// current and currentRef_ are switched in the same synchronised call as the list, so the file's
// pointer always matches an item that is alive. If the old item is no longer in the list, current
// stays on it.
void CommandEngine::updateReload()
{
    const ListItemRef item = makeItem(current->path);
    synchronize([&] {
        const int index = source_->indexOfItem(current);
        if (index >= 0) {
            source_->replaceItem(index, item);
            currentRef_ = item;
            current = item.get();
        }
    });
}

// When the destination is missing, the source is kept and nothing changes. When the unlink fails,
// the throw leaves the list untouched.
void CommandEngine::updateReplace(const QString &dest)
{
    if (!pathExists(dest))
        return;
    // The source file is deleted from disk before its entry is replaced in the list.
    if (::unlink(encodeFileName(current->path).constData()) != 0)
        throw std::runtime_error(tr("%1 could not be deleted: %2")
                                     .arg(current->path, qt_error_string(errno))
                                     .toStdString());
    const ListItemRef item = makeItem(dest);
    ListItem *const old = current;
    current = nullptr;
    synchronize([&] {
        const int index = source_->indexOfItem(old);
        if (index >= 0)
            source_->removeItem(index);
        const int added = source_->addItem(item);
        if (!source_->hasActiveFile())
            source_->setFocusedIndex(added);
        source_->setSelected(added, true);
    });
}

void CommandEngine::updateRename(const QString &dest)
{
    // The rename commands have renamed the file already; a file still under its old
    // name is renamed here, and one that cannot be keeps its item as it is.
    if (current->path != dest && pathExists(current->path)) {
        // Example: a command that already renamed a.dv to b.dv leaves a.dv absent and b.dv
        // present, so only the item's path is updated.
        if (::rename(encodeFileName(current->path).constData(), encodeFileName(dest).constData()) != 0)
            throw std::runtime_error(tr("%1 could not be renamed to %2: %3")
                                         .arg(current->path, dest, qt_error_string(errno))
                                         .toStdString());
    } else if (!pathExists(dest)) {
        throw std::runtime_error(
            tr("%1 is no longer there to be renamed.").arg(current->path).toStdString());
    }
    current->setPath(dest);
    synchronize([&] { rejoinList(current); });
}

// Takes the item out of the list and adds it back, so the list places it at whatever index addItem
// gives. The item is then selected, and it is also focused when the list has no active file.
void CommandEngine::rejoinList(ListItem *item)
{
    const int index = source_->indexOfItem(item);
    if (index < 0)
        return;
    const int added = source_->addItem(source_->takeItem(index));
    if (!source_->hasActiveFile())
        source_->setFocusedIndex(added);
    source_->setSelected(added, true);
}
