/*
 * Builds the UI test fixture on a temporary folder: its program and config subfolders become the
 * preferences places every window made by start is built with. makeVideo runs the sample generator
 * once per file name inside that folder. start makes and starts the window, then waits until the
 * files its arguments name are listed. open adds more files the same way, and activate brings the
 * window forward. The destructor waits for list scans and engine work before window_ and then dir_
 * are destroyed.
 */
#include "windowfixture.h"

#include "support/eventwaits.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace uitest {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return testsupport::serveEventsUntil(condition, timeoutMs);
}

WindowFixture::WindowFixture()
{
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
    // places_ is set here, before any window exists, so each window made later by start uses these
    // folders.
    places_ = {dir_.filePath(QStringLiteral("program/morvik")), dir_.filePath(QStringLiteral("config"))};
}

WindowFixture::~WindowFixture()
{
    if (window_) {
        // Scans and engine work can still be running on the window's app; both are awaited before
        // members are destroyed, window_ first and dir_ last.
        window_->app().list().waitForScans();
        window_->app().engine().waitForIdle(-1);
    }
}

QString WindowFixture::programFolder() const
{
    return places_.programFolder();
}

QString WindowFixture::makeVideo(const QString &name, int frames, const QStringList &options)
{
    const QString path = dir_.filePath(name);
    // A file that already exists is returned as it is, so a second call with the same name but
    // other frames or options gets the first video unchanged.
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).path());
    const auto made = testsupport::run(
        testsupport::ourProgram(QStringLiteral("morvik-mkdv")),
        options + QStringList{"--out", path, "--recording", QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
    // A failed run is a test failure showing the generator's stderr, but the path is still
    // returned.
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

MainWindow &WindowFixture::start(const QStringList &arguments, WindowParts parts)
{
    window_ = std::make_unique<MainWindow>(std::move(parts), places_);
    window_->start(arguments);
    // The command line runs once the window is shown; wait for what it opened.
    waitUntil([&] { return window_->app().list().count() > 0 || arguments.isEmpty(); }, 20000);
    window_->app().list().waitForScans();
    QApplication::processEvents();
    return *window_;
}

void WindowFixture::open(const QStringList &paths)
{
    // The count must grow by exactly the number of paths, so a path the list does not add shows up
    // as a failure.
    const int before = window_->app().list().count();
    window_->app().list().openFiles(paths);
    window_->app().list().waitForScans();
    QApplication::processEvents();
    EXPECT_EQ(window_->app().list().count(), before + paths.size());
}

bool WindowFixture::activate()
{
    window_->show();
    window_->activateWindow();
    // Returns whether the window became active within five seconds; the caller decides what a
    // failure means.
    return waitUntil([&] { return QApplication::activeWindow() == window_.get(); }, 5000);
}

}  // namespace uitest
