#include "platform/host/loop/RealTimeLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/core/RunLoop.h"
#include "platform/host/window/GuiApplication.h"

namespace host {
namespace {

// Lets Qt deliver what it has queued (the loop's wake-ups, timers) for `milliseconds`, or until `done`.
template <typename Done>
void processEventsFor(int milliseconds, Done done) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (clock.elapsed() < milliseconds && !done());
}

void processEventsFor(int milliseconds) {
    processEventsFor(milliseconds, [] { return false; });
}

class RealTimeLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureGuiApplication();
        RealTimeLoop::shared().start();
        core::RunLoop::main().setRealTime(true);
        core::RunLoop::main().post([this] { ++ran; });
    }
    // The tests after these move the loop's clock themselves (a double click is two taps close in time).
    void TearDown() override { core::RunLoop::main().setRealTime(false); }
    int ran = 0;
};

TEST_F(RealTimeLoopTest, WorkRunsAtOnceWhenNothingIsHeld) {
    processEventsFor(20);
    EXPECT_EQ(ran, 1);
}

TEST_F(RealTimeLoopTest, WorkHeldForTheFirstFrameRunsRightAfterIt) {
    RealTimeLoop::shared().holdUntilFirstFrame(60);
    processEventsFor(50);
    EXPECT_EQ(ran, 0);

    RealTimeLoop::shared().frameDrawn();
    processEventsFor(20);
    EXPECT_EQ(ran, 1);
}

TEST_F(RealTimeLoopTest, WorkHeldForAFrameThatNeverComesRunsAfterTheWait) {
    RealTimeLoop::shared().holdUntilFirstFrame(0.5);
    processEventsFor(30);
    EXPECT_EQ(ran, 0);
    processEventsFor(5000, [this] { return ran != 0; });
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace host
