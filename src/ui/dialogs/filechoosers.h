// The file dialogs that prepare the main window's actions on files: "Open...", "Open a
// folder...", "Open a playlist...", "Save the list as..." and "Launch a script". Each
// preparation asks; only an answer fills the parameters and lets the action run. From
// the command line and scripts the preparation is skipped and the path comes with the
// switch or token. UI thread only.
#pragma once

class AppController;
class QWidget;

// The dialogs are children of the window and start in the folders the preferences name.
void installFileChoosers(AppController &app, QWidget &window);
