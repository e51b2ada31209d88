#include "base/eventwait.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A bail-out for a wake that never arrives, never a time being measured.
constexpr int kBailOutMs = 60000;

// Notes whether the bail-out time came while events were served.
class Watchdog {
public:
    Watchdog()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { bailedOut_ = true; });
        timer_.start(kBailOutMs / 2);
    }
    bool bailedOut() const { return bailedOut_; }

private:
    QTimer timer_;
    bool bailedOut_ = false;
};

}  // namespace

// The worker's synchronised call runs on the waiting thread during the wait, and the
// worker's wake ends it, not its limit.
TEST(EventWait, ServesQueuedCallsAndEndsWhenWokenAfterItsConditionHolds)
{
    EventWait wait;
    QObject here;
    bool served = false;
    std::atomic<bool> done{false};
    const Watchdog watchdog;
    std::thread worker([&] {
        QMetaObject::invokeMethod(&here, [&] { served = true; }, Qt::BlockingQueuedConnection);
        done = true;
        wait.wake();
    });
    EXPECT_TRUE(wait.wait([&] { return done.load(); }, kBailOutMs));
    worker.join();
    EXPECT_TRUE(served);
    EXPECT_FALSE(watchdog.bailedOut()) << "the wake was lost";
}

TEST(EventWait, EndsAtItsLimitWhenTheConditionNeverHolds)
{
    EventWait wait;
    // A wake that changes nothing does not end it either.
    QTimer::singleShot(0, [&] { wait.wake(); });
    int checks = 0;
    EXPECT_FALSE(wait.wait([&] { return ++checks < 0; }, 50));
    EXPECT_GE(checks, 2) << "checked again after the wake";
    // A condition that holds already needs no wait at all, even with no time.
    EXPECT_TRUE(wait.wait([] { return true; }, 0));
    EXPECT_FALSE(wait.wait([] { return false; }, 0));
}

// A handler run during a wait waits again (the player's first pause seeks, which
// waits for its frame): the end of the inner wait lets the outer see that its
// condition holds too, instead of sleeping on to its limit.
TEST(EventWait, TheEndOfAnInnerWaitLetsTheOuterOneCheckAgain)
{
    EventWait wait;
    bool innerDone = false;
    bool outerDone = false;
    bool innerReached = false;
    QTimer::singleShot(0, [&] {
        outerDone = true;
        QTimer::singleShot(0, [&] {
            innerDone = true;
            wait.wake();
        });
        innerReached = wait.wait([&] { return innerDone; }, kBailOutMs);
    });
    const Watchdog watchdog;
    EXPECT_TRUE(wait.wait([&] { return outerDone && innerReached; }, kBailOutMs));
    EXPECT_TRUE(innerReached);
    EXPECT_FALSE(watchdog.bailedOut()) << "the outer wait slept on to its limit";
}
