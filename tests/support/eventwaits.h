// Waits for tests on a thread that serves its events (the test's main thread): the
// condition is checked again after each batch of events, so what changes it must
// come as an event (a queued signal or call, a timer), or call wakeMainThread()
// from the thread that changes it. The bail-out ends a wait that never ends, it is
// never a time being measured.
#pragma once

#include <QString>

#include <functional>

namespace testsupport {

constexpr int kEventBailOutMs = 30000;

// False when the bail-out passed first.
bool serveEventsUntil(const std::function<bool()> &condition, int bailOutMs = kEventBailOutMs);
// Any thread: lets a wait on the main thread check its condition again.
void wakeMainThread();
// For a file another process writes: woken when the file or its folder changes.
bool serveEventsUntilFileChanges(const QString &path, const std::function<bool()> &condition,
                                 int bailOutMs = kEventBailOutMs);

}  // namespace testsupport
