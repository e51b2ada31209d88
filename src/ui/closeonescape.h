// Esc closes a window as it closes a dialog: the tool windows and reports that are not
// dialogs get it here. The key is claimed before shortcuts are matched, so that no
// shortcut of the main window that owns them ("Abort" is Esc) takes it first.
#pragma once

class QWidget;

void closeOnEscape(QWidget *window);
