/*
 * Checks where a pushed screen's view is placed and what the navigation bar shows while the push
 * is running. Two small screens make their layout choices in viewDidLoad, so the controller must
 * take account of settings that appear only once the view loads. Each test builds a window with a
 * navigation controller, pushes, advances the run loop and then reads a frame or the pixels of a
 * snapshot. At the end the root controller is removed and the loop drained, so nothing pending
 * reaches the next test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace ui {
namespace {

// A screen that decides in viewDidLoad that its view stays clear of the bars.
class ClearOfBarsScreen : public ViewController {
  public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        setEdgesForExtendedLayout(kRectEdgeNone);
    }
};

TEST(NavigationPushLayout, WhatAScreenSetsUpWhenItLoadsDecidesItsFrame) {
    core::RunLoop::main().runUntilIdle(5);
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    WindowRoot::setRootViewController(*window, nav);
    // The same controller is used for both rounds, so the animated push goes on top of the screen
    // pushed without animation.
    for (bool animated : {false, true}) {
        auto pushed = std::make_shared<ClearOfBarsScreen>();
        nav->pushViewController(pushed, animated);
        // One second is enough for the animated push to finish, so both rounds compare a final
        // frame.
        core::RunLoop::main().advance(1);
        EXPECT_EQ(pushed->view()->frame().y(),
                  NavigationController::kStatusBarHeight + NavigationController::kBarHeight)
            << animated;
    }
    WindowRoot::setRootViewController(*window, nullptr);
    core::RunLoop::main().runUntilIdle(5);
}

// A screen whose picture runs under a clear bar (an item's page over its carousel).
class UnderAClearBarScreen : public ViewController {
  public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        setExtendedLayoutIncludesOpaqueBars(true);
        view()->setBackgroundColor(Color::rgb255(0, 160, 0));
        // The controller is used without a check, so this screen may load its view only once it is
        // on a navigation stack.
        navigationController()->navigationBar().setOverlayColor(Color::clear());
    }
};

// While a screen under a clear bar slides in over one below an opaque bar, the bar keeps the outgoing
// screen's background over it: the window's black never shows through the bar.
TEST(NavigationPushLayout, TheOutgoingBarBackgroundSlidesAwayWithItsScreen) {
    core::RunLoop::main().runUntilIdle(5);
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto home = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(home);
    WindowRoot::setRootViewController(*window, nav);
    const Color yellow = Color::rgb255(255, 200, 0);
    nav->navigationBar().setBackgroundImage(Image::solid(yellow));
    // An opaque bar makes home start below it, so home itself does not fill the area behind the
    // bar. That area is where black would show if the bar's background vanished too early.
    nav->navigationBar().setTranslucent(false);
    home->view()->setBackgroundColor(Color::rgb255(247, 247, 240));
    core::RunLoop::main().advance(1);
    ASSERT_GT(home->view()->frame().y(), 0.0) << "home lies below its opaque bar";

    // Reads the bar's colour at a horizontal position in points, on the row at y 40, with two
    // pixels per point in the snapshot.
    const auto barPixel = [&](double x) {
        window->layoutIfNeeded();
        return Renderer::snapshot(*window).pixel(static_cast<int>(2 * x), 2 * 40).argb();
    };
    auto item = std::make_shared<UnderAClearBarScreen>();
    nav->pushViewController(item, true);
    double at = 0;
    for (double elapsed : {0.05, 0.1, 0.175, 0.25, 0.3}) {
        // The listed times count from the push, while advance takes a step, so the time already
        // passed is subtracted: 0.175 after 0.1 advances by 0.075.
        core::RunLoop::main().advance(elapsed - at);
        at = elapsed;
        const double itemLeft = item->view()->convertPointTo({0, 0}, nullptr).x;
        // Makes sure the incoming screen is still clear of x 4, where the outgoing side is
        // sampled; without it the colour check would test the wrong screen.
        ASSERT_GT(itemLeft, 12.0) << elapsed;
        EXPECT_EQ(barPixel(4), yellow.argb()) << "over the outgoing screen, at " << elapsed;
        EXPECT_EQ(barPixel(itemLeft + 4), Color::rgb255(0, 160, 0).argb()) << "over the incoming one";
    }
    core::RunLoop::main().advance(1);
    // The same spot that was yellow during the slide is now green, because the item has reached
    // the left edge.
    EXPECT_EQ(barPixel(4), Color::rgb255(0, 160, 0).argb()) << "at the end the clear bar shows the item";
    WindowRoot::setRootViewController(*window, nullptr);
    core::RunLoop::main().runUntilIdle(5);
}

}  // namespace
}  // namespace ui
