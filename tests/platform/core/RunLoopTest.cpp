/*
 * Drives the run loop by hand on a virtual clock that starts at zero and moves only through
 * advance. Work enters as posted tasks or as timers with a delay in seconds, and the order in
 * which it runs is read from what the tasks record.
 */
#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using core::RunLoop;

TEST(RunLoop, PostedTasksRunInPostOrderAfterDueTimers) {
    RunLoop loop;
    std::string trace;
    // A zero delay is due at once, so runPending runs it ahead of the posted tasks and includes it
    // in the count of 3.
    loop.schedule(0.0, [&] { trace += "t"; });
    loop.post([&] { trace += "a"; });
    loop.post([&] { trace += "b"; });
    EXPECT_EQ(loop.runPending(), 3u);
    EXPECT_EQ(trace, "tab");
}

TEST(RunLoop, DueTimeOrderWithEqualTimesInSchedulingOrder) {
    RunLoop loop;
    std::string trace;
    loop.schedule(2.0, [&] { trace += "c"; });
    loop.schedule(1.0, [&] { trace += "a"; });
    loop.schedule(1.0, [&] { trace += "b"; });
    // The clock goes to 0.5, 1.5 and 2.5, so the timers at 1.0 run in the second step and the one
    // at 2.0 in the third.
    loop.advance(0.5);
    EXPECT_EQ(trace, "");
    loop.advance(1.0);
    EXPECT_EQ(trace, "ab");
    loop.advance(1.0);
    EXPECT_EQ(trace, "abc");
    EXPECT_DOUBLE_EQ(loop.now(), 2.5);
}

TEST(RunLoop, TaskSeesItsOwnDueTimeAndCanScheduleWithinTheSameAdvance) {
    RunLoop loop;
    std::vector<double> seen;
    loop.schedule(1.0, [&] {
        seen.push_back(loop.now());
        // The delay counts from the running task's due time, 1.0, giving 2.0. Counted from the end
        // of the advance it would be 6.0 and would not run here.
        loop.schedule(1.0, [&] { seen.push_back(loop.now()); });
    });
    loop.advance(5.0);
    EXPECT_EQ(seen, (std::vector<double>{1.0, 2.0}));
}

TEST(RunLoop, CancelledTaskNeverRuns) {
    RunLoop loop;
    bool ran = false;
    auto id = loop.schedule(1.0, [&] { ran = true; });
    loop.cancel(id);
    loop.advance(2.0);
    EXPECT_FALSE(ran);
    loop.cancel(id);  // twice is harmless
}

TEST(RunLoop, WaitUntilRunsWorkPostedFromAnotherThread) {
    RunLoop loop;
    bool arrived = false;
    std::thread worker([&] { loop.post([&] { arrived = true; }); });
    // The posted task runs on this thread inside the wait, so the flag needs no lock. The 5.0
    // limit is not measured on the virtual clock, which stays at zero.
    EXPECT_TRUE(loop.waitUntil([&] { return arrived; }, 5.0));
    worker.join();
    EXPECT_DOUBLE_EQ(loop.now(), 0.0);  // the virtual clock did not move
}

TEST(RunLoop, EpochFollowsTheVirtualClock) {
    RunLoop loop;
    loop.setEpochSeconds(1'700'000'000.0);
    // The epoch set above moves along with the clock: 1,700,000,000 plus 90.
    loop.advance(90.0);
    EXPECT_DOUBLE_EQ(loop.epochSeconds(), 1'700'000'090.0);
}
