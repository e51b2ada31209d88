/*
 * Shows the video full screen on a black, frameless window and routes its keys. An unmodified Esc
 * asks to leave, unless commandRunning says a command runs. A key that matches an action of
 * actionsOwner triggers that action. Every other press, and every release, is sent again to keys.
 * enter() takes the video into the layout and leave() gives it back with no parent, so the two
 * calls come in pairs. Closing the window never closes it; it only asks to leave.
 */
#include "ui/player/fullscreenbackdrop.h"

#include "actions/typedkeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

FullScreenBackdrop::FullScreenBackdrop(QWidget &actionsOwner, QWidget &keys)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), actionsOwner_(actionsOwner), keys_(keys)
{
    setWindowTitle(actionsOwner.windowTitle());
    // The black Window colour, filled in automatically, paints whatever part of the screen the
    // video does not cover.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
}

void FullScreenBackdrop::enter(QScreen *screen, QWidget *video)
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

void FullScreenBackdrop::leave()
{
    if (video_) {
        layout()->removeWidget(video_);
        video_->setParent(nullptr);
        video_ = nullptr;
    }
    hide();
}

bool FullScreenBackdrop::runShortcut(const QKeyEvent &event)
{
    // The keys as a keyboard types them (the keypad's, shifted symbols), as in the window.
    if (QAction *action = actionOfTypedKey(actionsOwner_.findChildren<QAction *>(), event.keyCombination())) {
        action->trigger();
        return true;
    }
    return false;
}

void FullScreenBackdrop::passOn(QKeyEvent *event)
{
    // A new event with the same type, key, modifiers, text, repeat flag and count, sent at once,
    // so the list handles it as a key of its own.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(&keys_, &copy);
}

void FullScreenBackdrop::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && !(commandRunning && commandRunning())) {
        if (onLeaveAsked)
            onLeaveAsked();
        return;
    }
    if (!runShortcut(*event))
        passOn(event);
}

void FullScreenBackdrop::keyReleaseEvent(QKeyEvent *event)
{
    passOn(event);
}

void FullScreenBackdrop::closeEvent(QCloseEvent *event)
{
    // Ignored so the window stays up; leaving is left to onLeaveAsked, and with none set the close
    // does nothing.
    event->ignore();
    if (onLeaveAsked)
        onLeaveAsked();
}
