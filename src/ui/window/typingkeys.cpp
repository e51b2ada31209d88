#include "ui/window/typingkeys.h"

#include <QAction>
#include <QWidget>

#include <array>

namespace {

constexpr std::array kTypingActions = {"saPlayStop", "saIncVolume", "saDecVolume", "saOterFichier"};

QAction *qActionOf(const QWidget &window, const QString &name)
{
    for (QAction *action : window.actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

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

TypingKeys::TypingKeys(ActionList &actions, QWidget &window) : actions_(actions), window_(window) {}

void TypingKeys::setTaken(const void *taker, bool nowTaken)
{
    const bool wasTaken = taken();
    if (nowTaken)
        takers_.insert(taker);
    else
        takers_.erase(taker);
    if (taken() == wasTaken)
        return;
    if (taken()) {
        plain_.clear();
        for (const char *name : kTypingActions) {
            const QString action = QString::fromLatin1(name);
            QAction *shown = qActionOf(window_, action);
            plain_.push_back({actions_.find(action)->shortcuts, shown ? shown->shortcuts() : QList<QKeySequence>{}});
        }
    }
    for (size_t i = 0; i < kTypingActions.size(); ++i) {
        const QString name = QString::fromLatin1(kTypingActions[i]);
        QAction *shown = qActionOf(window_, name);
        if (taken()) {
            const QList<QKeySequence> keys = withControl(plain_[i].shown, window_, shown);
            actions_.find(name)->shortcuts = keys;
            if (shown)
                shown->setShortcuts(keys);
        } else {
            actions_.find(name)->shortcuts = plain_[i].listed;
            if (shown)
                shown->setShortcuts(plain_[i].shown);
        }
    }
}
