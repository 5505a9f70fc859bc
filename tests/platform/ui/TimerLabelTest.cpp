/*
 * Checks a countdown control against the main run loop's clock, which the tests move by hand with
 * advance(). The fixture makes a plain label, a TimerLabel that writes into it, and an Ends
 * delegate that stores the loop time of each finish. A test sets the seconds, starts the timer,
 * advances the clock and compares the label's text, the time left and the recorded ends. The run
 * loop is shared between tests, so leftover work is drained and the clock reset before a new timer
 * exists.
 */
#include "platform/ui/controls/TimerLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/controls/TimerLabelDelegate.h"

namespace ui {
namespace {

class Ends : public TimerLabelDelegate {
  public:
    void timerLabelDidFinish(TimerLabel& label) override {
        times.push_back(core::RunLoop::main().now());
        // An empty std::function would throw when called, and most tests leave this hook unset.
        if (onEnd) onEnd(label);
    }
    std::vector<double> times;
    std::function<void(TimerLabel&)> onEnd;
};

// A countdown driving a label of its owner, as the sale rows use it.
class TimerLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The end times are checked exactly, so the clock starts again at 0 for each test.
        core::RunLoop::main().runUntilIdle(5);
        core::RunLoop::main().reset();
        start = core::RunLoop::main().now();
        label = std::make_shared<Label>(Rect(0, 0, 80, 20));
        timer = std::make_unique<TimerLabel>(label);
        timer->setDelegate(&ends);
    }
    void TearDown() override {
        // Some tests end with the countdown still running. Destroying it first stops it, so the
        // drain below cannot send further ends to the delegate.
        timer.reset();
        core::RunLoop::main().runUntilIdle(5);
    }
    void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    double since() const { return core::RunLoop::main().now() - start; }

    double start = 0;
    Ends ends;
    std::shared_ptr<Label> label;
    std::unique_ptr<TimerLabel> timer;
};

TEST_F(TimerLabelTest, FormatsTotalHoursWithTwoDigitsAtLeast) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours do not wrap at a day: 90000 / 3600 gives 25. A fraction rounds up, so 0.2 shows as one
    // second, and a negative time is shown as zero.
    for (const auto& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{61, "00:01:01"},
                          Case{3600, "01:00:00"}, Case{86399, "23:59:59"}, Case{90000, "25:00:00"},
                          Case{360000 * 3 + 1, "300:00:01"}, Case{0.2, "00:00:01"}, Case{-5, "00:00:00"}}) {
        EXPECT_EQ(timer->textFor(c.seconds), c.text) << c.seconds;
    }
    timer->setTimeFormat("mm分ss秒");
    EXPECT_EQ(timer->textFor(125), "02分05秒");
    EXPECT_EQ(label->text(), "00分00秒") << "a stopped countdown shows its seconds in the new format";
}

TEST_F(TimerLabelTest, CountsDownOnTheLoopClockAndEndsOnceAtZero) {
    timer->setCountDownTime(3);
    EXPECT_EQ(label->text(), "00:00:03");
    EXPECT_FALSE(timer->isCounting());
    advance(5);
    EXPECT_EQ(label->text(), "00:00:03") << "nothing runs before start";
    timer->start();
    // Five seconds passed before start(), so the reference time is taken again; with the one from
    // SetUp the end would be measured at 8 instead of 3.
    start = core::RunLoop::main().now();
    // 2.001 seconds are left here, which rounds up to 3. The text changes only when the full
    // second is over.
    advance(0.999);
    EXPECT_EQ(label->text(), "00:00:03");
    advance(0.001);
    EXPECT_EQ(label->text(), "00:00:02");
    advance(1);
    EXPECT_EQ(label->text(), "00:00:01");
    EXPECT_TRUE(ends.times.empty());
    advance(1);
    EXPECT_EQ(label->text(), "00:00:00");
    ASSERT_EQ(ends.times.size(), 1u);
    EXPECT_DOUBLE_EQ(ends.times[0] - start, 3.0);
    EXPECT_FALSE(timer->isCounting());
    advance(30);
    EXPECT_EQ(ends.times.size(), 1u) << "a finished countdown stands still";
    EXPECT_EQ(label->text(), "00:00:00");
}

TEST_F(TimerLabelTest, ACountdownStartedAtZeroEndsOneSecondLaterOnly) {
    // The owner answers the end by setting zero again, as a page that reloads at the sale's last second
    // does: one end a second, never a burst.
    ends.onEnd = [](TimerLabel& t) {
        // This runs inside the finish callback, so the timer must accept new seconds and a start
        // while it is still reporting its end.
        t.setCountDownTime(0);
        t.start();
    };
    timer->setCountDownTime(0);
    timer->start();
    advance(0.999);
    EXPECT_TRUE(ends.times.empty());
    advance(0.001);
    EXPECT_EQ(ends.times.size(), 1u);
    advance(2);
    ASSERT_EQ(ends.times.size(), 3u);
    EXPECT_DOUBLE_EQ(ends.times[2] - ends.times[1], 1.0);
}

TEST_F(TimerLabelTest, PauseKeepsTheSecondsLeftAndOwnTextsStay) {
    timer->setCountDownTime(10);
    timer->start();
    advance(3.5);
    EXPECT_EQ(label->text(), "00:00:07");
    timer->pause();
    // 10 - 3.5 leaves 6.5. The pause keeps the fraction, although the label showed it rounded up
    // as 7.
    EXPECT_DOUBLE_EQ(timer->remaining(), 6.5);
    timer->timeLabel().setText("来晚了");
    advance(20);
    EXPECT_EQ(label->text(), "来晚了");
    EXPECT_TRUE(ends.times.empty());
    timer->start();
    EXPECT_EQ(label->text(), "00:00:07");
    advance(0.5);
    EXPECT_EQ(label->text(), "00:00:06") << "the fraction left runs out first";
    advance(6);
    EXPECT_EQ(ends.times.size(), 1u);
}

TEST_F(TimerLabelTest, AfterAnyStretchTheLabelShowsTheTimeLeft) {
    timer->setCountDownTime(100);
    timer->start();
    // Whatever the stretch, the label shows the whole seconds truly left (rounded up).
    core::RunLoop::main().advance(40.2);
    EXPECT_EQ(label->text(), "00:01:00");
    // 40.2 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(timer->remaining(), 59.8, 1e-9);
}

TEST_F(TimerLabelTest, SettingNewSecondsWhileCountingRestartsFromThem) {
    timer->setCountDownTime(5);
    timer->start();
    advance(2);
    // No second start() is needed. The clock then moves 11 seconds, well past the 3 that were left
    // of the old countdown, so an end here would mean the old one was still alive.
    timer->setCountDownTime(90000);
    EXPECT_EQ(label->text(), "25:00:00");
    advance(1);
    EXPECT_EQ(label->text(), "24:59:59");
    advance(10);
    EXPECT_TRUE(ends.times.empty());
}

TEST_F(TimerLabelTest, RemovalAndDestructionStopTheCountdown) {
    auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto own = std::make_shared<TimerLabel>();
    own->setDelegate(&ends);
    parent->addSubview(own);
    own->setCountDownTime(2);
    own->start();
    EXPECT_EQ(own->text(), "00:00:02") << "without a label to drive it shows the time itself";
    own->removeFromSuperview();
    EXPECT_FALSE(own->isCounting());
    advance(5);
    EXPECT_TRUE(ends.times.empty());
    EXPECT_EQ(own->text(), "00:00:02");

    // A label that never had a superview stops too, as an owner's clean-up expects.
    timer->setCountDownTime(2);
    timer->start();
    timer->removeFromSuperview();
    EXPECT_FALSE(timer->isCounting());

    // Starting again after the removal gives the destructor a running countdown to stop.
    timer->start();
    timer.reset();
    advance(5);
    EXPECT_TRUE(ends.times.empty());
}

}  // namespace
}  // namespace ui
