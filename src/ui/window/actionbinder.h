// One QAction for each action of the core's action list, kept in step with it:
// caption, hint, shortcuts, icon, visibility, enabled and checked state. Triggering a
// QAction hands its action to the window, which runs it as a menu choice does. A key
// belongs to the first action, in list order, that has it, as in the list's own
// lookup. The keys that Qt's matching may miss as a keyboard types them (the keypad's,
// shifted symbols: typedkeys.h) are matched here, for every widget of the window.
// Owned by the main window; UI thread only.
#pragma once

#include "actions/actionlist.h"

#include <QKeyCombination>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QObject;
class QWidget;

class ActionBinder {
public:
    // The QActions are children of the window and reach it by their shortcuts.
    ActionBinder(const ActionList &actions, QWidget &window);
    ~ActionBinder();

    QAction *of(ActionId id) const;
    // The enabled QAction that a key typed in the window runs, or nullptr.
    QAction *ofTypedKey(QKeyCombination typed) const;
    // Shown with a check mark that follows the action's checked state.
    void setCheckable(ActionId id) const;
    // Every QAction as its action is now. An action that nothing carries out (no
    // handler for its present state) is shown disabled.
    void sync() const;

    std::function<void(Action &action)> onTriggered;

private:
    struct Bound {
        Action *action;
        QAction *qaction;
        QString falseIcon;
        QString trueIcon;
        mutable QString shownIcon;
    };
    void sync(const Bound &bound) const;

    std::vector<Bound> bound_;  // in the list's order, so indexed by identifier
    QList<QAction *> qactions_;  // the same order
    std::unique_ptr<QObject> keyFilter_;  // watches the application's keys while the binder lives
};
