// The graph kind for the scans that write beside the video: the build handler makes
// the writers that the detectors' callbacks feed on the streaming thread, and the
// end of the stream closes them, putting their files in place. The command closes
// them too once each pass's graph has stopped, so that a run stopped early still
// puts its files in place; a file that cannot be written fails the pass with the
// reason.
//
// The writers belong to the command; the worker makes and drops them while the
// graph is stopped, the streaming thread only while it runs.
#pragma once

#include "commands/engine/commanddescriptions.h"
#include "scenes/contentcuts.h"
#include "scenes/scnfile.h"
#include "scenes/writesrt.h"

#include <memory>

class TWriterGraphCmd : public TGraphCmd {
public:
    void DoExecution(TAbstractListFichier *fichier, const QStringList &params, TCommandEngine &ce,
                     int passe) override;

    // Closes what the last build opened, keeping the first failure to write; the
    // cuts go before the scene writer they feed.
    void ReleaseWriters();

    std::unique_ptr<TwriteScene> SceneWriter;
    std::unique_ptr<TContentSceneCuts> ContentCuts;
    std::unique_ptr<TWriteSrt> SrtWriter;

protected:
    std::optional<QString> FinishOutputs() override;

private:
    QString writeFailure_;  // of the pass in progress
};
