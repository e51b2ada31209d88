// The first panel of the status bar: the engine's message on pale green, the folder
// scan's on pale blue, "Ready" on the button face. Owned by the main window; UI thread.
#pragma once

#include "commands/engine/userinterface.h"

#include <QColor>
#include <QLabel>

// The background of a message of that role; the button face is the palette's.
QColor StatusColor(TStatusRole role, const QPalette &palette);

class TStatusPanel final : public QLabel {
public:
    explicit TStatusPanel(QWidget *parent = nullptr);

    // Shows the message at once, also while a command keeps the event loop busy.
    void ShowMessage(const QString &message, TStatusRole role);
    TStatusRole Role() const { return role_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void Paint();

    TStatusRole role_ = TStatusRole::Ready;
};
