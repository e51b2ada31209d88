#include "views.h"

#include "prefs/preferences.h"
#include "ui/window/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

std::vector<ScreenshotView> &screenshotViews()
{
    static std::vector<ScreenshotView> views;
    return views;
}

RegisterViews::RegisterViews(std::initializer_list<ScreenshotView> views)
{
    for (const ScreenshotView &view : views)
        screenshotViews().push_back(view);
}

ScreenshotContext::ScreenshotContext()
{
    QDir(dir_.path()).mkpath(QStringLiteral("videos"));
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
}

QString ScreenshotContext::makeVideo(const QString &name, const QStringList &options)
{
    const QString path = dir_.filePath(QStringLiteral("videos/") + name);
    if (QFileInfo::exists(path))
        return path;
    const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/morvik-mkdv");
    QProcess::execute(generator, options + QStringList{QStringLiteral("--out"), path});
    return path;
}

void ScreenshotContext::settle(int milliseconds)
{
    const QDeadlineTimer until(milliseconds);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

QPixmap ScreenshotContext::picture(QWidget *widget)
{
    settle(100);
    return widget ? widget->grab() : QPixmap();
}

QPixmap ScreenshotContext::whileModal(const std::function<void()> &open)
{
    QPixmap picture;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !picture.isNull())
            return;
        picture = ScreenshotContext::picture(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start(20);
    open();
    return picture;
}

MainWindow &ScreenshotContext::window(const QStringList &arguments, WindowParts parts)
{
    // The program's own preferences are neither read nor written: it runs from here.
    const PreferencesPlaces places{dir_.filePath(QStringLiteral("morvik")), dir_.filePath(QStringLiteral("config"))};
    auto *window = new MainWindow(std::move(parts), places);
    keep(window);
    window->start(arguments);
    const QDeadlineTimer until(20000);
    settle();
    while ((window->app().list().scanning() || window->app().params().commandRunning) && !until.hasExpired())
        settle(20);
    settle();
    return *window;
}

void ScreenshotContext::keep(QWidget *widget)
{
    kept_.emplace_back(widget);
}

void ScreenshotContext::clear()
{
    kept_.clear();
}
