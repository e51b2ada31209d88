// The rows of the table of shortcuts, switches and tokens, in the order of one
// of its four columns. Pure over the actions' present state; UI thread.
#pragma once

#include "actions/actionlist.h"

#include <QString>

#include <vector>

struct ShortcutRow {
    Action *action = nullptr;
    QString caption;
    QString keys;  // the main shortcut as text, empty without one
    QString switchText;
    QString token;
};

// Sort modes: 0 caption, 1 keys, 2 switch, 3 token; any other value sorts by caption.
// In modes 1 to 3 the rows with that column empty come first, by caption.
std::vector<ShortcutRow> buildShortcutRows(const ActionList &actions, int sortMode);

// Header texts of the four columns, as written; shortcutHeader gives them translated.
inline constexpr const char *kShortcutHeaders[4] = {
    QT_TRANSLATE_NOOP("ShortcutTable", "Functions"), QT_TRANSLATE_NOOP("ShortcutTable", "Keys"),
    QT_TRANSLATE_NOOP("ShortcutTable", "Switches"), QT_TRANSLATE_NOOP("ShortcutTable", "Script")};

// The header of a column (0 to 3) in the program's language.
QString shortcutHeader(int column);
