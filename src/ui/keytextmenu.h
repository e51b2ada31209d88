// A menu that names each item's key as the shortcut table does ("Num +", "Ctrl+Num 1")
// rather than in Qt's own words ("Num++", "Ctrl+Num+1").
#pragma once

#include <QMenu>

class KeyTextMenu : public QMenu {
public:
    explicit KeyTextMenu(const QString &title, QWidget *parent = nullptr);

    // A submenu of the same kind.
    KeyTextMenu *addKeyTextMenu(const QString &title);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
