/*
 * A frameless black full-screen window that borrows the video widget while it is shown. Enter puts
 * the widget in its layout and fills the screen given. Leave drops the widget with no parent and
 * hides. A key pressed in it first triggers a matching enabled shortcut of actionsOwner's actions;
 * otherwise a copy of the key goes to keys. Escape and closing only ask to leave, through
 * OnLeaveAsked.
 */
#include "ui/player/plaque.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

Tplaque::Tplaque(QWidget &actionsOwner, QWidget &keys)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), actionsOwner_(actionsOwner), keys_(keys)
{
    setWindowTitle(actionsOwner.windowTitle());
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
}

void Tplaque::Enter(QScreen *screen, QWidget *video)
{
    video_ = video;
    if (video_) {
        layout()->addWidget(video_);
        video_->show();
    }
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
}

void Tplaque::Leave()
{
    if (video_) {
        layout()->removeWidget(video_);
        // The widget is left without a parent; whoever lent it must take it back.
        video_->setParent(nullptr);
        video_ = nullptr;
    }
    hide();
}

bool Tplaque::RunShortcut(const QKeyEvent &event)
{
    const QKeySequence pressed(event.keyCombination());
    // The first enabled action with an exact match runs. A partial match of a multi-key sequence
    // runs nothing.
    for (QAction *action : actionsOwner_.findChildren<QAction *>()) {
        if (!action->isEnabled())
            continue;
        for (const QKeySequence &shortcut : action->shortcuts())
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                action->trigger();
                return true;
            }
    }
    return false;
}

void Tplaque::PassOn(QKeyEvent *event)
{
    // A new event with the same type, key, modifiers, text, auto-repeat and count is delivered at
    // once to keys.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(&keys_, &copy);
}

void Tplaque::keyPressEvent(QKeyEvent *event)
{
    // Escape with no modifier leaves only while no command is running. Otherwise it goes on to the
    // shortcuts and then to keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && !(CommandRunning && CommandRunning())) {
        if (OnLeaveAsked)
            OnLeaveAsked();
        return;
    }
    if (!RunShortcut(*event))
        PassOn(event);
}

void Tplaque::keyReleaseEvent(QKeyEvent *event)
{
    PassOn(event);
}

void Tplaque::closeEvent(QCloseEvent *event)
{
    // The close is refused; the window stays until its owner calls Leave.
    event->ignore();
    if (OnLeaveAsked)
        OnLeaveAsked();
}
