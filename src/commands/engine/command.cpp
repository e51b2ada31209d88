/*
 * Carries out the batch command descriptions for the engine. Each virtual step falls back to a
 * default when its handler is unset, so a bare description runs nothing, passes every file and
 * answers yes to all. FastCommand runs each pass inside guarded, which turns any exception into
 * one error message. FileCommand stores a destination in fileVerification that doExecution and
 * applyUpdate read later. GraphCommand runs the built media graph with per-percent progress and
 * abort checks, and decides what an output that was stopped halfway becomes. RenameCommand
 * computes its destination again when it confirms and when it executes.
 */
#include "commands/engine/command.h"

#include "base/failurereason.h"
#include "base/fileio/atomicfile.h"
#include "base/fileio/filenames.h"
#include "base/textformat.h"
#include "commands/engine/commandengine.h"
#include "files/item/durationformat.h"
#include "files/item/listitem.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediaseeking.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <exception>

namespace {

// Translated when asked, not at start-up: the translator is installed later.
QString severalCustomLine()
{
    return QCoreApplication::translate(
        "Command", "If you answer \"Yes to all\" or \"No to all\", no more confirmation will be requested.");
}

// Second line of FileCommand's overwrite question, used only when the run holds two or more files.
QString severalOverwriteLine()
{
    return QCoreApplication::translate("Command",
                                       "If you answer \"All\", then no more confirmation will be requested");
}

// Second line that severalFilesQuestion adds to RenameCommand's question.
QString severalRenameLine()
{
    return QCoreApplication::translate("Command",
                                       "If you answer \"All\", then no more confirmation will be requested.");
}

// What a graph stopped at `done` of `total` (100-ns units) leaves in its output.
QString incompleteOutputText(const QString &output, int64_t done, int64_t total)
{
    // The output path goes in unchanged as %1; both counts go through millisecondDurationText
    // before they are placed.
    return QCoreApplication::translate("Command", "%1 is incomplete: it holds only the first %2 of %3.")
        .arg(output, millisecondDurationText(done), millisecondDurationText(total));
}

// Where a pass stopped halfway keeps what it wrote: under the destination's name when
// nothing has it, else under the first free "(incomplete)" name beside it.
QString keptNameIfStopped(const QString &destination)
{
    // A free destination is kept under its own name. Otherwise incompleteName is tried with
    // attempts 1, 2, … until one names no existing path: if the destination and attempt 1 both
    // exist, attempt 2 is returned. The loop has no other way out.
    if (!pathExists(destination))
        return destination;
    for (int attempt = 1;; ++attempt)
        if (const QString name = incompleteName(destination, attempt); !pathExists(name))
            return name;
}

}  // namespace

// Only forwards to onExecution: no start message, no list update, and nothing is caught, so an
// exception from the handler propagates to the caller.
void Command::doExecution(ListItem *file, const QStringList &params, CommandEngine &ce, int pass)
{
    if (onExecution)
        onExecution(file, params, ce, pass);
}

void Command::doAbort(CommandEngine &ce)
{
    if (onAbort)
        onAbort(ce);
}

// With no handler, every file passes.
bool Command::fileVerification(ListItem *file, const QStringList &params, int pass,
                                  CommandEngine &ce)
{
    return onFileVerification ? onFileVerification(file, params, ce, pass) : true;
}

// Without a handler the answer is yes-to-all and ce.ask is never called. With one, the handler's
// text becomes the question, and the several-files line is added when the run holds two or more
// files.
Answer Command::fileConfirmation(ListItem *file, const QStringList &params, int pass,
                                        CommandEngine &ce)
{
    if (!onFileConFirmation)
        return kAnswerYesToAll;
    return ce.ask(severalFilesQuestion(onFileConFirmation(file, params, ce, pass), severalCustomLine(), ce));
}

// No condition handler means true.
bool Command::commandCondition(CommandEngine &ce)
{
    return onCommandCondition ? onCommandCondition(ce) : true;
}

// No confirmation handler means true.
bool Command::commandConfirmation(CommandEngine &ce)
{
    return onCommandConFirmation ? onCommandConFirmation(ce) : true;
}

// Both flags are set to true before the handler runs, so a handler need only clear the one it
// refuses; without a handler every file is shown and enabled.
void Command::fileCondition(ListItem *file, bool &visible, bool &enabled)
{
    visible = true;
    enabled = true;
    if (onFileCondition)
        onFileCondition(file, visible, enabled);
}

// Empty both when no handler is set and when the handler gives no reason.
QString Command::fileRefusal(ListItem *file) const
{
    return onFileRefusal ? onFileRefusal(file) : QString();
}

// Two or more files add the second line after CRLF; with fileCount 1 the question is returned
// unchanged.
QString Command::severalFilesQuestion(const QString &question, const QString &secondLine, const CommandEngine &ce)
{
    return ce.fileCount >= 2 ? question + QStringLiteral("\r\n") + secondLine : question;
}

// The file's name fills the first placeholder and the pass number the second; a null file gives an
// empty name, and an empty startMessage sends nothing.
void FastCommand::sendStartMessage(ListItem *file, CommandEngine &ce, int pass) const
{
    if (!startMessage.isEmpty())
        ce.commandMessage(formatText(startMessage, {file ? file->name : QString(), pass}));
}

// A null file gives an empty path in the message.
void FastCommand::sendErrorMessage(ListItem *file, CommandEngine &ce, int pass,
                                const QString &reason) const
{
    const QString path = file ? file->path : QString();
    QString text;
    if (!errorMessage.isEmpty()) {
        text = formatText(errorMessage, {path, pass});
        if (!reason.isEmpty())
            text += QStringLiteral("\n") + reason;
    } else {
        // Without a message of its own the command still says what failed: errors never vanish.
        text = !reason.isEmpty() ? reason
                                 : QCoreApplication::translate("Command", "%1 failed for %2.").arg(caption, path);
    }
    // Every report from this method goes out at Error severity.
    ce.commandError(text, ErrorType::Error);
}

// An exception of any type ends the steps where it was thrown, so later steps such as the list
// update do not run. It is kept and reported after the try block, with reasonOf giving its text.
void FastCommand::guarded(ListItem *file, CommandEngine &ce, int pass,
                       const std::function<void()> &steps) const
{
    std::exception_ptr failure;
    try {
        steps();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        sendErrorMessage(file, ce, pass, reasonOf(failure));
}

// Message, handler, then update: a handler that throws leaves the list unchanged for this pass.
// Only Remove and Reload act here; every other updateFile value is ignored by this kind.
void FastCommand::doExecution(ListItem *file, const QStringList &params, CommandEngine &ce, int pass)
{
    guarded(file, ce, pass, [&] {
        sendStartMessage(file, ce, pass);
        if (onExecution)
            onExecution(file, params, ce, pass);
        if (updateFile == UpdateFile::Remove)
            ce.updateRemove();
        else if (updateFile == UpdateFile::Reload)
            ce.updateReload();
    });
}

// testEmptyDestination makes Add, Replace and Rename need a non-empty destination. With false, an
// empty destination is passed on as it is; Remove and Reload never look at it.
void FileCommand::applyUpdate(CommandEngine &ce, bool testEmptyDestination) const
{
    const bool hasDestination = !testEmptyDestination || !destination.isEmpty();
    switch (updateFile) {
    case UpdateFile::None:
        break;
    case UpdateFile::Add:
        if (hasDestination)
            ce.updateAdd(destination);
        break;
    case UpdateFile::Remove:
        ce.updateRemove();
        break;
    case UpdateFile::Reload:
        ce.updateReload();
        break;
    case UpdateFile::Replace:
        if (hasDestination)
            ce.updateReplace(destination);
        break;
    case UpdateFile::Rename:
        if (hasDestination)
            ce.updateRename(destination);
        break;
    }
}

// destination is the one fileVerification stored for this file and pass; passing true keeps a pass
// without one from adding, replacing or renaming.
void FileCommand::doExecution(ListItem *file, const QStringList &params, CommandEngine &ce, int pass)
{
    guarded(file, ce, pass, [&] {
        sendStartMessage(file, ce, pass);
        if (onDestExecution)
            onDestExecution(file, destination, params, ce, pass);
        applyUpdate(ce, true);
    });
}

// Without onDestination the stored destination is left as it was and the file passes. Otherwise
// the new destination is stored, and the check fails when anything already exists there.
bool FileCommand::fileVerification(ListItem *file, const QStringList &params, int pass, CommandEngine &)
{
    if (!onDestination)
        return true;
    destination = onDestination(file, params, pass);
    return !pathExists(destination);
}

// Asks about the destination stored by fileVerification; two or more files add the overwrite line
// after CRLF.
Answer FileCommand::fileConfirmation(ListItem *, const QStringList &, int, CommandEngine &ce)
{
    if (ce.fileCount >= 2)
        return ce.ask(QCoreApplication::translate("Command", "Do you really want to delete the existing file %1?")
                          .arg(destination)
                      + QStringLiteral("\r\n") + severalOverwriteLine());
    return ce.ask(
        QCoreApplication::translate("Command", "Do you really want to delete the existing file %1").arg(destination));
}

// Without a build handler the pass does nothing, not even its start message.
void GraphCommand::doExecution(ListItem *file, const QStringList &params, CommandEngine &ce, int pass)
{
    if (!onBuildGraph)
        return;
    guarded(file, ce, pass, [&] {
        sendStartMessage(file, ce, pass);
        // A build handler that processes a stretch (a scene) sets both; the others
        // get the duration of their own graph measured.
        duration = 0;
        begin = 0;
        // Taken before the build can create anything, so it reflects what existed before this
        // pass; it is the path removed when a stopped output is discarded, and empty when there is
        // no destination.
        const QString keptIfStopped = destination.isEmpty() ? QString() : keptNameIfStopped(destination);
        const GraphBuildResult built = onBuildGraph(file, destination, params, pass);
        MediaSeeking *const seeking = built.seeking;
        // A build that returns neither a seeking interface nor an error skips the graph and goes
        // straight to the list update.
        if (!seeking && !built.error.isEmpty()) {
            sendErrorMessage(file, ce, pass, built.error);
            return;
        }
        if (seeking) {
            if (duration == 0)
                duration = seeking->getDuration().value_or(0);
            // A zero or unknown duration ends the pass with no progress, no error and no list
            // update.
            if (duration == 0)
                return;
            QString failure;
            std::optional<int64_t> stoppedAt;  // where an abort stopped the graph
            QString stopNote;
            if (filtergraph) {
                filtergraph->setSyncSource(nullptr);
                // Progress counts kProgressUnit steps: a duration of 600,000,000 gives a maximum
                // of 600,000,000 / 1024 = 585,937.
                ce.startProgress(static_cast<int>(duration / kProgressUnit));
                // A graph that fails to start never enters the loop, which runs only while failure
                // is empty.
                if (!filtergraph->run())
                    failure = QCoreApplication::translate("Command", "The media graph could not be started.");
                bool aborted = false;
                int reportedPercent = 0;
                // aborted is assigned in the condition itself, so after the loop it tells an abort
                // apart from a failure or an end.
                while (failure.isEmpty() && !(aborted = ce.isAborted())) {
                    // Reported once per percent: each report waits for the user interface.
                    const int64_t done =
                        std::clamp<int64_t>(seeking->getCurrentPosition().value_or(begin) - begin, 0, duration);
                    // With duration 600,000,000 and done 150,000,000, percent is 25; setProgress
                    // is called only when this differs from the last report.
                    const int percent = static_cast<int>(done * 100 / duration);
                    if (percent != reportedPercent) {
                        reportedPercent = percent;
                        ce.setProgress(static_cast<int>(done / kProgressUnit));
                    }
                    // The next percent or the streaming thread's end wakes this at once; the
                    // time only bounds how late an abort is seen.
                    const int64_t nextPercent = begin + ((percent + 1) * duration + 99) / 100;
                    // A true return ends the loop; otherwise it goes round to check the abort flag
                    // and the position again.
                    if (filtergraph->waitForCompletionOrPosition(*seeking, nextPercent, kProgressMilliseconds))
                        break;
                }
                // A zero wait: empty when the graph has not finished, which after an abort means
                // it was stopped mid-run.
                const std::optional<GraphCompletion> completion = filtergraph->waitForCompletion(0);
                // A whole run ends at its end: the last sample starts a frame before it.
                if (!aborted && completion && completion->result != GraphCompletion::Result::Error)
                    ce.setProgress(static_cast<int>(duration / kProgressUnit));
                ce.endProgress();
                // Only an abort before completion counts as a stop; an abort seen after completion
                // leaves stoppedAt empty.
                if (aborted && !completion)
                    stoppedAt = std::clamp<int64_t>(seeking->getCurrentPosition().value_or(begin) - begin, 0, duration);
                filtergraph->stop();
                // What the stop made of the output: where a writer kept it, when not in place.
                if (const std::optional<GraphCompletion> stopped = filtergraph->waitForCompletion(0); stoppedAt && stopped)
                    stopNote = stopped->message;
                // An error completion without a message gets a generic text.
                if (completion && completion->result == GraphCompletion::Result::Error)
                    failure = completion->message.isEmpty()
                                  ? QCoreApplication::translate("Command", "The media graph failed.")
                                  : completion->message;
            }
            // finishOutputs runs even after a failure and is told of it. Its own reason is used
            // only when the graph gave none, so the first failure is the one reported.
            if (const std::optional<QString> unwritten = finishOutputs(!failure.isEmpty()); unwritten && failure.isEmpty())
                failure = *unwritten;
            // A failure returns before applyUpdate, so the list is not changed for this pass.
            if (!failure.isEmpty()) {
                sendErrorMessage(file, ce, pass, failure);
                return;
            }
            // The stopped output is a valid file and stays; the user must not take it for whole.
            // Quitting leaves no one to tell: what the pass wrote goes.
            if (stoppedAt && !keptIfStopped.isEmpty() && ce.discardsStoppedOutput())
                QFile::remove(keptIfStopped);
            else if (stoppedAt && !destination.isEmpty())
                ce.noteIncomplete(stopNote.isEmpty() ? incompleteOutputText(destination, *stoppedAt, duration)
                                                     : stopNote);
            else if (notesDestination && !destination.isEmpty() && !ce.isAborted())
                ce.noteWritten(destination);
        }
        // false: the graph kind updates the list even with an empty destination.
        applyUpdate(ce, false);
    });
}

// The destination is computed again on the worker when onDestination is set. A non-empty one
// always renames the list entry, whatever updateFile holds.
void RenameCommand::doExecution(ListItem *file, const QStringList &params, CommandEngine &ce, int pass)
{
    guarded(file, ce, pass, [&] {
        sendStartMessage(file, ce, pass);
        if (onDestination)
            destination = onDestination(file, params, pass);
        if (onDestExecution)
            onDestExecution(file, destination, params, ce, pass);
        if (!destination.isEmpty())
            ce.updateRename(destination);
    });
}

// Hands the stored destination to the handler; without a handler every file passes.
bool RenameCommand::fileVerification(ListItem *file, const QStringList &params, int pass,
                                  CommandEngine &ce)
{
    return onRenameVerification ? onRenameVerification(destination, file, params, ce, pass) : true;
}

// The destination is computed before asking, so the question names the target; a null file shows
// an empty source name.
Answer RenameCommand::fileConfirmation(ListItem *file, const QStringList &params, int pass,
                                        CommandEngine &ce)
{
    if (onDestination)
        destination = onDestination(file, params, pass);
    const QString question = QCoreApplication::translate("Command", "Do you want to rename %1 to %2 ?")
                                 .arg(file ? file->name : QString(), destination);
    return ce.ask(severalFilesQuestion(question, severalRenameLine(), ce));
}

// Same defaults as Command::fileCondition, but driven by onRenameCondition; onFileCondition is not
// consulted.
void RenameCommand::fileCondition(ListItem *file, bool &visible, bool &enabled)
{
    visible = true;
    enabled = true;
    if (onRenameCondition)
        onRenameCondition(file, visible, enabled);
}
