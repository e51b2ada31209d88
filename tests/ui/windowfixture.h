// A main window made as the program makes it, in a folder of its own that also holds
// its preferences (never the user's), with generated videos to list.
#pragma once

#include "ui/window/mainwindow.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace uitest {

// Serves events until the condition holds or the time is over; returns the condition.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 20000);

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // Where the program "runs" from and keeps its preferences in portable mode.
    QString ProgramFolder() const;
    const TPreferencesPlaces &Places() const { return places_; }
    QString Path(const QString &name) const { return dir_.filePath(name); }
    // A DV video of so many frames, made once by the sample generator.
    QString MakeVideo(const QString &name, int frames = 10, const QStringList &options = {});

    // Makes and starts the window with these parts and arguments, waiting for what the
    // arguments open.
    TUIForm &Start(const QStringList &arguments = {}, TWindowParts parts = {});
    TUIForm &Window() const { return *window_; }
    // Opens the files in the list and waits until they are listed.
    void Open(const QStringList &paths);
    // Shows the window and makes it the active one, so that its shortcuts reach it.
    bool Activate();

private:
    QTemporaryDir dir_;
    TPreferencesPlaces places_;
    std::unique_ptr<TUIForm> window_;
};

}  // namespace uitest
