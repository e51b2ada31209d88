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
// It is checked again after each batch of events: what changes it comes as an event.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000);

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // Where the program "runs" from and keeps its preferences in portable mode.
    QString programFolder() const;
    const PreferencesPlaces &places() const { return places_; }
    QString path(const QString &name) const { return dir_.filePath(name); }
    // A DV video of so many frames, made once by the sample generator.
    QString makeVideo(const QString &name, int frames = 10, const QStringList &options = {});

    // Makes and starts the window with these parts and arguments, waiting for what the
    // arguments open.
    MainWindow &start(const QStringList &arguments = {}, WindowParts parts = {});
    MainWindow &window() const { return *window_; }
    // Opens the files in the list and waits until they are listed.
    void open(const QStringList &paths);
    // Shows the window and makes it the active one, so that its shortcuts reach it.
    bool activate();

private:
    QTemporaryDir dir_;
    PreferencesPlaces places_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace uitest
