// The about panel: a side panel of the main window, opened and closed by "About...".
// It names the program and its maker, the system it runs on, and the libraries it
// runs with, with their versions and licences. Owned by the main window; UI thread.
#pragma once

#include <QWidget>

class QLabel;
class ActionList;

class AboutPanel : public QWidget {
public:
    // actions: "Close" runs "About..." again, which closes the panel.
    explicit AboutPanel(ActionList &actions, QWidget *parent = nullptr);

    // The system line, in the tag language of the rich text label.
    QString systemLine() const { return systemLine_; }

private:
    QString systemLine_;
};
