// EventWait: a wait for a thread that must go on serving its events meanwhile (the
// window thread answering a worker's synchronised calls or a graph's signals). It
// sleeps in the thread's event dispatcher and checks its condition when it begins
// and after each batch of events, until the condition holds or its time limit
// passes. What changes the condition without an event of this thread (another
// thread) calls wake() after the change.
//
// It lives on the waiting thread; wake() may be called from any thread, also when no
// one waits. Waits may nest (a handler run during one waits again): the outer one
// checks its condition again once the inner one has returned. The owner keeps it
// alive while another thread may still wake it.
#pragma once

#include <QObject>

#include <functional>

class EventWait {
public:
    EventWait() = default;
    EventWait(const EventWait &) = delete;
    EventWait &operator=(const EventWait &) = delete;

    // True once done() holds, false when timeoutMs passed first (negative: no limit).
    bool wait(const std::function<bool()> &done, int timeoutMs = -1);
    void wake();

private:
    QObject receiver_;  // where wake() posts, on the waiting thread
};
