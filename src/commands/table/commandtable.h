// The command table: every batch command as a command description made from its
// row of the table (commandrow.h), with the link from a main-window action ("cc" +
// command name) to its command and the services the rows' handlers use.
//
// The table owns its descriptions for its whole life and is built on the
// user-interface thread; the engine calls the handlers on the threads its
// descriptions say. The context outlives the table.
#pragma once

#include "commands/table/actioncontext.h"
#include "commands/engine/commanddescriptions.h"
#include "commands/table/commandid.h"
#include "scenes/scenelist.h"

#include <QString>

#include <memory>
#include <vector>

struct TCommandRow;

using TcmdList = std::vector<std::unique_ptr<tCustomCmd>>;

class TdmAction {
public:
    explicit TdmAction(TActionContext context);
    TdmAction(const TdmAction &) = delete;
    TdmAction &operator=(const TdmAction &) = delete;

    // Every command has its description, for the whole life of the table.
    tCustomCmd &Command(TCommandId id) const { return *cl[IndexOf(id)]; }
    // The command of that name (any letter case), null when there is none.
    tCustomCmd *FindCommand(const QString &name) const;
    // The command an action starts: its name less "cc", looked up by name; null
    // for an action without command.
    tCustomCmd *CommandOfAction(const QString &actionName) const;

    const TcmdList &Commands() const { return cl; }
    // The window completes it once its parts exist; not while a command runs.
    TActionContext &Context() { return context_; }

    // For the rows' handlers, on the worker.
    const TActionContext &Context() const { return context_; }
    TPreferences Preferences() const;
    // The conversion graph; a build without one fails before it is asked for.
    TCdm &Cdm() const { return *context_.cdm; }
    // Lets the player go of the file before it is changed.
    void ReleaseFile(TCommandEngine &ce, const QString &path) const;
    // The scenes that CutScenes cuts, one per pass, read at its first pass.
    TSceneList &CutScenes() { return cutScenes_; }

private:
    std::unique_ptr<tCustomCmd> Make(const TCommandRow &row);

    TActionContext context_;
    TSceneList cutScenes_;
    TcmdList cl;  // in the rows' order, so indexed by identifier
};
