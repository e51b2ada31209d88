// The parts of the main window that other widgets of src/ui provide: the settings and
// about side panels, the table of shortcuts, the RIFF report, the question about saving the preferences
// at exit, and the dialogs that prepare the commands needing input. The window hosts
// whatever it is given; an action whose preparation is missing runs as from the
// command line, a panel or table that is missing leaves its action disabled, and
// without the question the preferences kept nowhere stay so. UI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class SoundDevice;
class MainWindow;

struct WindowParts {
    // A side panel, made once as a child of parent; it fills the window while open.
    using PanelFactory = std::function<QWidget *(MainWindow &window, QWidget *parent)>;
    PanelFactory optionsPanel;
    PanelFactory aboutPanel;

    // The table of shortcuts, switches and tokens: a top-level window, made hidden once;
    // the main window owns it.
    std::function<QWidget *(MainWindow &window)> shortcutTable;

    // Shows the RIFF structure report of a file in a window of its own, made at the
    // first report as a child of the main window and hidden between reports.
    std::function<void(MainWindow &window, const QString &path)> riffReport;

    // Asked at exit when the preferences are kept nowhere: where to keep them, the
    // choice applied to the window's preferences; false when the user closed the
    // question without choosing (the window then stays open).
    std::function<bool(MainWindow &window)> askStorageMode;

    // Gives the actions that need the user's input their preparations (dialogs that
    // fill the parameters); run once the window has bound its own.
    std::function<void(MainWindow &window)> bindPreparations;

    // The device the player's sound goes to; without one the player plays silently on
    // the system clock.
    std::function<std::unique_ptr<SoundDevice>()> soundDevice;
};

// The parts the program is built with.
WindowParts defaultWindowParts();
