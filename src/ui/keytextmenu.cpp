#include "ui/keytextmenu.h"

#include "actions/keytext.h"

#include <QAction>
#include <QStyleOptionMenuItem>

KeyTextMenu::KeyTextMenu(const QString &title, QWidget *parent) : QMenu(title, parent) {}

KeyTextMenu *KeyTextMenu::addKeyTextMenu(const QString &title)
{
    auto *menu = new KeyTextMenu(title, this);
    addMenu(menu);
    return menu;
}

void KeyTextMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // The menu puts the key after a tab, unless the item's own text already has one.
    const qsizetype tab = option->text.indexOf(u'\t');
    if (tab >= 0 && !action->text().contains(u'\t') && !action->shortcut().isEmpty())
        option->text = option->text.left(tab + 1) + keyDisplayText(action->shortcut());
}
