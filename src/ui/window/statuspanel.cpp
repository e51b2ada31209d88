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

StatusPanel::StatusPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setContentsMargins(6, 1, 6, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    paint();
}

void StatusPanel::showMessage(const QString &message, StatusRole role)
{
    QString text = message;
    if (role == StatusRole::Ready && !note_.isEmpty()) {
        text = note_;
        noteShown_ = true;
    } else if (role != StatusRole::Ready && noteShown_) {
        note_.clear();
        noteShown_ = false;
    }
    role_ = role;
    setText(text);
    setToolTip(text);
    paint();
    repaint();
}

void StatusPanel::showNote(const QString &note)
{
    note_ = note;
    noteShown_ = false;
    if (role_ == StatusRole::Ready)
        showMessage(text(), StatusRole::Ready);
}

void StatusPanel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        paint();
}

// The pale backgrounds carry dark text whatever the desktop's colours.
void StatusPanel::paint()
{
    QPalette colours = palette();
    const QPalette application = QPalette();
    colours.setColor(QPalette::Window, statusColor(role_, application));
    colours.setColor(QPalette::WindowText, role_ == StatusRole::Ready ? application.color(QPalette::ButtonText)
                                                                      : QColor(Qt::black));
    setPalette(colours);
}
