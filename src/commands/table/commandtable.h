// The command table: every batch command as a command description made from its
// row of the table (commandrow.h), with the services the rows' handlers use. An
// action finds its command by the identifier its row carries (ActionList::commandOf).
//
// The table owns its descriptions for its whole life and is built on the
// user-interface thread; the engine calls the handlers on the threads its
// descriptions say. The context outlives the table.
#pragma once

#include "commands/table/actioncontext.h"
#include "commands/engine/command.h"
#include "commands/table/commandid.h"
#include "files/tape/recordingcatalogue.h"
#include "scenes/scenelist.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct CommandRow;

using CommandList = std::vector<std::unique_ptr<Command>>;

class CommandTable {
public:
    explicit CommandTable(ActionContext context);
    CommandTable(const CommandTable &) = delete;
    CommandTable &operator=(const CommandTable &) = delete;

    // Every command has its description, for the whole life of the table.
    Command &command(CommandId id) const { return *cl[indexOf(id)]; }
    // The command of that name (any letter case), null when there is none.
    Command *findCommand(const QString &name) const;

    const CommandList &commands() const { return cl; }
    // The window completes it once its parts exist; not while a command runs.
    ActionContext &context() { return context_; }

    // For the rows' handlers, on the worker.
    const ActionContext &context() const { return context_; }
    Preferences preferences() const;
    // The conversion graph; a build without one fails before it is asked for.
    ConversionGraphs &conversionGraphs() const { return *context_.conversionGraphs; }
    // Lets the player go of the file before it is changed.
    void releaseFile(CommandEngine &ce, const QString &path) const;
    // The scenes that cutScenes cuts, one per pass, read at its first pass.
    SceneList &cutScenes() { return cutScenes_; }
    // The catalogue of recordings a run of "Export the catalogue" gathers over its files:
    // where it goes, and the recordings of each file so far.
    struct CatalogueInProgress {
        QString path;
        std::vector<std::pair<QString, Recording>> recordings;
    };
    CatalogueInProgress &catalogue() { return catalogue_; }

private:
    std::unique_ptr<Command> make(const CommandRow &row);

    ActionContext context_;
    SceneList cutScenes_;
    CatalogueInProgress catalogue_;
    CommandList cl;  // in the rows' order, so indexed by identifier
};
