// What the core needs of whoever talks to the user: the main window, the headless
// batch runner, or a test with scripted answers. Called on the thread that owns
// the implementation (the UI thread); the command engine gets there through its
// synchronised calls.
#pragma once

#include "commands/engine/commandtypes.h"

#include <QString>

// The colour the status message is shown in.
enum class StatusRole {
    Ready,    // the standard button face
    Command,  // a command is working: RGB(192, 220, 192)
    Scan,     // the folder scan left a message: RGB(166, 202, 240)
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A confirmation question; several: also offer "No to all" and "Yes to all".
    // Returns the button pressed.
    virtual Answer ask(const QString &question, bool several) = 0;
    // A modal error with one OK button.
    virtual void showError(const QString &message) = 0;
    // A message for the user's information, with one OK button.
    virtual void showInformation(const QString &message) = 0;
    virtual void showStatus(const QString &message, StatusRole role) = 0;
    virtual void startProgress(int maximum) = 0;
    virtual void setProgress(int position) = 0;
    virtual void endProgress() = 0;
    // A file a command left out because it does not apply to it, with the reason.
    // The window says nothing (it disables the actions no selected file qualifies
    // for); a batch run, whose actions are never disabled, tells the user.
    virtual void showSkipped(const QString &) {}
    // A file a command has just written for the user (a subtitle file, an export), so
    // that the user learns where to find it.
    virtual void showWritten(const QString &) {}
};
