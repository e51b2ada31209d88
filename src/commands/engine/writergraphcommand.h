// The graph kind for the scans that write beside the video: the build handler makes
// the writers that the detectors' callbacks feed on the streaming thread, and the
// end of the stream closes them, putting their files in place. The command closes
// them too once each pass's graph has stopped, so that a run stopped early still
// puts its files in place; a run that failed (the video could not be read to its
// end) drops them, the files there before staying as they were. A file that cannot
// be written fails the pass with the reason.
//
// The writers belong to the command; the worker makes and drops them while the
// graph is stopped, the streaming thread only while it runs.
#pragma once

#include "commands/engine/command.h"
#include "scenes/contentcuts.h"
#include "scenes/scnfile.h"
#include "scenes/srtwriter.h"

#include <memory>

class WriterGraphCommand : public GraphCommand {
public:
    void doExecution(ListItem *file, const QStringList &params, CommandEngine &ce,
                     int pass) override;

    // Closes what the last build opened, keeping the first failure to write; the
    // cuts go before the scene writer they feed.
    void releaseWriters();
    // Drops what the last build opened, writing nothing.
    void discardWriters();

    std::unique_ptr<ScnWriter> sceneWriter;
    std::unique_ptr<ContentSceneCuts> contentCuts;
    std::unique_ptr<SrtWriter> srtWriter;

protected:
    std::optional<QString> finishOutputs(bool runFailed) override;

private:
    QString writeFailure_;  // of the pass in progress
};
