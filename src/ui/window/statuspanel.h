// The first panel of the status bar: the engine's message on pale green, the folder
// scan's on pale blue, "Ready" on the button face; a message wider than its place ends
// in "…" and its hint has it whole. Owned by the main window; UI thread.
#pragma once

#include "commands/engine/userinterface.h"
#include "ui/elidinglabel.h"

#include <QColor>

// The background of a message of that role; the button face is the palette's.
QColor statusColor(StatusRole role, const QPalette &palette);

class StatusPanel final : public ElidingLabel {
public:
    explicit StatusPanel(QWidget *parent = nullptr);

    // Shows the message at once, also while a command keeps the event loop busy.
    void showMessage(const QString &message, StatusRole role);
    StatusRole role() const { return role_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void paint();

    StatusRole role_ = StatusRole::Ready;
};
