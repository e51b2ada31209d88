/*
 * Runs each pass of a writing scan with a local guard whose destructor closes the writers however
 * the pass ends, exceptions included. The pass's failure text is cleared first, so FinishOutputs
 * reports only the first close failure of this pass.
 */
#include "commands/engine/writergraphcmd.h"

void TWriterGraphCmd::DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce,
                                  int passe)
{
    struct Release {
        TWriterGraphCmd &cmd;
        ~Release() { cmd.ReleaseWriters(); }
    } release{*this};
    writeFailure_.clear();
    TGraphCmd::DoExecution(fichier, params, ce, passe);
}

void TWriterGraphCmd::ReleaseWriters()
{
    ContentCuts.reset();
    const auto close = [this](std::optional<QString> failure) {
        if (failure && writeFailure_.isEmpty())
            writeFailure_ = *failure;
    };
    if (SceneWriter)
        close(SceneWriter->Close());
    if (SrtWriter)
        close(SrtWriter->Close());
    SceneWriter.reset();
    SrtWriter.reset();
}

std::optional<QString> TWriterGraphCmd::FinishOutputs()
{
    ReleaseWriters();
    return writeFailure_.isEmpty() ? std::nullopt : std::optional<QString>(writeFailure_);
}
