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

std::vector<TScreenshotView> &ScreenshotViews()
{
    static std::vector<TScreenshotView> views;
    return views;
}

TRegisterViews::TRegisterViews(std::initializer_list<TScreenshotView> views)
{
    for (const TScreenshotView &view : views)
        ScreenshotViews().push_back(view);
}

TScreenshotContext::TScreenshotContext()
{
    QDir(dir_.path()).mkpath(QStringLiteral("videos"));
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
}

QString TScreenshotContext::MakeVideo(const QString &name, const QStringList &options)
{
    const QString path = dir_.filePath(QStringLiteral("videos/") + name);
    if (QFileInfo::exists(path))
        return path;
    const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/morvik-mkdv");
    QProcess::execute(generator, options + QStringList{QStringLiteral("--out"), path});
    return path;
}

void TScreenshotContext::Settle(int milliseconds)
{
    const QDeadlineTimer until(milliseconds);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

QPixmap TScreenshotContext::Picture(QWidget *widget)
{
    Settle(100);
    return widget ? widget->grab() : QPixmap();
}

QPixmap TScreenshotContext::WhileModal(const std::function<void()> &open)
{
    QPixmap picture;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !picture.isNull())
            return;
        picture = Picture(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start(20);
    open();
    return picture;
}

TUIForm &TScreenshotContext::Window(const QStringList &arguments, TWindowParts parts)
{
    // The program's own preferences are neither read nor written: it runs from here.
    const TPreferencesPlaces places{dir_.filePath(QStringLiteral("morvik")), dir_.filePath(QStringLiteral("config"))};
    auto *window = new TUIForm(std::move(parts), places);
    Keep(window);
    window->Start(arguments);
    const QDeadlineTimer until(20000);
    Settle();
    while ((window->App().List().Scanning() || window->App().Params().CommandRunning) && !until.hasExpired())
        Settle(20);
    Settle();
    return *window;
}

void TScreenshotContext::Keep(QWidget *widget)
{
    kept_.emplace_back(widget);
}

void TScreenshotContext::Clear()
{
    kept_.clear();
}
