/*
 * Drives timers on a RunLoop whose clock moves only when a test calls advance, so firing times can
 * be compared exactly. Each callback records into locals captured by reference, which are declared
 * before the loop runs and checked after it.
 */
#include "platform/core/Timer.h"

#include <gtest/gtest.h>

using core::RunLoop;
using core::Timer;

TEST(Timer, RepeatingFiresOnItsGridAndStopsWhenInvalidatedInsideItsCallback) {
    RunLoop loop;
    std::vector<double> fired;
    auto timer = Timer::scheduled(
        0.5, true,
        [&](Timer& t) {
            fired.push_back(loop.now());
            // Without this, advancing 10 seconds at 0.5 would give 20 firings instead of three.
            if (fired.size() == 3) t.invalidate();
        },
        loop);
    loop.advance(10.0);
    EXPECT_EQ(fired, (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_FALSE(timer->isValid());
}

TEST(Timer, OneShotFiresOnceAndKeepsItselfAliveWithoutOwner) {
    RunLoop loop;
    int count = 0;
    // The returned pointer is dropped at once, so the count reaches 1 only if the timer outlives
    // it.
    Timer::scheduled(
        1.0, false, [&](Timer&) { ++count; }, loop);
    loop.advance(5.0);
    EXPECT_EQ(count, 1);
}

TEST(Timer, ZeroIntervalRepeatingTimerDoesNotSpin) {
    RunLoop loop;
    int count = 0;
    auto timer = Timer::scheduled(
        0.0, true, [&](Timer&) { ++count; }, loop);
    loop.runPending();  // nothing is due at the current instant
    EXPECT_EQ(count, 0);
    loop.advance(0.01);
    // Adding 0.5 rounds to the nearest count, since the division may land just under a whole
    // number.
    EXPECT_EQ(count, static_cast<int>(0.01 / Timer::kMinimumInterval + 0.5));
    timer->invalidate();
}

TEST(Timer, ManyTimersFireInDueOrder) {
    RunLoop loop;
    std::vector<int> order;
    std::vector<std::shared_ptr<Timer>> timers;
    // Created in reverse, so creation order cannot pass for due order.
    for (int i = 9; i >= 0; --i) {
        timers.push_back(Timer::scheduled(
            i * 0.1, false, [&order, i](Timer&) { order.push_back(i); }, loop));
    }
    loop.advance(2.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Timer, DestroyedOwnerPointerAfterInvalidateReleasesTheCallback) {
    RunLoop loop;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    auto timer = Timer::scheduled(
        1.0, true, [token](Timer&) { ++*token; }, loop);
    // From here the callback's copy is the only owner, so the weak pointer expires only when the
    // callback is destroyed.
    token.reset();
    timer->invalidate();
    timer.reset();
    loop.advance(3.0);
    EXPECT_TRUE(watch.expired());
}
