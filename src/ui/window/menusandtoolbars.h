// The main window's menus and toolbars, made from tables of actions. A toolbar shows
// while its action ("Open", "Video", "Scenes", "List" and "Interface" under "Tool
// bars") is visible and checked and the window shows its toolbars at all (a side
// panel that fills the window hides them); a toolbar the user closes unchecks its
// action. A menu with nothing visible to offer hides. Where the menus do not fit side
// by side (the compact view is 310 px wide) they all go into one "Menu" menu, so that
// none hides behind the bar's overflow button. Owned by the main window; UI thread only.
#pragma once

#include "actions/actionid.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class ActionBinder;
class ActionList;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

class MenusAndToolBars final : public QObject {
public:
    // Fills the window's menu bar and top toolbar area, and binds the toolbars'
    // actions. rowChanged: a toolbar appeared or went, so the room the row needs has
    // changed (called from here on).
    MenusAndToolBars(QMainWindow &window, ActionList &actions, const ActionBinder &binder,
                     std::function<void()> rowChanged);

    // Whether the action shows a toolbar: its state is the toolbars', not the window's.
    static bool isToolBarAction(ActionId id);

    // The toolbar the action shows and hides.
    QToolBar *toolBar(ActionId showAction) const;
    // The toolbar shown or hidden as its action now says.
    void syncToolBar(ActionId showAction);
    // Whether the window shows its toolbars at all; each then shows as its action says.
    void setShown(bool shown);
    // The width the visible toolbars of the top row take side by side.
    int rowWidth() const;
    // A menu shows while one of its items does.
    void hideEmptyMenus();
    // The menus side by side when they fit the bar, else in one "Menu" menu; again at
    // each resize of the bar.
    void fitMenus();
    // The menu that holds them all when they do not fit.
    QMenu *collectedMenus() const { return collected_; }
    // The window's context menu: the visible toolbars' actions.
    QMenu *popupMenu(QWidget *parent) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void setCollected(bool collected);
    void createToolBars();

    QMainWindow &window_;
    ActionList &actions_;
    const ActionBinder &binder_;
    std::function<void()> rowChanged_;
    std::vector<std::pair<ActionId, QToolBar *>> toolBars_;
    std::vector<QMenu *> menus_;
    QMenu *collected_ = nullptr;
    bool isCollected_ = false;
    bool fitting_ = false;
    bool shown_ = true;
    bool applying_ = false;
};
