/*
 * Builds the rows of the shortcut table from every action that has a caption, and orders them with
 * a case-insensitive collator over a key made for each row.
 */
#include "actions/shortcuttable.h"

#include "actions/keytext.h"

#include <QCollator>
#include <QCoreApplication>

#include <algorithm>

QString shortcutHeader(int column)
{
    // The column indexes the four headers directly, so it must be 0 to 3.
    return QCoreApplication::translate("ShortcutTable", kShortcutHeaders[column]);
}

std::vector<ShortcutRow> buildShortcutRows(const ActionList &actions, int sortMode)
{
    struct Keyed {
        QString key;
        ShortcutRow row;
    };
    std::vector<Keyed> keyed;
    for (const auto &action : actions.actions()) {
        if (action->caption.isEmpty())
            continue;
        ShortcutRow row;
        row.action = action.get();
        row.caption = action->caption;
        row.keys = action->shortcuts.isEmpty() ? QString() : keyDisplayText(action->shortcuts.first());
        row.switchText = action->switchText();
        row.token = action->token();
        const QString leading = sortMode == 1 ? row.keys : sortMode == 2 ? row.switchText : sortMode == 3 ? row.token : QString();
        // Rows without the column's text come first, by caption; then the others by that text.
        const QString group = sortMode >= 1 && sortMode <= 3 ? QString(leading.isEmpty() ? u'0' : u'1') : QString();
        // In mode 2 a row with switch "a" and caption "Open" keys as "1aOpen" plus the name, one
        // without a switch as "0Open" plus the name and sorts first; the name parts rows whose
        // texts are equal.
        keyed.push_back({group + leading + row.caption + action->name(), row});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const Keyed &a, const Keyed &b) { return collator.compare(a.key, b.key) < 0; });
    std::vector<ShortcutRow> rows;
    rows.reserve(keyed.size());
    for (Keyed &k : keyed)
        rows.push_back(std::move(k.row));
    return rows;
}
