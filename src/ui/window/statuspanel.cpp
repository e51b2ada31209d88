/*
 * Sets the status panel's background and text colour according to the message role: fixed pale
 * colours for command and scan messages, the application's button colours for Ready. paint runs on
 * construction, on each message and on each application palette change.
 */
#include "ui/window/statuspanel.h"

#include <QEvent>

QColor statusColor(StatusRole role, const QPalette &palette)
{
    switch (role) {
    case StatusRole::Command:
        return QColor(192, 220, 192);
    case StatusRole::Scan:
        return QColor(166, 202, 240);
    case StatusRole::Ready:
        break;
    }
    return palette.color(QPalette::Button);
}

StatusPanel::StatusPanel(QWidget *parent) : ElidingLabel(parent)
{
    setAutoFillBackground(true);
    setContentsMargins(6, 1, 6, 1);
    paint();
}

void StatusPanel::showMessage(const QString &message, StatusRole role)
{
    role_ = role;
    setText(message);
    paint();
    // repaint draws immediately instead of queueing a paint.
    repaint();
}

void StatusPanel::changeEvent(QEvent *event)
{
    ElidingLabel::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        paint();
}

// The pale backgrounds carry dark text whatever the desktop's colours.
void StatusPanel::paint()
{
    QPalette colours = palette();
    // A default QPalette is the application's palette, so the colours ignore any palette set on
    // this widget.
    const QPalette application = QPalette();
    colours.setColor(QPalette::Window, statusColor(role_, application));
    // Ready text uses ButtonText to match the Button background.
    colours.setColor(QPalette::WindowText, role_ == StatusRole::Ready ? application.color(QPalette::ButtonText)
                                                                      : QColor(Qt::black));
    setPalette(colours);
}
