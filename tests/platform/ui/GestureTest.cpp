#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/gestures/LongPressGestureRecognizer.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

class TouchLog : public View {
  public:
    using View::View;
    std::vector<std::string> log;
    void touchesBegan(const TouchList&, const Event&) override { log.push_back("began"); }
    void touchesMoved(const TouchList&, const Event&) override { log.push_back("moved"); }
    void touchesEnded(const TouchList&, const Event&) override { log.push_back("ended"); }
    void touchesCancelled(const TouchList&, const Event&) override { log.push_back("cancelled"); }
};

class GestureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runPending();
        window = std::make_shared<Window>();
        view = std::make_shared<TouchLog>(Rect(50, 50, 200, 200));
        window->addSubview(view);
    }
    void TearDown() override { core::RunLoop::main().runUntilIdle(5); }
    std::shared_ptr<Window> window;
    std::shared_ptr<TouchLog> view;
};

TEST_F(GestureTest, TapRecognisesAndCancelsTheTouchInTheView) {
    int taps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& r) {
        EXPECT_EQ(r.state(), GestureState::Ended);
        ++taps;
    });
    view->addGestureRecognizer(tap);
    EXPECT_TRUE(host::TestDriver::tap(*view));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_EQ(tap->state(), GestureState::Possible);  // ready for the next tap
    EXPECT_TRUE(host::TestDriver::tap(*view));
    EXPECT_EQ(taps, 2);
}

TEST_F(GestureTest, ATapThatMovesTooFarDoesNothing) {
    int taps = 0;
    view->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    window->sendTouch(TouchPhase::Began, {100, 100});
    window->sendTouch(TouchPhase::Moved, {100, 130});
    window->sendTouch(TouchPhase::Ended, {100, 130});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "moved", "ended"}));
    window->sendTouch(TouchPhase::Began, {100, 100});
    window->sendTouch(TouchPhase::Cancelled, {100, 100});
    EXPECT_EQ(taps, 0);
}

class Refuser : public GestureRecognizerDelegate {
  public:
    bool receive = true;
    bool begin = true;
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) override { return receive; }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
};

TEST_F(GestureTest, DelegateMayRefuseTheTouchOrTheStart) {
    int taps = 0;
    Refuser refuser;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; });
    tap->setDelegate(&refuser);
    view->addGestureRecognizer(tap);
    refuser.receive = false;
    host::TestDriver::tap(*view);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "ended"}));  // the view had the touch to itself
    refuser.receive = true;
    refuser.begin = false;
    view->log.clear();
    host::TestDriver::tap(*view);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "ended"}));
    refuser.begin = true;
    host::TestDriver::tap(*view);
    EXPECT_EQ(taps, 1);
}

TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail) {
    std::vector<std::string> seen;
    auto single =
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { seen.push_back("single"); });
    auto twice =
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { seen.push_back("double"); });
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice);
    view->addGestureRecognizer(single);
    view->addGestureRecognizer(twice);
    host::TestDriver::tap(*view);
    EXPECT_TRUE(seen.empty());
    host::TestDriver::advance(0.1);
    host::TestDriver::tap(*view);
    EXPECT_EQ(seen, (std::vector<std::string>{"double"}));
    host::TestDriver::advance(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"double"}));
    // One tap alone: the double tap fails after its interval and the single tap fires.
    host::TestDriver::tap(*view);
    EXPECT_EQ(seen.size(), 1u);
    host::TestDriver::advance(0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"double", "single"}));
}

TEST_F(GestureTest, LongPressBeginsAfterTheDurationOnTheVirtualClock) {
    std::vector<GestureState> states;
    auto press = std::make_shared<LongPressGestureRecognizer>(
        [&](GestureRecognizer& r) { states.push_back(r.state()); });
    view->addGestureRecognizer(press);
    window->sendTouch(TouchPhase::Began, {100, 100});
    host::TestDriver::advance(0.4);
    EXPECT_TRUE(states.empty());
    host::TestDriver::advance(0.2);
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began}));
    window->sendTouch(TouchPhase::Moved, {120, 100});
    window->sendTouch(TouchPhase::Ended, {120, 100});
    EXPECT_EQ(states,
              (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));
    // Lifting early is no long press.
    states.clear();
    window->sendTouch(TouchPhase::Began, {100, 100});
    host::TestDriver::advance(0.2);
    window->sendTouch(TouchPhase::Ended, {100, 100});
    host::TestDriver::advance(1);
    EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, PanFollowsTheFingerAfterTheHysteresis) {
    std::vector<GestureState> states;
    Point translation;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& r) {
        states.push_back(r.state());
        translation = static_cast<PanGestureRecognizer&>(r).translationInView(view.get());
    });
    view->addGestureRecognizer(pan);
    ASSERT_TRUE(host::TestDriver::drag(*window, {100, 100}, {100, 160}, 6, 0.3));
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureState::Began);
    EXPECT_EQ(states.back(), GestureState::Ended);
    EXPECT_EQ(translation, Point(0, 60));
    EXPECT_EQ(view->log.back(), "cancelled");
}

TEST_F(GestureTest, EdgePanStartsOnlyAtTheEdge) {
    int began = 0;
    auto edge = std::make_shared<ScreenEdgePanGestureRecognizer>([&](GestureRecognizer& r) {
        if (r.state() == GestureState::Began) ++began;
    });
    window->addGestureRecognizer(edge);
    host::TestDriver::drag(*window, {100, 300}, {200, 300});
    EXPECT_EQ(began, 0);
    host::TestDriver::drag(*window, {5, 300}, {200, 300});
    EXPECT_EQ(began, 1);
}

TEST_F(GestureTest, ControlsKeepTheirTapsFromTapRecognisersAbove) {
    int viewTaps = 0;
    int controlTaps = 0;
    view->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++viewTaps; }));
    auto control = std::make_shared<Control>(Rect(10, 10, 50, 50));
    control->addAction(TouchUpInside, [&](Control&) { ++controlTaps; });
    view->addSubview(control);
    host::TestDriver::tap(*control);
    EXPECT_EQ(controlTaps, 1);
    EXPECT_EQ(viewTaps, 0);
    // A disabled control lets the tap through to the view behind.
    control->setEnabled(false);
    EXPECT_TRUE(host::TestDriver::tap(*control));
    EXPECT_EQ(controlTaps, 1);
    EXPECT_EQ(viewTaps, 1);
}

}  // namespace
}  // namespace ui
