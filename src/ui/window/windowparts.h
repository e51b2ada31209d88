// The parts of the main window that other widgets of src/ui provide: the settings and
// about side panels, the table of shortcuts, the question about saving the preferences
// at exit, and the dialogs that prepare the commands needing input. The window hosts
// whatever it is given; an action whose part is missing runs as from the command line
// (its preparation skipped), and a panel or table that is missing leaves its action
// disabled. UI thread only.
#pragma once

#include "prefs/preferences.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class QWidget;
class TAppController;
class TUIForm;

struct TWindowParts {
    // A side panel, made once as a child of parent; it fills the window while open.
    using PanelFactory = std::function<QWidget *(TUIForm &window, QWidget *parent)>;
    PanelFactory optionsPanel;
    PanelFactory aboutPanel;

    // The table of shortcuts, switches and tokens: a top-level window, made hidden once;
    // the main window owns it.
    std::function<QWidget *(TUIForm &window)> shortcutTable;

    // Asked at exit when the preferences are kept nowhere: where to keep them, or
    // nothing when the user closed the question (the window then stays open).
    std::function<std::optional<TStorageMode>(QWidget *parent)> askStorageMode;

    // The preparation of an action, by the action's name ("ccModifierCodec"): asks the
    // user and fills the parameters; false when the user cancelled.
    using Preparation = std::function<bool(QWidget *parent, TAppController &app, QStringList &params)>;
    std::map<QString, Preparation> preparations;
};

// The parts the program is built with.
TWindowParts DefaultWindowParts();
