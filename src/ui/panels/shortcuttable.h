// The table of commands: a window that lists every action of the main window with its
// keyboard shortcut, command-line switch and script token, sorted by the column whose
// header was clicked last (kept in the preferences), and that starts an action when
// its row is double-clicked or Return is pressed on it, as its menu item would. It is
// made hidden at start, lives until the program ends and is shown and hidden by
// "Display the shortcuts"; closing it only hides it. UI thread only.
#pragma once

#include "prefs/settings.h"

#include <QWidget>

class QTableWidget;
class ActionList;
class Action;

class ShortcutTable : public QWidget {
public:
    // sortMode: the preference "Sort of shortcuts", read and changed by the table.
    ShortcutTable(ActionList &actions, int32_t &sortMode, QWidget *parent = nullptr);

    // Fills the table from the actions' present captions and shortcuts, in the sort mode.
    void rebuild();
    // Sorts by a column (0 caption, 1 keys, 2 switch, 3 token) and rebuilds.
    void sortBy(int column);
    // Runs the action of a row as its menu item would.
    void runRow(int row);

    QTableWidget *table() const { return table_; }
    // The action of a row; nullptr outside the table.
    Action *actionOfRow(int row) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ActionList &actions_;
    int32_t &sortMode_;
    QTableWidget *table_;
    int columnsWidth_ = 0;  // of the columns fitted to their texts at the last build
};

// Binds "Display the shortcuts" / "Hide the shortcuts" to the window: the action
// follows the window's visibility, shows it in front, or hides it.
void installShortcutTable(ActionList &actions, ShortcutTable &form);
