// While a tool window that takes typing is open (the inlay editor, the title editor),
// the bare keys Space, Num +, Num - and Del belong to its boxes: the actions "Play",
// "Increase the volume", "Decrease the volume" and "Remove the files" then need Ctrl.
// A key another action has stays that action's (Ctrl+Del empties the list). Each
// window takes the keys and gives them back; they come back as they were when the
// last one gives them back. Owned by the main window; UI thread only.
#pragma once

#include "actions/actionlist.h"

#include <QKeySequence>
#include <QList>

#include <set>
#include <vector>

class ActionBinder;
class QWidget;

class TypingKeys {
public:
    // The window's QActions (the binder's among them) carry the actions' keys.
    TypingKeys(ActionList &actions, const ActionBinder &binder, QWidget &window);

    void setTaken(const void *taker, bool nowTaken);
    bool taken() const { return !takers_.empty(); }

private:
    // The keys of an action as they are without a taker: as the action lists them,
    // and as its QAction has them.
    struct PlainKeys {
        QList<QKeySequence> listed;
        QList<QKeySequence> shown;
    };

    ActionList &actions_;
    const ActionBinder &binder_;
    QWidget &window_;
    std::set<const void *> takers_;
    std::vector<PlainKeys> plain_;
};
