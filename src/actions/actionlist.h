// The main window's action list: every action in its fixed order, which decides
// which action a shared switch or shortcut reaches. Built from a table of data;
// the handlers are bound afterwards, by typed identifier, by whoever carries them
// out (the window, the application controller). UI thread only.
#pragma once

#include "actions/actionid.h"
#include "actions/action.h"
#include "commands/table/commandid.h"

#include <QKeySequence>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Who binds an action's handlers: the application controller, which runs headless
// too, or the window (the player, the panels, the clipboard).
enum class ActionHost : uint8_t { kCore, kWindow };

class ActionList {
public:
    // Every action of the table, in its order, with its initial state.
    explicit ActionList(ActionParams &params);

    const std::vector<std::unique_ptr<Action>> &actions() const { return actions_; }
    Action &action(ActionId id) const { return *actions_[indexOf(id)]; }
    // The action as the kind it is; asking for the other kind does not build.
    template <ActionId id>
    SimpleAction &super() const
    {
        static_assert(!isTwoState(id), "a two-state action has two handlers");
        return static_cast<SimpleAction &>(action(id));
    }
    template <ActionId id>
    ToggleAction &toggle() const
    {
        static_assert(isTwoState(id), "a one-state action has one handler");
        return static_cast<ToggleAction &>(action(id));
    }
    static ActionHost hostOf(ActionId id);
    // The command a "cc" action starts; none for the others.
    static std::optional<CommandId> commandOf(ActionId id);
    // The first action, in list order, whose switch or token is the lower-cased name.
    Action *findBySwitchOrToken(const QString &name) const;
    // The first action, in list order, that has the key among its shortcuts.
    Action *findByShortcut(const QKeySequence &key) const;

private:
    std::vector<std::unique_ptr<Action>> actions_;
};
