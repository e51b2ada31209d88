#include "base/eventwait.h"

#include <QCoreApplication>
#include <QTimer>

bool EventWait::wait(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    // The limit comes as an event, which ends the last sleep.
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    if (timeoutMs >= 0)
        limit.start(timeoutMs);
    // Not a QEventLoop: once the application is quitting, a new one returns at once.
    while (!done()) {
        if (timeoutMs >= 0 && !limit.isActive())
            return false;
        // A wake posted since done() was checked ends this sleep at once.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void EventWait::wake()
{
    QMetaObject::invokeMethod(&receiver_, [] {}, Qt::QueuedConnection);
}
