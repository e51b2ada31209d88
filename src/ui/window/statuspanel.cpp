#include "ui/window/statuspanel.h"

#include <QEvent>

QColor StatusColor(TStatusRole role, const QPalette &palette)
{
    switch (role) {
    case TStatusRole::Command:
        return QColor(192, 220, 192);
    case TStatusRole::Scan:
        return QColor(166, 202, 240);
    case TStatusRole::Ready:
        break;
    }
    return palette.color(QPalette::Button);
}

TStatusPanel::TStatusPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setContentsMargins(6, 1, 6, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Paint();
}

void TStatusPanel::ShowMessage(const QString &message, TStatusRole role)
{
    role_ = role;
    setText(message);
    setToolTip(message);
    Paint();
    repaint();
}

void TStatusPanel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        Paint();
}

// The pale backgrounds carry dark text whatever the desktop's colours.
void TStatusPanel::Paint()
{
    QPalette colours = palette();
    const QPalette application = QPalette();
    colours.setColor(QPalette::Window, StatusColor(role_, application));
    colours.setColor(QPalette::WindowText, role_ == TStatusRole::Ready ? application.color(QPalette::ButtonText)
                                                                      : QColor(Qt::black));
    setPalette(colours);
}
