/*
 * Holds the machinery the views share: a registry of named views filled by static RegisterViews
 * objects, and ScreenshotContext, which owns a temporary folder with videos and config subfolders.
 * The context makes sample videos by running morvik-mkdv from the program's own folder, builds the
 * main window with its preferences placed inside that folder, and serves the event loop for set
 * times so that what was started can draw. A view calls window(), acts on it, then picture() or
 * whileModal(); main calls clear() after each view, deleting every widget handed to keep().
 */
#include "views.h"

#include "prefs/preferences.h"
#include "ui/window/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>

std::vector<ScreenshotView> &screenshotViews()
{
    // A function-local static exists before first use, so RegisterViews objects in any file can
    // add to it during static initialisation whatever the order.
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
    // makeVideo writes into videos, and main points XDG_CONFIG_HOME at config.
    QDir(dir_.path()).mkpath(QStringLiteral("videos"));
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
}

QString ScreenshotContext::makeVideo(const QString &name, const QStringList &options)
{
    const QString path = dir_.filePath(QStringLiteral("videos/") + name);
    // Only the name is checked: an existing file is returned even when other options are asked
    // for.
    if (QFileInfo::exists(path))
        return path;
    const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/morvik-mkdv");
    // execute() blocks until the generator exits; the path is returned whatever its exit status.
    QProcess::execute(generator, options + QStringList{QStringLiteral("--out"), path});
    return path;
}

void ScreenshotContext::settle(int milliseconds)
{
    // Events, timers and queued calls are served until the single-shot timer quits the loop.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QPixmap ScreenshotContext::picture(QWidget *widget)
{
    // Pending layouts and paints get 100 ms first; a null widget gives a null picture.
    settle(100);
    return widget ? widget->grab() : QPixmap();
}

namespace {

// Calls `shown` with the modal dialog from the event loop that runs after a window
// has been shown (the dialog's own, once exec() has shown it).
class ModalWatcher final : public QObject {
public:
    explicit ModalWatcher(std::function<void(QWidget *dialog)> shown) : shown_(std::move(shown))
    {
        // The filter sees events for every object in the application for as long as the watcher
        // lives.
        qApp->installEventFilter(this);
    }
    ~ModalWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Show comes before exec() makes the dialog the active modal widget, so the check is
        // queued and runs from the next event loop, which is the dialog's own.
        if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget *>(object)->isWindow())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWidget *dialog = QApplication::activeModalWidget();
                    if (dialog && dialog->isVisible())
                        shown_(dialog);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QWidget *dialog)> shown_;
};

}  // namespace

QPixmap ScreenshotContext::whileModal(const std::function<void()> &open)
{
    QPixmap picture;
    // Only the first dialog is taken; Escape closes it, ending its exec() so that open() returns,
    // and later shows are ignored because the picture is no longer null.
    const ModalWatcher watcher([&picture](QWidget *dialog) {
        if (!picture.isNull())
            return;
        picture = ScreenshotContext::picture(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // When open() shows no modal dialog, it returns at once and the picture stays null.
    open();
    return picture;
}

MainWindow &ScreenshotContext::window(const QStringList &arguments, WindowParts parts)
{
    // The program's own preferences are neither read nor written: it runs from here.
    const PreferencesPlaces places{dir_.filePath(QStringLiteral("morvik")), dir_.filePath(QStringLiteral("config"))};
    // Created with new and handed to keep(), so clear() deletes it when the view is done.
    auto *window = new MainWindow(std::move(parts), places);
    keep(window);
    window->start(arguments);
    settle();
    // What the arguments started: a scan ends with its thread, a command with the flag down.
    FileList &list = window->app().list();
    ActionParams &params = window->app().params();
    // At most 20 s in all: each round waits for the scans to end, then for the command flag to
    // drop within the time left, and repeats while the list still reports a scan.
    const QDeadlineTimer until(20000);
    do {
        list.waitForScans();
        params.commandEnd.wait([&] { return !params.commandRunning(); }, static_cast<int>(until.remainingTime()));
    } while (list.scanning() && !until.hasExpired());
    settle();
    return *window;
}

void ScreenshotContext::keep(QWidget *widget)
{
    // The context takes ownership; the widget lives until clear().
    kept_.emplace_back(widget);
}

void ScreenshotContext::clear()
{
    kept_.clear();
}
