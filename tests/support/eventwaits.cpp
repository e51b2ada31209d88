/*
 * Waits on the calling thread by handing the condition to EventWait. Two ways wake such a wait: an
 * empty queued call posted to the application object, or a file system watcher on a file that
 * another process writes.
 */
#include "support/eventwaits.h"

#include "base/eventwait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace testsupport {

bool serveEventsUntil(const std::function<bool()> &condition, int bailOutMs)
{
    EventWait wait;
    return wait.wait(condition, bailOutMs);
}

void wakeMainThread()
{
    // The lambda is empty; queueing it only posts an event, which makes the waiting loop check its
    // condition again.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

bool serveEventsUntilFileChanges(const QString &path, const std::function<bool()> &condition, int bailOutMs)
{
    QFileSystemWatcher watcher({QFileInfo(path).absolutePath()});
    // The file is watched once it is there; its folder tells when it comes.
    const auto watchFile = [&] {
        if (QFileInfo::exists(path) && !watcher.files().contains(path))
            watcher.addPath(path);
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, watchFile);
    watchFile();
    return serveEventsUntil(condition, bailOutMs);
}

}  // namespace testsupport
