#include "platform/host/window/StartUpThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace host {
namespace {

// finish() returns only once every piece of work started before it is done, however many were started and
// however long they take; work started after a finish is waited for by the next.
TEST(StartUpThreads, FinishWaitsForAllTheWorkStarted) {
    std::atomic<int> done{0};
    const auto slowWork = [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++done;
    };
    StartUpThreads::start(slowWork);
    StartUpThreads::start(slowWork);
    StartUpThreads::finish();
    EXPECT_EQ(done, 2);
    StartUpThreads::start(slowWork);
    StartUpThreads::finish();
    EXPECT_EQ(done, 3);
    StartUpThreads::finish();  // nothing left: returns at once
    EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace host
