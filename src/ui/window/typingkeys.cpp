#include "ui/window/typingkeys.h"

#include <QAction>
#include <QWidget>

#include <array>

namespace {

constexpr std::array kTypingActions = {"saPlayStop", "saIncVolume", "saDecVolume", "saOterFichier"};

QAction *QActionOf(const QWidget &window, const QString &name)
{
    for (QAction *action : window.actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Each key with Ctrl, unless another action has that key already.
QList<QKeySequence> WithControl(const QList<QKeySequence> &keys, const QWidget &window, const QAction *own)
{
    QList<QKeySequence> taken;
    for (const QAction *other : window.actions())
        if (other != own)
            taken << other->shortcuts();
    QList<QKeySequence> result;
    for (const QKeySequence &key : keys) {
        if (key.isEmpty())
            continue;
        const QKeyCombination combination = key[0];
        const QKeySequence withControl(
            QKeyCombination(combination.keyboardModifiers() | Qt::ControlModifier, combination.key()));
        if (!result.contains(withControl) && !taken.contains(withControl))
            result << withControl;
    }
    return result;
}

}  // namespace

TTypingKeys::TTypingKeys(TActionList &actions, QWidget &window) : actions_(actions), window_(window) {}

void TTypingKeys::SetTaken(const void *taker, bool taken)
{
    const bool wasTaken = Taken();
    if (taken)
        takers_.insert(taker);
    else
        takers_.erase(taker);
    if (Taken() == wasTaken)
        return;
    if (Taken()) {
        plain_.clear();
        for (const char *name : kTypingActions) {
            const QString action = QString::fromLatin1(name);
            QAction *shown = QActionOf(window_, action);
            plain_.push_back({actions_.Find(action)->Shortcuts, shown ? shown->shortcuts() : QList<QKeySequence>{}});
        }
    }
    for (size_t i = 0; i < kTypingActions.size(); ++i) {
        const QString name = QString::fromLatin1(kTypingActions[i]);
        QAction *shown = QActionOf(window_, name);
        if (Taken()) {
            const QList<QKeySequence> keys = WithControl(plain_[i].shown, window_, shown);
            actions_.Find(name)->Shortcuts = keys;
            if (shown)
                shown->setShortcuts(keys);
        } else {
            actions_.Find(name)->Shortcuts = plain_[i].listed;
            if (shown)
                shown->setShortcuts(plain_[i].shown);
        }
    }
}
