/*
 * Implements the command kinds tCustomCmd, TFastcmd, Tcmd, TGraphCmd and TRenameCmd for the
 * engine. tCustomCmd forwards each step to its handler, and when none is set it runs nothing,
 * passes every file and answers yes to all. TFastcmd runs a pass inside Guarded, so a thrown error
 * becomes one error message. Tcmd stores a Destination in FileVerification that DoExecution and
 * ApplyUpdate read later. TGraphCmd runs the built graph, polls for abort and completion, and
 * notes an output cut short; TRenameCmd computes its Destination again when it confirms and when
 * it executes.
 */
#include "commands/engine/commanddescriptions.h"

#include "base/failurereason.h"
#include "base/fileio/filenames.h"
#include "base/textformat.h"
#include "commands/engine/commandengine.h"
#include "files/item/durationformat.h"
#include "files/item/listfichier.h"
#include "media/graph/filtergraph.h"
#include "media/graph/mediaseeking.h"

#include <algorithm>
#include <exception>

namespace {

// The destination is appended right after the trailing space.
const QString kOverwriteQuestion = QStringLiteral("Do you really want to delete the existing file ");
// Second line added to custom confirmations when two or more files are in the run.
const QString kSeveralCustom = QStringLiteral(
    "Si vous répondez \"Oui à Tous\" ou \"Non à Tous\", alors plus aucune confirmation ne sera demandée.");
// Second line of the overwrite question for runs of several files.
const QString kSeveralOverwrite = QStringLiteral("If you answer \"All\", then no more confirmation will be requested");
// Second line of the rename question for runs of several files.
const QString kSeveralRename = QStringLiteral("If you answer \"All\", then no more confirmation will be requested.");

// What a graph stopped at `done` of `total` (100-ns units) leaves in its output.
QString IncompleteOutputText(const QString &output, int64_t done, int64_t total)
{
    // The output path goes in as %1; both counts go through MillisecondDurationText.
    return QStringLiteral("%1 is incomplete: it holds only the first %2 of %3.")
        .arg(output, MillisecondDurationText(done), MillisecondDurationText(total));
}

}  // namespace

// Forwards to OnExecution with no message and no catch, so a handler's exception propagates to the
// caller.
void tCustomCmd::DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce, int passe)
{
    if (OnExecution)
        OnExecution(fichier, params, ce, passe);
}

void tCustomCmd::DoAbort(TCommandEngine &ce)
{
    if (OnAbort)
        OnAbort(ce);
}

bool tCustomCmd::FileVerification(TAbstractListFichier *fichier, const QStringList &params, int passe,
                                  TCommandEngine &ce)
{
    return OnFileVerification ? OnFileVerification(fichier, params, ce, passe) : true;
}

// Without a handler the answer is yes-to-all and Ask is never called.
TMsgAnswer tCustomCmd::FileConfirmation(TAbstractListFichier *fichier, const QStringList &params, int passe,
                                        TCommandEngine &ce)
{
    if (!OnFileConFirmation)
        return kAnswerYesToAll;
    return ce.Ask(SeveralFilesQuestion(OnFileConFirmation(fichier, params, ce, passe), kSeveralCustom, ce));
}

bool tCustomCmd::CommandCondition(TCommandEngine &ce)
{
    return OnCommandCondition ? OnCommandCondition(ce) : true;
}

bool tCustomCmd::CommandConfirmation(TCommandEngine &ce)
{
    return OnCommandConFirmation ? OnCommandConFirmation(ce) : true;
}

// Both flags start true, so a handler need only clear what it refuses.
void tCustomCmd::FileCondition(TAbstractListFichier *fichier, bool &visible, bool &enabled)
{
    visible = true;
    enabled = true;
    if (OnFileCondition)
        OnFileCondition(fichier, visible, enabled);
}

QString tCustomCmd::FileRefusal(TAbstractListFichier *fichier) const
{
    return OnFileRefusal ? OnFileRefusal(fichier) : QString();
}

// With FileCount 1 the question is returned unchanged; two or more add the second line after CRLF.
QString tCustomCmd::SeveralFilesQuestion(const QString &question, const QString &secondLine, const TCommandEngine &ce)
{
    return ce.FileCount >= 2 ? question + QStringLiteral("\r\n") + secondLine : question;
}

// A null fichier gives an empty name; an empty StartMessage sends nothing.
void TFastcmd::SendStartMessage(TAbstractListFichier *fichier, TCommandEngine &ce, int passe) const
{
    if (!StartMessage.isEmpty())
        ce.CommandMessage(FormatText(StartMessage, {fichier ? fichier->name : QString(), passe}));
}

// A null fichier gives an empty path.
void TFastcmd::SendErrorMessage(TAbstractListFichier *fichier, TCommandEngine &ce, int passe,
                                const QString &reason) const
{
    const QString path = fichier ? fichier->path : QString();
    QString text;
    if (!ErrorMessage.isEmpty()) {
        text = FormatText(ErrorMessage, {path, passe});
        if (!reason.isEmpty())
            text += QStringLiteral("\n") + reason;
    } else {
        // Without a message of its own the command still says what failed: errors never vanish.
        text = !reason.isEmpty() ? reason : QStringLiteral("%1 failed for %2.").arg(Caption, path);
    }
    ce.CommandError(text, TErrorType::etError);
}

// An exception of any type ends the steps; it is kept and reported after the try block, with
// ReasonOf giving its text.
void TFastcmd::Guarded(TAbstractListFichier *fichier, TCommandEngine &ce, int passe,
                       const std::function<void()> &steps) const
{
    std::exception_ptr failure;
    try {
        steps();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        SendErrorMessage(fichier, ce, passe, ReasonOf(failure));
}

// The update runs last, so a handler that throws leaves the list unchanged; only ufRemove and
// ufReload act in this kind.
void TFastcmd::DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce, int passe)
{
    Guarded(fichier, ce, passe, [&] {
        SendStartMessage(fichier, ce, passe);
        if (OnExecution)
            OnExecution(fichier, params, ce, passe);
        if (UpdateFile == TUpdateFile::ufRemove)
            ce.UpdateRemove();
        else if (UpdateFile == TUpdateFile::ufReload)
            ce.UpdateReload();
    });
}

// testEmptyDestination makes ufAdd, ufReplace and ufRename need a non-empty Destination; ufRemove
// and ufReload never look at it.
void Tcmd::ApplyUpdate(TCommandEngine &ce, bool testEmptyDestination) const
{
    const bool hasDestination = !testEmptyDestination || !Destination.isEmpty();
    switch (UpdateFile) {
    case TUpdateFile::ufNone:
        break;
    case TUpdateFile::ufAdd:
        if (hasDestination)
            ce.UpdateAdd(Destination);
        break;
    case TUpdateFile::ufRemove:
        ce.UpdateRemove();
        break;
    case TUpdateFile::ufReload:
        ce.UpdateReload();
        break;
    case TUpdateFile::ufReplace:
        if (hasDestination)
            ce.UpdateReplace(Destination);
        break;
    case TUpdateFile::ufRename:
        if (hasDestination)
            ce.UpdateRename(Destination);
        break;
    }
}

// Destination is the one FileVerification stored for this file and pass.
void Tcmd::DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce, int passe)
{
    Guarded(fichier, ce, passe, [&] {
        SendStartMessage(fichier, ce, passe);
        if (OnDestExecution)
            OnDestExecution(fichier, Destination, params, ce, passe);
        ApplyUpdate(ce, true);
    });
}

// Without OnDestination the stored Destination stays as it was and the file passes; otherwise the
// check fails when the path already exists.
bool Tcmd::FileVerification(TAbstractListFichier *fichier, const QStringList &params, int passe, TCommandEngine &)
{
    if (!OnDestination)
        return true;
    Destination = OnDestination(fichier, params, passe);
    return !PathExists(Destination);
}

// Asks about the Destination stored by FileVerification; with two or more files a question mark
// and the overwrite line follow after CRLF.
TMsgAnswer Tcmd::FileConfirmation(TAbstractListFichier *, const QStringList &, int, TCommandEngine &ce)
{
    if (ce.FileCount >= 2)
        return ce.Ask(kOverwriteQuestion + Destination + QStringLiteral("?\r\n") + kSeveralOverwrite);
    return ce.Ask(kOverwriteQuestion + Destination);
}

// Without a build handler the pass does nothing, not even its start message.
void TGraphCmd::DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce, int passe)
{
    if (!OnBuildGraph)
        return;
    Guarded(fichier, ce, passe, [&] {
        SendStartMessage(fichier, ce, passe);
        // A build handler that processes a stretch (a scene) sets both; the others
        // get the duration of their own graph measured.
        Duree = 0;
        Debut = 0;
        const GraphBuildResult built = OnBuildGraph(fichier, Destination, params, passe);
        MediaSeeking *const seeking = built.seeking;
        // With no seeking interface and no error, the graph is skipped and only the list update
        // runs.
        if (!seeking && !built.error.isEmpty()) {
            SendErrorMessage(fichier, ce, passe, built.error);
            return;
        }
        if (seeking) {
            if (Duree == 0)
                Duree = seeking->GetDuration().value_or(0);
            // A zero or unknown duration ends the pass with no error and no list update.
            if (Duree == 0)
                return;
            QString failure;
            std::optional<int64_t> stoppedAt;  // where an abort stopped the graph
            if (Filtergraph) {
                Filtergraph->SetSyncSource(nullptr);
                // Progress counts kProgressUnit steps: a Duree of 600,000,000 gives 585,937.
                ce.StartProgress(static_cast<int>(Duree / kProgressUnit));
                if (!Filtergraph->Run())
                    failure = QStringLiteral("The media graph could not be started.");
                bool aborted = false;
                while (failure.isEmpty() && !(aborted = ce.IsAborted())) {
                    // Each round reports the position relative to Debut: 1,024,000 with Debut 0 is
                    // sent as 1,000.
                    ce.SetProgress(static_cast<int>((seeking->GetCurrentPosition().value_or(Debut) - Debut) /
                                                    kProgressUnit));
                    // The signal only wakes the wait: one left over from an earlier run (the end
                    // of a graph stopped by an abort, or one seen by polling) must not end this one.
                    ce.WaitGraphEnd(kPollMilliseconds);
                    // The zero-wait check, not the wakeup, decides the end: the loop ends only on
                    // completion, a failed start or an abort.
                    if (Filtergraph->WaitForCompletion(0))
                        break;
                }
                ce.EndProgress();
                // Empty when the graph had not finished, which after an abort means it was stopped
                // mid-run.
                const std::optional<GraphCompletion> completion = Filtergraph->WaitForCompletion(0);
                // Clamped into [0, Duree]; an unknown position counts as Debut, giving 0.
                if (aborted && !completion)
                    stoppedAt = std::clamp<int64_t>(seeking->GetCurrentPosition().value_or(Debut) - Debut, 0, Duree);
                Filtergraph->Stop();
                // An error completion without a message gets a generic text.
                if (completion && completion->result == GraphCompletion::Result::Error)
                    failure = completion->message.isEmpty() ? QStringLiteral("The media graph failed.")
                                                            : completion->message;
            }
            // FinishOutputs runs even after a failure, but its reason is used only when the graph
            // gave none.
            if (const std::optional<QString> unwritten = FinishOutputs(); unwritten && failure.isEmpty())
                failure = *unwritten;
            // A failure returns before ApplyUpdate, so the list is not changed.
            if (!failure.isEmpty()) {
                SendErrorMessage(fichier, ce, passe, failure);
                return;
            }
            // The stopped output is a valid file and stays; the user must not take it for whole.
            if (stoppedAt && !Destination.isEmpty())
                ce.NoteIncomplete(IncompleteOutputText(Destination, *stoppedAt, Duree));
        }
        // false: the list is updated even with an empty Destination.
        ApplyUpdate(ce, false);
    });
}

// Destination is recomputed on the worker when OnDestination is set; a non-empty one always
// renames the list entry.
void TRenameCmd::DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce, int passe)
{
    Guarded(fichier, ce, passe, [&] {
        SendStartMessage(fichier, ce, passe);
        if (OnDestination)
            Destination = OnDestination(fichier, params, passe);
        if (OnDestExecution)
            OnDestExecution(fichier, Destination, params, ce, passe);
        if (!Destination.isEmpty())
            ce.UpdateRename(Destination);
    });
}

// Hands the stored Destination to the handler; with none, every file passes.
bool TRenameCmd::FileVerification(TAbstractListFichier *fichier, const QStringList &params, int passe,
                                  TCommandEngine &ce)
{
    return OnRenameVerification ? OnRenameVerification(Destination, fichier, params, ce, passe) : true;
}

TMsgAnswer TRenameCmd::FileConfirmation(TAbstractListFichier *fichier, const QStringList &params, int passe,
                                        TCommandEngine &ce)
{
    if (OnDestination)
        Destination = OnDestination(fichier, params, passe);
    // A null fichier gives an empty source name in the question.
    const QString question = QStringLiteral("Do you want to rename ") + (fichier ? fichier->name : QString()) +
                             QStringLiteral(" to ") + Destination + QStringLiteral(" ?");
    return ce.Ask(SeveralFilesQuestion(question, kSeveralRename, ce));
}

// Driven by OnRenameCondition only; OnFileCondition is not consulted.
void TRenameCmd::FileCondition(TAbstractListFichier *fichier, bool &visible, bool &enabled)
{
    visible = true;
    enabled = true;
    if (OnRenameCondition)
        OnRenameCondition(fichier, visible, enabled);
}
