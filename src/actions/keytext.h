// The text that names a key to the user, in menus, tooltips and the shortcut table.
// Qt's own text writes the keypad as a modifier ("Num++", "Ctrl+Num+1"); here a key of
// the keypad reads "Num +", "Num −", "Ctrl+Num 1". Any thread.
#pragma once

#include <QKeySequence>
#include <QString>

QString keyDisplayText(const QKeySequence &keys);
