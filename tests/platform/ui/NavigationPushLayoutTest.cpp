#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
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
    for (bool animated : {false, true}) {
        auto pushed = std::make_shared<ClearOfBarsScreen>();
        nav->pushViewController(pushed, animated);
        core::RunLoop::main().advance(1);
        EXPECT_EQ(pushed->view()->frame().y(),
                  NavigationController::kStatusBarHeight + NavigationController::kBarHeight)
            << animated;
    }
    WindowRoot::setRootViewController(*window, nullptr);
    core::RunLoop::main().runUntilIdle(5);
}

}  // namespace
}  // namespace ui
