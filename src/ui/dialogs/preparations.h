// The dialogs that prepare the commands' parameters, installed as the preparations of
// their actions: "Change the codec", "Fix the video framerate", "Create a scn file
// with fixed durations", "Fix a time difference", "Add a time difference",
// "Overwrite a datecode" and "Set the clock of this tape". Each preparation shows its dialog and, when the user
// confirms, puts the value into the shared parameter list; from the command line and
// scripts the preparation is skipped and the value comes with the switch or token.
// UI thread only.
#pragma once

#include "ui/dialogs/tapeclockdialog.h"

#include <functional>
#include <optional>

class QWidget;
class AppController;

struct PreparationHooks {
    // The player's inlay shows the active file's datecode shifted by this many days
    // while the time-difference dialog is open; none without a player.
    std::function<void(double days)> previewTimeDifference;
    // The frame the player shows of the active file and its date; none without one.
    std::function<std::optional<TapeClockDialog::ShownFrame>()> shownFrame;
};

// Makes the dialogs as children of the window, kept for the program's life so that
// they remember their choices, and binds them to the controller's actions. The file
// they start from is the controller's active file, the one the window shows.
void installDialogPreparations(AppController &app, QWidget *window, PreparationHooks hooks = {});
