#include "platform/ui/lists/WheelScroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/ScrollViewDelegate.h"
#include "platform/ui/refresh/RefreshAutoNormalFooter.h"
#include "platform/ui/refresh/RefreshNormalHeader.h"
#include "platform/ui/views/Window.h"

// The desktop's wheel and touchpad scroll the content under the pointer by a few lines a notch: at once,
// within the content, without a fling or a bounce, and without touching what lies there.
namespace ui {
namespace {

class WheelScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        // A page that scrolls vertically; inside it, near its top, a strip that scrolls sideways.
        page = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
        page->setContentSize({375, 2000});
        strip = std::make_shared<ScrollView>(Rect(0, 100, 375, 150));
        strip->setContentSize({375 * 3, 150});
        page->addSubview(strip);
        window->addSubview(page);
    }
    void TearDown() override {
        page->removeFromSuperview();
        core::RunLoop::main().runUntilIdle(5);
    }

    bool notches(Point at, double x, double y) {
        return WheelScroll::send(*window, at, WheelScroll::fromAngle(x, y));
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> page;
    std::shared_ptr<ScrollView> strip;
};

TEST_F(WheelScrollTest, ANotchScrollsAFewLinesAndPixelsScrollAsTheyCome) {
    struct Case {
        const char* what;
        double startY;
        Point delta;  // the scroll the desktop's event gives
        double endY;
    };
    const Case cases[] = {
        {"one notch down", 0, WheelScroll::fromAngle(0, -120), 48},
        {"two notches at once", 0, WheelScroll::fromAngle(0, -240), 96},
        {"a high-resolution wheel's part of a notch", 0, WheelScroll::fromAngle(0, -30), 12},
        {"one notch up", 500, WheelScroll::fromAngle(0, 120), 452},
        {"a touchpad's few pixels down", 500, WheelScroll::fromPixels(0, -7), 507},
        {"a touchpad's pixels up", 500, WheelScroll::fromPixels(0, 33.5), 466.5},
        {"a notch down near the end stops at the end", 1320, WheelScroll::fromAngle(0, -120), 2000 - 667},
        {"a notch up near the top stops at the top", 20, WheelScroll::fromAngle(0, 120), 0},
    };
    for (const Case& c : cases) {
        page->setContentOffset({0, c.startY});
        EXPECT_TRUE(WheelScroll::send(*window, {200, 500}, c.delta)) << c.what;
        EXPECT_DOUBLE_EQ(page->contentOffset().y, c.endY) << c.what;
        // Nothing moves on by itself afterwards: no fling, no bounce.
        core::RunLoop::main().advance(2.0);
        EXPECT_DOUBLE_EQ(page->contentOffset().y, c.endY) << c.what << ", later";
        EXPECT_FALSE(page->isDecelerating()) << c.what;
    }
}

TEST_F(WheelScrollTest, AtAnEndTheWheelMovesNothing) {
    page->setContentOffset({0, 0});
    EXPECT_FALSE(notches({200, 500}, 0, 120));
    EXPECT_EQ(page->contentOffset().y, 0);
    page->setContentOffset({0, 2000 - 667});
    EXPECT_FALSE(notches({200, 500}, 0, -360));
    EXPECT_EQ(page->contentOffset().y, 2000 - 667);
    core::RunLoop::main().advance(2.0);
    EXPECT_EQ(page->contentOffset().y, 2000 - 667);
    // Content no longer than its view does not scroll, however it bounces under a finger.
    page->setContentSize({375, 600});
    page->setAlwaysBounceVertical(true);
    page->setContentOffset({0, 0});
    EXPECT_FALSE(notches({200, 500}, 0, -120));
    EXPECT_EQ(page->contentOffset().y, 0);
}

TEST_F(WheelScrollTest, TheInnermostScrollViewThatCanMoveThatWayTakesIt) {
    struct Case {
        const char* what;
        Point at;
        Point angle;
        double stripStartX;
        double pageY, stripX;
    };
    const Case cases[] = {
        {"down on the strip scrolls the page", {200, 150}, {0, -120}, 0, 48, 0},
        {"sideways on the strip scrolls the strip", {200, 150}, {-120, 0}, 0, 0, 48},
        {"sideways below the strip scrolls nothing", {200, 500}, {-120, 0}, 0, 0, 0},
        {"sideways on the strip at its end scrolls nothing", {200, 150}, {-120, 0}, 750, 0, 750},
    };
    for (const Case& c : cases) {
        page->setContentOffset({0, 0});
        strip->setContentOffset({c.stripStartX, 0});
        notches(c.at, c.angle.x, c.angle.y);
        EXPECT_EQ(page->contentOffset(), Point(0, c.pageY)) << c.what;
        EXPECT_EQ(strip->contentOffset(), Point(c.stripX, 0)) << c.what;
    }
    // A list inside the page at its end passes the wheel on to the page.
    auto list = std::make_shared<ScrollView>(Rect(0, 300, 375, 200));
    list->setContentSize({375, 400});
    page->addSubview(list);
    page->setContentOffset({0, 0});
    EXPECT_TRUE(notches({200, 400}, 0, -120));
    EXPECT_EQ(list->contentOffset().y, 48);
    EXPECT_EQ(page->contentOffset().y, 0);
    list->setContentOffset({0, 200});
    EXPECT_TRUE(notches({200, 400}, 0, -120));
    EXPECT_EQ(list->contentOffset().y, 200);
    EXPECT_EQ(page->contentOffset().y, 48);
}

// A finger's drag, whichever view it moved, leaves nothing behind that keeps the wheel from the page: a
// sideways drag of the strip (which the page's own pan gave up on), a drag of the page, a tap.
TEST_F(WheelScrollTest, TheWheelScrollsThePageWhateverWasDraggedBefore) {
    struct Case {
        const char* what;
        Point from, to;
    };
    const Case cases[] = {
        {"the strip dragged sideways", {300, 175}, {60, 175}},
        {"the strip dragged sideways and back", {60, 175}, {300, 180}},
        {"the page dragged up", {200, 600}, {200, 420}},
        {"a tap on the strip", {200, 175}, {200, 175}},
    };
    for (const Case& c : cases) {
        page->setContentOffset({0, 0});
        ASSERT_TRUE(host::TestDriver::drag(*window, c.from, c.to)) << c.what;
        core::RunLoop::main().advance(3.0);  // any fling ends
        const Point before = page->contentOffset();
        EXPECT_TRUE(notches({200, 500}, 0, -120)) << c.what << ": the wheel down over the page";
        EXPECT_DOUBLE_EQ(page->contentOffset().y, before.y + ScrollView::kWheelNotch) << c.what;
        EXPECT_TRUE(notches({200, 175}, 0, 120)) << c.what << ": the wheel up over the strip";
        EXPECT_DOUBLE_EQ(page->contentOffset().y, before.y) << c.what;
        EXPECT_FALSE(page->isTracking()) << c.what;
        EXPECT_FALSE(strip->isTracking()) << c.what;
    }
}

TEST_F(WheelScrollTest, TheWheelTouchesNothing) {
    int pressed = 0;
    int tapped = 0;
    auto button = std::make_shared<Button>(Rect(0, 400, 375, 100));
    button->addAction(TouchUpInside, [&](Control&) { ++pressed; });
    page->addSubview(button);
    strip->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++tapped; }));
    for (const Point at : {Point(200, 450), Point(200, 150)}) {
        EXPECT_TRUE(notches(at, 0, -120));
        EXPECT_TRUE(notches(at, 0, 120));
        EXPECT_FALSE(window->isTouchDown());
    }
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(tapped, 0);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WheelScrollTest, APagingViewTurnsAPageANotch) {
    strip->setPagingEnabled(true);
    const Point on{200, 150};
    notches(on, -120, 0);
    EXPECT_EQ(strip->contentOffset().x, 375);
    // A touchpad's small moves turn the page once they add up to a notch's worth, and only then.
    for (int i = 0; i < 4; ++i) WheelScroll::send(*window, on, WheelScroll::fromPixels(-10, 0));
    EXPECT_EQ(strip->contentOffset().x, 375);
    WheelScroll::send(*window, on, WheelScroll::fromPixels(-10, 0));
    EXPECT_EQ(strip->contentOffset().x, 750);
    notches(on, 120, 0);
    EXPECT_EQ(strip->contentOffset().x, 375);
}

// The owner of a scroll view hears a wheel's scroll end once the wheel rests, as after a fling.
struct EndRecorder : ScrollViewDelegate {
    int scrolled = 0;
    int ended = 0;
    void scrollViewDidScroll(ScrollView&) override { ++scrolled; }
    void scrollViewDidEndDecelerating(ScrollView&) override { ++ended; }
};

TEST_F(WheelScrollTest, TheOwnerHearsEachMoveAndTheEndOnceTheWheelRests) {
    auto recorder = std::make_shared<EndRecorder>();
    page->setDelegate(recorder.get());
    for (int i = 0; i < 3; ++i) {
        notches({200, 500}, 0, -120);
        core::RunLoop::main().advance(0.05);
    }
    EXPECT_EQ(recorder->scrolled, 3);
    EXPECT_EQ(recorder->ended, 0) << "the wheel still turns";
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(recorder->ended, 1);
    page->setDelegate(nullptr);
}

TEST_F(WheelScrollTest, TheWheelLoadsMoreAtTheBottomAndNeverPullsTheHeader) {
    int loads = 0;
    int refreshes = 0;
    auto header = RefreshComponent::create<RefreshNormalHeader>([&] { ++refreshes; });
    auto footer = RefreshComponent::create<RefreshAutoNormalFooter>([&] { ++loads; });
    page->addSubview(header);
    page->addSubview(footer);
    page->layoutIfNeeded();
    for (int i = 0; i < 10; ++i) notches({200, 500}, 0, 120);
    core::RunLoop::main().advance(2.0);
    EXPECT_EQ(page->contentOffset().y, 0);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(refreshes, 0);
    // Down to where the footer shows whole.
    for (int i = 0; i < 40 && loads == 0; ++i) notches({200, 500}, 0, -120);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(footer->state(), RefreshState::Refreshing);
    EXPECT_LE(page->contentOffset().y, page->maximumContentOffset().y);
}

}  // namespace
}  // namespace ui
