/*
 * Runs each pass under a guard that closes the writers however the pass ends, exceptions included,
 * after clearing the pass's failure text. At the end finishOutputs either drops the writers, for a
 * failed run, or closes them and returns the first close failure recorded since that clearing.
 */
#include "commands/engine/writergraphcommand.h"

void WriterGraphCommand::doExecution(ListItem *file, const QStringList &params, CommandEngine &ce,
                                  int pass)
{
    struct Release {
        WriterGraphCommand &cmd;
        ~Release() { cmd.releaseWriters(); }
    } release{*this};
    writeFailure_.clear();
    GraphCommand::doExecution(file, params, ce, pass);
}

void WriterGraphCommand::releaseWriters()
{
    contentCuts.reset();
    const auto close = [this](std::optional<QString> failure) {
        if (failure && writeFailure_.isEmpty())
            writeFailure_ = *failure;
    };
    if (sceneWriter)
        close(sceneWriter->close());
    if (srtWriter)
        close(srtWriter->close());
    sceneWriter.reset();
    srtWriter.reset();
}

void WriterGraphCommand::discardWriters()
{
    contentCuts.reset();
    if (sceneWriter)
        sceneWriter->discard();
    if (srtWriter)
        srtWriter->discard();
    sceneWriter.reset();
    srtWriter.reset();
}

std::optional<QString> WriterGraphCommand::finishOutputs(bool runFailed)
{
    // A failed run writes nothing, so no failure is returned even if an earlier close recorded
    // one.
    if (runFailed) {
        discardWriters();
        return std::nullopt;
    }
    releaseWriters();
    return writeFailure_.isEmpty() ? std::nullopt : std::optional<QString>(writeFailure_);
}
