// The keys of the table of shortcuts as a keyboard delivers them. The table names a
// key by its United States symbol and the modifiers held ("Ctrl+Shift+1", "Num++",
// "Alt+Return"); X11 delivers Ctrl+Shift+1 as Ctrl+Shift+! (what the key types with
// Shift), the keypad's Enter as Enter, and every key of the keypad with the keypad
// modifier, which Qt's own matching of shortcuts drops there, so that "Num++" matches
// nothing. The window matches such keys itself. UI thread for the QActions, the
// rest any thread.
#pragma once

#include <QKeyCombination>
#include <QList>

class QAction;

// The keys of the table a typed key stands for, the closest first: the key as the
// table names it, then, for a key of the keypad, the same key off the keypad (the
// keypad's End with Num Lock off is Ctrl+End's End).
QList<QKeyCombination> tableKeysOf(QKeyCombination typed);

// Whether the platform's matching of shortcuts may miss the typed key: a key of the
// keypad, a symbol typed with Shift, the keypad's Enter.
bool typedDiffersFromTable(QKeyCombination typed);


// The first enabled action, in the order given, that has the closest table key of the
// typed key among its shortcuts; nullptr when none has.
QAction *actionOfTypedKey(const QList<QAction *> &actions, QKeyCombination typed);
