// The full-screen backdrop: a borderless black window over the whole of one screen
// that holds the video while it fills the screen. Every key it gets goes on to the
// main window as if pressed there: a key of an action's shortcut runs the action,
// any other reaches the file list (Up and Down move in it). Esc is the exception
// when no command runs: it asks to leave. Closing it only asks to leave. Owned by
// the window's player; UI thread only.
#pragma once

#include <QWidget>

#include <functional>

class QScreen;

class FullScreenBackdrop final : public QWidget {
public:
    // actionsOwner: the window whose actions' shortcuts keep working; keys: the list.
    FullScreenBackdrop(QWidget &actionsOwner, QWidget &keys);

    // Shows the backdrop over the screen with the widget filling it.
    void enter(QScreen *screen, QWidget *video);
    // Hides it and gives the widget back to no one: the caller puts it in its place.
    void leave();

    std::function<void()> onLeaveAsked;
    std::function<bool()> commandRunning;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool runShortcut(const QKeyEvent &event);
    void passOn(QKeyEvent *event);

    QWidget &actionsOwner_;
    QWidget &keys_;
    QWidget *video_ = nullptr;
};
