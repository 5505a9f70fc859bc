#include "platform/ui/controls/CountdownButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// A code button as the sign-in forms use it: "%ds" while counting, "重发" when done, enabled again at the
// end.
class CountdownButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        button = std::make_shared<CountdownButton>(Rect(100, 100, 80, 34));
        button->setTitle("验证");
        window->addSubview(button);
        button->setChangeBlock([this](CountdownButton&, int second) {
            changes.push_back(second);
            return std::to_string(second) + "s";
        });
        button->setFinishBlock([this](CountdownButton& b, int second) {
            finishes.push_back(second);
            b.setEnabled(true);
            return std::string("重发");
        });
        button->setTouchHandler([this](CountdownButton& b) {
            ++taps;
            b.setTitle("60s", Disabled);
            b.setEnabled(false);
            b.startWithSeconds(60);
        });
    }
    void TearDown() override {
        button.reset();
        window.reset();
        core::RunLoop::main().runUntilIdle(5);
    }
    void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    std::shared_ptr<Window> window;
    std::shared_ptr<CountdownButton> button;
    std::vector<int> changes;
    std::vector<int> finishes;
    int taps = 0;
};

TEST_F(CountdownButtonTest, CountsSixtySecondsThenFinishesOneSecondAfterZero) {
    ASSERT_TRUE(host::TestDriver::tap(*button));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(button->isCounting());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "60s");
    advance(0.999);
    EXPECT_TRUE(changes.empty()) << "the first tick comes after a whole second";
    advance(0.001);
    EXPECT_EQ(button->currentTitle(), "59s");
    advance(58.0);
    EXPECT_EQ(button->currentTitle(), "1s");
    advance(1.0);
    EXPECT_EQ(button->currentTitle(), "0s");
    EXPECT_TRUE(finishes.empty());
    EXPECT_FALSE(button->isEnabled());
    advance(1.0);
    EXPECT_EQ(finishes, std::vector<int>{0});
    EXPECT_EQ(button->currentTitle(), "重发");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isCounting());
    ASSERT_EQ(changes.size(), 60u);
    EXPECT_EQ(changes.front(), 59);
    EXPECT_EQ(changes.back(), 0);
    advance(10.0);
    EXPECT_EQ(finishes.size(), 1u) << "a finished count stays finished";
    EXPECT_EQ(changes.size(), 60u);
}

TEST_F(CountdownButtonTest, StopFinishesAtOnceAndATapStartsAfresh) {
    ASSERT_TRUE(host::TestDriver::tap(*button));
    advance(5.0);
    EXPECT_EQ(button->currentTitle(), "55s");
    button->stop();
    EXPECT_EQ(finishes, std::vector<int>{55});
    EXPECT_EQ(button->currentTitle(), "重发");
    EXPECT_TRUE(button->isEnabled());
    button->stop();
    EXPECT_EQ(finishes.size(), 1u) << "stopping an idle button does nothing";
    advance(3.0);
    EXPECT_EQ(button->currentTitle(), "重发");

    ASSERT_TRUE(host::TestDriver::tap(*button));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(button->currentTitle(), "60s");
    advance(1.0);
    EXPECT_EQ(button->currentTitle(), "59s");
}

TEST_F(CountdownButtonTest, StartingWhileCountingRestartsFromTheTop) {
    ASSERT_TRUE(host::TestDriver::tap(*button));
    advance(20.5);
    EXPECT_EQ(button->currentTitle(), "40s");
    button->startWithSeconds(60);  // as after a successful send
    advance(0.6);
    EXPECT_EQ(button->currentTitle(), "40s") << "the new count ticks a whole second after its start";
    advance(0.4);
    EXPECT_EQ(button->currentTitle(), "59s");
    advance(60.0);
    EXPECT_EQ(finishes, std::vector<int>{0}) << "the replaced count never finishes on its own";
}

TEST_F(CountdownButtonTest, ADisabledButtonIgnoresTaps) {
    ASSERT_TRUE(host::TestDriver::tap(*button));
    host::TestDriver::tap(*button);
    EXPECT_EQ(taps, 1);
    advance(2.0);
    EXPECT_EQ(button->currentTitle(), "58s");
}

TEST_F(CountdownButtonTest, AButtonThatGoesAwayStopsTicking) {
    ASSERT_TRUE(host::TestDriver::tap(*button));
    button->removeFromSuperview();
    button.reset();
    advance(70.0);  // the timer would call into the destroyed button
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_TRUE(finishes.empty());
}

}  // namespace
}  // namespace ui
