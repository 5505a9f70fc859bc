/*
 * Checks how a navigation controller hides and shows its bar, both by a direct call and by
 * vertical swipes, and what its observers are told. The fixture puts a controller with one
 * scrolling screen into a window and records each reported change in a list, which the tests
 * compare as a whole. Swipes are driven through TestDriver, and time passes only when the run loop
 * is advanced. Bar state and the recorded list carry over from step to step within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace ui {
namespace {

// A screen whose view is a tall scroll view, so a vertical drag also scrolls it.
class ScrollingScreen : public ViewController {
  public:
    void loadView() override {
        auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
        scroll->setContentSize(Size(375, 3000));
        setView(scroll);
    }
    // The cast holds because loadView installs a ScrollView as this screen's view.
    ScrollView& scroll() { return static_cast<ScrollView&>(*view()); }
};

class NavigationBarHidingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        screen = std::make_shared<ScrollingScreen>();
        nav = std::make_shared<NavigationController>(screen);
        WindowRoot::setRootViewController(*window, nav);
        window->layoutIfNeeded();
        // Registered last, so the list starts empty whatever the set-up did to the bar.
        token = nav->observeNavigationBarHidden([this](bool hidden) { heard.push_back(hidden); });
    }
    void TearDown() override {
        // The observer writes to this fixture, so it is dropped before the controller is taken out
        // of the window.
        token.reset();
        WindowRoot::setRootViewController(*window, nullptr);
        core::RunLoop::main().runUntilIdle(5);
    }
    // A finger moving vertically by `dy` in the middle of the screen.
    void swipe(double dy) {
        host::TestDriver::drag(*window, Point(187, 400), Point(187, 400 + dy), 10, 0.3);
        // Lets a second pass after the finger lifts, so that movement has time to settle before
        // the bar or the offset is read.
        core::RunLoop::main().advance(1);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollingScreen> screen;
    std::shared_ptr<NavigationController> nav;
    // Holding the token keeps the observer registered; resetting it ends the calls.
    core::ObserverToken token;
    std::vector<bool> heard;
};

TEST_F(NavigationBarHidingTest, ObserversHearOnlyChangesUntilTheirTokenGoes) {
    struct Step {
        bool hidden;
        std::vector<bool> heard;
    };
    // The expected list is everything heard since the start, not just in that step. Hiding a bar
    // that is already hidden leaves it as it was, as the third step shows.
    const std::vector<Step> steps = {
        {false, {}}, {true, {true}}, {true, {true}}, {false, {true, false}}, {true, {true, false, true}}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        nav->setNavigationBarHidden(steps[i].hidden, true);
        EXPECT_EQ(heard, steps[i].heard) << "step " << i;
        EXPECT_EQ(nav->navigationBar().isHidden(), steps[i].hidden) << "step " << i;
    }
    token.reset();
    nav->setNavigationBarHidden(false, true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(NavigationBarHidingTest, AnObserverMayStopAnotherWhileBeingTold) {
    core::ObserverToken second;
    int secondCalls = 0;
    // The lambda refers to the second token, which is still empty here and is filled on the next
    // line, before the bar changes. The expected count of 0 relies on this observer being told
    // ahead of the second, and on a reset taking effect within the same round.
    core::ObserverToken first = nav->observeNavigationBarHidden([&](bool) { second.reset(); });
    second = nav->observeNavigationBarHidden([&](bool) { ++secondCalls; });
    nav->setNavigationBarHidden(true, false);
    EXPECT_EQ(secondCalls, 0);
    // The fixture's own observer is still told once, although another was removed during the
    // round.
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(NavigationBarHidingTest, SwipesHideAndShowTheBarOnlyWhenSwitchedOn) {
    struct Step {
        bool hidesOnSwipe;
        double dy;  // the finger's vertical move
        bool hidden;
    };
    // The order matters, since each swipe starts from the bar state the last one left: the second
    // long upward swipe finds the bar already hidden.
    const std::vector<Step> steps = {
        {false, -200, false},  // off: the swipe only scrolls
        {true, -15, false},    // too short
        {true, -200, true},    // up hides
        {true, -200, true},    // still hidden
        {true, 200, false},    // down shows
        {false, -200, false},  // off again
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        nav->setHidesBarsOnSwipe(steps[i].hidesOnSwipe);
        EXPECT_EQ(nav->barHideOnSwipeGestureRecognizer().isEnabled(), steps[i].hidesOnSwipe);
        swipe(steps[i].dy);
        EXPECT_EQ(nav->isNavigationBarHidden(), steps[i].hidden) << "step " << i;
    }
    // Six swipes made two changes, so observers also hear of bars moved by a swipe, once per
    // change.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(NavigationBarHidingTest, TheSwipeLetsTheScrollViewScrollAlongside) {
    nav->setHidesBarsOnSwipe(true);
    const double before = screen->scroll().contentOffset().y;
    swipe(-200);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // The finger moves 200 points; asking for more than 100 leaves room for the distance used up
    // before the drag counts as a scroll.
    EXPECT_GT(screen->scroll().contentOffset().y, before + 100);
}

}  // namespace
}  // namespace ui
