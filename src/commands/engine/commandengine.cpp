#include "commands/engine/commandengine.h"

#include "base/failurereason.h"
#include "base/fileio/filenames.h"
#include "commands/engine/commanddescriptions.h"
#include "commands/engine/commandfilelist.h"
#include "commands/engine/userinterface.h"
#include "files/item/listfichier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

#include <cerrno>
#include <exception>
#include <stdexcept>

#include <unistd.h>

void TceThread::SignalGraphEnd()
{
    {
        const std::lock_guard lock(mutex_);
        graphEnded_ = true;
    }
    signalled_.notify_one();
}

bool TceThread::WaitGraphEnd(int milliseconds)
{
    std::unique_lock lock(mutex_);
    const bool ended = signalled_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return graphEnded_; });
    graphEnded_ = false;
    return !ended;
}

void TceThread::run()
{
    engine_.Execute();
}

TCommandEngine::TCommandEngine(QObject *parent) : QObject(parent) {}

TCommandEngine::~TCommandEngine()
{
    WaitForIdle(-1);
    if (thread_)
        thread_->wait();
}

TCommandEngine::RunResult TCommandEngine::RunCommand(tCustomCmd &cmd, const QStringList *params)
{
    if (IsRunning()) {
        // A run that has announced its end only has its worker to let go of.
        if (!finishing_.load(std::memory_order_acquire) || serving_)
            return RunResult::Busy;
        WaitForIdle(-1);
    }
    if (!source_ || !destination_)
        return RunResult::Refused;
    if (!cmd.CommandCondition(*this))
        return RunResult::Refused;
    Files.clear();
    if (!TakeFiles(cmd))
        return RunResult::Refused;
    Params = params ? *params : QStringList();
    cmd_ = &cmd;
    fileInProgress_ = 0;
    abortedFile_ = kNoFile;
    abortedAll_ = false;
    if (thread_)
        thread_->wait();
    thread_ = std::make_unique<TceThread>(*this);
    finishing_ = false;
    running_ = true;
    thread_->start(QThread::HighestPriority);
    return RunResult::Started;
}

bool TCommandEngine::TakeFiles(const tCustomCmd &cmd)
{
    TCommandFileList &list = *source_;
    switch (cmd.Nombre) {
    case TcmdNombre::fnNone:
        FileCount = 0;
        return true;
    case TcmdNombre::fnSingle: {
        const int focused = list.FocusedIndex();
        if (focused < 0 || focused >= list.Count())
            return false;
        FileCount = 1;
        Files.emplace_back(list.EntryString(focused), list.EntryItem(focused));
        return true;
    }
    case TcmdNombre::fnSelect:
        if (list.SelectedCount() == 0)
            return false;
        FileCount = list.SelectedCount();
        for (int i = 0; i < list.Count(); ++i) {
            if (list.IsSelected(i)) {
                Files.emplace_back(list.EntryString(i), list.EntryItem(i));
                list.SetSelected(i, false);
            }
        }
        return true;
    case TcmdNombre::fnAll:
        if (list.Count() == 0)
            return false;
        FileCount = list.Count();
        for (int i = 0; i < list.Count(); ++i)
            Files.emplace_back(list.EntryString(i), list.EntryItem(i));
        for (int i = 0; i < list.Count(); ++i)
            list.SetSelected(i, false);
        return true;
    }
    return false;
}

void TCommandEngine::Abort()
{
    abortedFile_ = fileInProgress_.load();
    if (cmd_)
        ReportingFailures([&] { cmd_->DoAbort(*this); });
}

void TCommandEngine::AbortAll()
{
    abortedAll_ = true;
    if (cmd_)
        ReportingFailures([&] { cmd_->DoAbort(*this); });
}

bool TCommandEngine::ReportingFailures(const std::function<void()> &steps)
{
    std::exception_ptr failure;
    try {
        steps();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        return true;
    const QString reason = ReasonOf(failure);
    const QString what = reason.isEmpty() ? QStringLiteral("The command met an error it could not describe.") : reason;
    const QString caption = cmd_ ? cmd_->Caption : QString();
    try {
        CommandError(caption.isEmpty() ? what : caption + QStringLiteral(": ") + what, TErrorType::etAllError);
    } catch (...) {
        // The user interface itself failed to show it: nothing is left to tell.
    }
    return false;
}

bool TCommandEngine::FileAborted() const
{
    return abortedAll_.load(std::memory_order_acquire) || abortedFile_.load() == fileInProgress_.load();
}

bool TCommandEngine::IsAborted() const
{
    const bool aborted = FileAborted();
    if (aborted)
        abortSeen_ = true;
    return aborted;
}

bool TCommandEngine::WaitForIdle(int milliseconds) const
{
    QDeadlineTimer deadline(milliseconds < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(milliseconds));
    if (QThread::currentThread() == thread()) {
        // The worker's synchronised calls need this thread: serve them while waiting.
        while (IsRunning() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            std::unique_lock lock(idleMutex_);
            idle_.wait_for(lock, std::chrono::milliseconds(2), [this] { return !IsRunning(); });
        }
        return !IsRunning();
    }
    std::unique_lock lock(idleMutex_);
    const auto idle = [this] { return !IsRunning(); };
    if (deadline.isForever()) {
        idle_.wait(lock, idle);
        return true;
    }
    return idle_.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()), idle);
}

void TCommandEngine::Execute()
{
    Answer = kAnswerYes;
    tCustomCmd &cmd = *cmd_;
    ReportingFailures([&] {
        StartOfCommand();
        if (Files.empty()) {
            Current = nullptr;
            Passe = 1;
            do {
                cmd.DoExecution(nullptr, Params, *this, Passe);
                ++Passe;
            } while (Passe <= cmd.NbPasses);
        } else {
            RunFiles();
        }
    });
    finishing_ = true;
    ReportingFailures([&] { EndOfCommand(); });
    cmd_ = nullptr;
    Current = nullptr;
    currentRef_.reset();
    {
        const std::lock_guard lock(idleMutex_);
        running_ = false;
    }
    idle_.notify_all();
}

void TCommandEngine::RunFiles()
{
    tCustomCmd &cmd = *cmd_;
    const size_t count = Files.size();
    QStringList refusals;  // of the files the command left out, while it took none
    bool tookOne = false;
    for (size_t i = 0; i < count; ++i) {
        if (abortedAll_)
            return;
        abortSeen_ = false;
        passesRun_ = 0;
        incompleteNote_.clear();
        fileInProgress_ = static_cast<int>(i);
        currentRef_ = Files[i].second;
        Current = currentRef_.get();
        bool visible = true;
        bool enabled = true;
        cmd.FileCondition(Current, visible, enabled);
        if (!enabled) {
            const QString reason = cmd.FileRefusal(Current);
            const QString refusal = Current->path + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
            if (!tookOne)
                refusals << refusal;
            Synchronize([&] {
                if (OnSkipFichier)
                    OnSkipFichier(Current, cmd.Caption + QStringLiteral(" does not apply to ") + refusal +
                                               QStringLiteral("."));
            });
            continue;
        }
        tookOne = true;
        const QString name = Current->name;  // the pass may rename or remove the file
        RunPasses();
        if (FileAborted())
            ReportAbortedFile(name);
        if (Answer == kAnswerCancel)
            return;
    }
    // A command that could take none of the files it was given did nothing at all: say why.
    if (!tookOne && !refusals.isEmpty()) {
        const QString text = refusals.size() == 1
                               ? cmd.Caption + QStringLiteral(" does not apply to ") + refusals.first() + u'.'
                               : cmd.Caption + QStringLiteral(" applies to none of the files:\n") +
                                     refusals.join(QStringLiteral(".\n")) + u'.';
        CommandError(text, TErrorType::etError);
    }
}

void TCommandEngine::ReportAbortedFile(const QString &name)
{
    QString text;
    if (!abortSeen_)
        text = abortedAll_ ? QStringLiteral("The command has been aborted after the work on %1, which could not be "
                                            "stopped.")
                           : QStringLiteral("The work on %1 could not be stopped and has been completed.");
    else if (passesRun_ == 0)
        text = abortedAll_ ? QStringLiteral("The command has been aborted before the work on %1.")
                           : QStringLiteral("The work on %1 has been aborted before it began.");
    else
        text = abortedAll_ ? QStringLiteral("The command has been aborted during the work on %1.")
                           : QStringLiteral("The work on %1 has been aborted.");
    text = text.arg(name);
    if (!incompleteNote_.isEmpty())
        text += QLatin1Char(' ') + incompleteNote_;
    CommandInformation(text);
}

void TCommandEngine::RunPasses()
{
    tCustomCmd &cmd = *cmd_;
    Passe = 1;
    // An aborted file begins no further pass; the engine has seen the abort for it.
    const auto stopHere = [this] {
        if (!FileAborted())
            return false;
        abortSeen_ = true;
        return true;
    };
    while (true) {
        if (stopHere())
            return;
        bool ok = true;
        Synchronize([&] {
            ok = cmd.FileVerification(Current, Params, Passe, *this);
            if (!ok && Answer != kAnswerNoToAll && Answer != kAnswerYesToAll)
                Answer = cmd.FileConfirmation(Current, Params, Passe, *this);
        });
        if (Answer == kAnswerCancel || stopHere())
            return;
        const bool skipped = !ok && (Answer == kAnswerNo || Answer == kAnswerNoToAll);
        if (!skipped) {
            Synchronize([&] {
                SelectCurrent();
                if (OnStartFichier)
                    OnStartFichier(Current, Params, Passe);
            });
            ErrorType = TErrorType::etNoError;
            ++passesRun_;
            cmd.DoExecution(Current, Params, *this, Passe);
            if (ErrorType == TErrorType::etAllError)
                return;
            Synchronize([&] {
                if (OnEndFichier)
                    OnEndFichier(Current, Params, Passe);
            });
        }
        ++Passe;
        if (Passe > cmd.NbPasses)
            return;
    }
}

void TCommandEngine::SelectCurrent()
{
    const int index = source_->IndexOfItem(Current);
    if (index >= 0)
        source_->SetSelected(index, true);
    if (cmd_->UpdateDisplay == TUpdateDisplay::udEach)
        source_->RefreshActiveFile();
}

void TCommandEngine::StartOfCommand()
{
    Synchronize([&] {
        if (cmd_->Nombre == TcmdNombre::fnSelect || cmd_->Nombre == TcmdNombre::fnAll)
            source_->SetEnabled(false);
        if (OnStartCommand)
            OnStartCommand();
    });
}

void TCommandEngine::EndOfCommand()
{
    Synchronize([&] {
        if (cmd_->UpdateDisplay == TUpdateDisplay::udFinal) {
            source_->RefreshActiveFile();
            source_->RefreshCounts();
        }
        source_->SetEnabled(true);
        if (OnEndCommand)
            OnEndCommand();
    });
}

void TCommandEngine::CommandMessage(const QString &msg)
{
    MessageText = msg;
    Synchronize([&] {
        if (OnMessageCommand)
            OnMessageCommand(msg);
    });
}

void TCommandEngine::CommandError(const QString &msg, TErrorType errorType)
{
    ErrorText = msg;
    ErrorType = errorType;
    Synchronize([&] {
        if (OnErrorCommand)
            OnErrorCommand(msg, errorType);
    });
}

void TCommandEngine::CommandInformation(const QString &msg)
{
    Synchronize([&] {
        if (OnInformationCommand)
            OnInformationCommand(msg);
    });
}

void TCommandEngine::StartProgress(int max)
{
    ProgressMax = max;
    ProgressPos = 0;
    Synchronize([&] {
        if (OnStartProgress)
            OnStartProgress(max);
    });
}

void TCommandEngine::SetProgress(int pos)
{
    ProgressPos = pos;
    Synchronize([&] {
        if (OnSetProgress)
            OnSetProgress(pos);
    });
}

void TCommandEngine::EndProgress()
{
    Synchronize([&] {
        if (OnEndProgress)
            OnEndProgress();
    });
}

bool TCommandEngine::WaitGraphEnd(int milliseconds)
{
    return thread_ ? thread_->WaitGraphEnd(milliseconds) : true;
}

void TCommandEngine::SignalGraphEnd()
{
    if (thread_)
        thread_->SignalGraphEnd();
}

void TCommandEngine::Synchronize(const std::function<void()> &procedure)
{
    if (QThread::currentThread() == thread()) {
        procedure();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        this,
        [&] {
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

TMsgAnswer TCommandEngine::Ask(const QString &question)
{
    return user_ ? user_->Ask(question, FileCount >= 2) : kAnswerYesToAll;
}

TFichierRef TCommandEngine::MakeItem(const QString &path) const
{
    return fichierClass_ ? fichierClass_.fromPath(path) : std::make_shared<TAbstractListFichier>(path);
}

void TCommandEngine::UpdateAdd(const QString &dest)
{
    if (!PathExists(dest))
        return;
    const TFichierRef item = MakeItem(dest);
    Synchronize([&] {
        if (destination_)
            destination_->AddItem(item);
    });
}

void TCommandEngine::UpdateRemove()
{
    TAbstractListFichier *const item = Current;
    Current = nullptr;
    Synchronize([&] {
        const int index = source_->IndexOfItem(item);
        if (index >= 0)
            source_->RemoveItem(index);
    });
}

void TCommandEngine::UpdateReload()
{
    const TFichierRef item = MakeItem(Current->path);
    Synchronize([&] {
        const int index = source_->IndexOfItem(Current);
        if (index >= 0) {
            source_->ReplaceItem(index, item);
            currentRef_ = item;
            Current = item.get();
        }
    });
}

void TCommandEngine::UpdateReplace(const QString &dest)
{
    if (!PathExists(dest))
        return;
    if (::unlink(EncodeFileName(Current->path).constData()) != 0)
        throw std::runtime_error(QStringLiteral("%1 could not be deleted: %2")
                                     .arg(Current->path, qt_error_string(errno))
                                     .toStdString());
    const TFichierRef item = MakeItem(dest);
    TAbstractListFichier *const old = Current;
    Current = nullptr;
    Synchronize([&] {
        const int index = source_->IndexOfItem(old);
        if (index >= 0)
            source_->RemoveItem(index);
        const int added = source_->AddItem(item);
        if (!source_->HasActiveFile())
            source_->SetFocusedIndex(added);
        source_->SetSelected(added, true);
    });
}

void TCommandEngine::UpdateRename(const QString &dest)
{
    // The rename commands have renamed the file already; a file still under its old
    // name is renamed here, and one that cannot be keeps its item as it is.
    if (Current->path != dest && PathExists(Current->path)) {
        if (::rename(EncodeFileName(Current->path).constData(), EncodeFileName(dest).constData()) != 0)
            throw std::runtime_error(QStringLiteral("%1 could not be renamed to %2: %3")
                                         .arg(Current->path, dest, qt_error_string(errno))
                                         .toStdString());
    } else if (!PathExists(dest)) {
        throw std::runtime_error(
            QStringLiteral("%1 is no longer there to be renamed.").arg(Current->path).toStdString());
    }
    Current->SetPath(dest);
    Synchronize([&] { RejoinList(Current); });
}

void TCommandEngine::RejoinList(TAbstractListFichier *item)
{
    const int index = source_->IndexOfItem(item);
    if (index < 0)
        return;
    const int added = source_->AddItem(source_->TakeItem(index));
    if (!source_->HasActiveFile())
        source_->SetFocusedIndex(added);
    source_->SetSelected(added, true);
}
