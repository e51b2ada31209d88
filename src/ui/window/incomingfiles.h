// The files the desktop hands to the main window: dropped on it from another program,
// or pasted from the clipboard by "Paste files", which can run while the clipboard
// offers files. Owned by the main window; UI thread only.
#pragma once

#include <QObject>

#include <functional>

class AppController;
class QWidget;

class IncomingFiles final : public QObject {
public:
    // Takes the drops made on the window into the controller's list and binds "Paste files".
    IncomingFiles(QWidget &window, AppController &app);

    // What the clipboard offers read again (the window became the active one).
    void readClipboard();
    // "Paste files" enabled only while the clipboard offers files; part of the window's refresh.
    void refreshActions();

    // The clipboard changed.
    std::function<void()> onClipboardChanged;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppController &app_;
    bool clipboardHasFiles_ = false;
};
