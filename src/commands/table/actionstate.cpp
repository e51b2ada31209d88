/*
 * Decides whether a command's main-window action is shown and enabled. Both flags start from the
 * window's visibility and are only ever lowered: first by the command's own condition, then by its
 * scope's file check, on the active file or over the list's rows through enablesAny.
 */
#include "commands/table/actionstate.h"

#include "commands/engine/command.h"
#include "files/list/filelist.h"

namespace {

// True at the first row whose file condition enables the command, so the scan stops there. False
// for an empty list or, with selectedOnly, when no row is selected. Each file's visible flag is
// ignored here.
bool enablesAny(Command &cmd, const FileList &list, bool selectedOnly)
{
    for (int row = 0; row < list.count(); ++row) {
        if (selectedOnly && !list.selected(row))
            continue;
        bool visible = true;
        bool enabled = true;
        cmd.fileCondition(list.item(row).get(), visible, enabled);
        if (enabled)
            return true;
    }
    return false;
}

}  // namespace

ActionState commandActionState(Command &cmd, CommandEngine &ce, const FileList &list,
                                bool visible)
{
    ActionState state{visible, visible};
    if (cmd.onCommandCondition)
        state.visible = state.visible && cmd.commandCondition(ce);
    switch (cmd.scope) {
    case FileScope::None:
        break;
    case FileScope::Single:
        if (const ListItemRef &active = list.activeItem()) {
            bool fileVisible = true;
            bool fileEnabled = true;
            cmd.fileCondition(active.get(), fileVisible, fileEnabled);
            state.visible = state.visible && fileVisible;
            state.enabled = state.enabled && fileEnabled;
        } else {
            state.enabled = false;
        }
        break;
    case FileScope::Selection:
        state.enabled = state.enabled && enablesAny(cmd, list, true);
        break;
    case FileScope::All:
        state.enabled = state.enabled && enablesAny(cmd, list, false);
        break;
    }
    return state;
}
