// The main window's action list: every action in its fixed order, which decides
// which action a shared switch or shortcut reaches. Built from a table of data;
// the handlers are bound afterwards, by typed identifier, by whoever carries them
// out (the window, the application controller). UI thread only.
#pragma once

#include "actions/actionid.h"
#include "actions/superaction.h"
#include "commands/table/commandid.h"

#include <QKeySequence>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Who binds an action's handlers: the application controller, which runs headless
// too, or the window (the player, the panels, the clipboard).
enum class TActionHost : uint8_t { kCore, kWindow };

class TActionList {
public:
    // Every action of the table, in its order, with its initial state.
    explicit TActionList(TActionParams &params);

    const std::vector<std::unique_ptr<TCustomSuperAction>> &Actions() const { return actions_; }
    TCustomSuperAction &Action(TActionId id) const { return *actions_[IndexOf(id)]; }
    // The action as the kind it is; asking for the other kind does not build.
    template <TActionId id>
    TSuperAction &Super() const
    {
        static_assert(!IsTwoState(id), "a two-state action has two handlers");
        return static_cast<TSuperAction &>(Action(id));
    }
    template <TActionId id>
    TtoggleAction &Toggle() const
    {
        static_assert(IsTwoState(id), "a one-state action has one handler");
        return static_cast<TtoggleAction &>(Action(id));
    }
    static TActionHost HostOf(TActionId id);
    // The command a "cc" action starts; none for the others.
    static std::optional<TCommandId> CommandOf(TActionId id);
    // By component name ("saQuitter"), for the window's menus and toolbars, which are
    // tables of names; nullptr when there is none.
    TCustomSuperAction *Find(const QString &name) const;
    TSuperAction *FindSuper(const QString &name) const;
    TtoggleAction *FindToggle(const QString &name) const;
    // The first action, in list order, whose switch or token is the lower-cased name.
    TCustomSuperAction *FindBySwitchOrToken(const QString &name) const;
    // The first action, in list order, that has the key among its shortcuts.
    TCustomSuperAction *FindByShortcut(const QKeySequence &key) const;

private:
    std::vector<std::unique_ptr<TCustomSuperAction>> actions_;
};
