// The first panel of the status bar: the engine's message on pale green, the folder
// scan's on pale blue, "Ready" (or a note in its place) on the button face. Owned by the main window; UI thread.
#pragma once

#include "commands/engine/userinterface.h"

#include <QColor>
#include <QLabel>

// The background of a message of that role; the button face is the palette's.
QColor statusColor(StatusRole role, const QPalette &palette);

class StatusPanel final : public QLabel {
public:
    explicit StatusPanel(QWidget *parent = nullptr);

    // Shows the message at once, also while a command keeps the event loop busy.
    void showMessage(const QString &message, StatusRole role);
    StatusRole role() const { return role_; }
    // A sentence to read once (no sound can be played): it takes the place of "Ready"
    // until a command's or a scan's message comes after it.
    void showNote(const QString &note);

protected:
    void changeEvent(QEvent *event) override;

private:
    void paint();

    StatusRole role_ = StatusRole::Ready;
    QString note_;
    bool noteShown_ = false;
};
