/*
 * While anything has taken the typing keys, the play, volume and remove actions get their keys
 * with Ctrl added, so plain keys reach the taker; when the last taker lets go, the saved keys
 * return. Takers are held as a set of pointers, so taking twice counts once.
 */
#include "ui/window/typingkeys.h"

#include "ui/window/actionbinder.h"

#include <QAction>
#include <QWidget>

#include <array>

namespace {

// plain_ stores one entry per action, in this order.
constexpr std::array kTypingActions = {ActionId::PlayPause, ActionId::VolumeUp, ActionId::VolumeDown,
                                       ActionId::RemoveFiles};

// Each key with Ctrl, unless another action has that key already.
QList<QKeySequence> withControl(const QList<QKeySequence> &keys, const QWidget &window, const QAction *own)
{
    QList<QKeySequence> nowTaken;
    for (const QAction *other : window.actions())
        if (other != own)
            nowTaken << other->shortcuts();
    QList<QKeySequence> result;
    for (const QKeySequence &key : keys) {
        if (key.isEmpty())
            continue;
        const QKeyCombination combination = key[0];
        const QKeySequence withControl(
            QKeyCombination(combination.keyboardModifiers() | Qt::ControlModifier, combination.key()));
        if (!result.contains(withControl) && !nowTaken.contains(withControl))
            result << withControl;
    }
    return result;
}

}  // namespace

TypingKeys::TypingKeys(ActionList &actions, const ActionBinder &binder, QWidget &window)
    : actions_(actions), binder_(binder), window_(window)
{
}

void TypingKeys::setTaken(const void *taker, bool nowTaken)
{
    const bool wasTaken = taken();
    if (nowTaken)
        takers_.insert(taker);
    else
        takers_.erase(taker);
    // Keys change only on the transition between no takers and some takers.
    if (taken() == wasTaken)
        return;
    if (taken()) {
        // Both the listed shortcuts and the QAction's shortcuts are saved at the moment of taking,
        // so they can be restored on release.
        plain_.clear();
        for (const ActionId id : kTypingActions)
            plain_.push_back({actions_.action(id).shortcuts, binder_.of(id)->shortcuts()});
    }
    for (size_t i = 0; i < kTypingActions.size(); ++i) {
        Action &action = actions_.action(kTypingActions[i]);
        QAction *shown = binder_.of(kTypingActions[i]);
        if (taken()) {
            const QList<QKeySequence> keys = withControl(plain_[i].shown, window_, shown);
            action.shortcuts = keys;
            shown->setShortcuts(keys);
        } else {
            action.shortcuts = plain_[i].listed;
            shown->setShortcuts(plain_[i].shown);
        }
    }
}
