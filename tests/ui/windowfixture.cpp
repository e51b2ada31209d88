#include "windowfixture.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace uitest {

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer until(timeoutMs);
    while (!condition()) {
        if (until.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

WindowFixture::WindowFixture()
{
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
    places_ = {dir_.filePath(QStringLiteral("program/morvik")), dir_.filePath(QStringLiteral("config"))};
}

WindowFixture::~WindowFixture()
{
    if (window_) {
        window_->App().List().WaitForScans();
        window_->App().Engine().WaitForIdle(-1);
    }
}

QString WindowFixture::ProgramFolder() const
{
    return places_.ProgramFolder();
}

QString WindowFixture::MakeVideo(const QString &name, int frames, const QStringList &options)
{
    const QString path = dir_.filePath(name);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).path());
    const auto made = testsupport::Run(
        testsupport::OurProgram(QStringLiteral("morvik-mkdv")),
        options + QStringList{"--out", path, "--recording", QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)});
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return path;
}

TUIForm &WindowFixture::Start(const QStringList &arguments, TWindowParts parts)
{
    window_ = std::make_unique<TUIForm>(std::move(parts), places_);
    window_->Start(arguments);
    // The command line runs once the window is shown; wait for what it opened.
    WaitUntil([&] { return window_->App().List().Count() > 0 || arguments.isEmpty(); }, 20000);
    window_->App().List().WaitForScans();
    QApplication::processEvents();
    return *window_;
}

void WindowFixture::Open(const QStringList &paths)
{
    const int before = window_->App().List().Count();
    window_->App().List().OpenFiles(paths);
    window_->App().List().WaitForScans();
    QApplication::processEvents();
    EXPECT_EQ(window_->App().List().Count(), before + paths.size());
}

bool WindowFixture::Activate()
{
    window_->show();
    window_->activateWindow();
    return WaitUntil([&] { return QApplication::activeWindow() == window_.get(); }, 5000);
}

}  // namespace uitest
