#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

// Taps on a navigation bar's items: a button takes the taps on what it draws, also where its image is drawn
// past its own edge, and taps a little beside an item go to the button nearest to them.
namespace ui {
namespace {

using host::TestDriver;

TEST(NavigationBarTaps, AButtonTakesTheTapsOnItsImageDrawnPastTheItemsEdge) {
    core::RunLoop::main().runUntilIdle(5);
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto first = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(first);
    WindowRoot::setRootViewController(*window, nav);
    auto second = std::make_shared<ViewController>();
    second->setTitle("活动规则");
    // A back button beside a close button, the back arrow drawn 6 points left of its button.
    std::vector<std::string> pressed;
    auto pair = std::make_shared<View>(Rect(0, 0, 64, 44));
    auto back = std::make_shared<Button>(Rect(0, 0, 32, 44));
    back->setImage(Image::solid(Color::black(), {12, 20}));
    back->setImageEdgeInsets(EdgeInsets(0, -6, 0, 0));
    back->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    back->addAction(TouchUpInside, [&](Control&) { pressed.emplace_back("back"); });
    auto close = std::make_shared<Button>(Rect(32, 0, 32, 44));
    close->setImage(Image::solid(Color::black(), {12, 20}));
    close->addAction(TouchUpInside, [&](Control&) { pressed.emplace_back("close"); });
    pair->addSubview(back);
    pair->addSubview(close);
    second->navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(pair));
    nav->pushViewController(second, false);
    core::RunLoop::main().advance(1.0);

    const Rect arrow = back->imageView().convertRectTo(back->imageView().bounds(), nullptr);
    ASSERT_LT(arrow.x(), back->convertPointTo({0, 0}, nullptr).x) << "the arrow is drawn past the button";
    struct Case {
        const char* what;
        Point at;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"the arrow's left edge", {arrow.x() + 0.5, arrow.center().y}, "back"},
        {"the arrow's middle", arrow.center(), "back"},
        {"the arrow's right edge", {arrow.maxX() - 0.5, arrow.center().y}, "back"},
        {"the close button", close->convertPointTo(close->bounds().center(), nullptr), "close"},
    };
    for (const Case& c : cases) {
        pressed.clear();
        TestDriver::advance(1.0);
        ASSERT_TRUE(TestDriver::tapAt(*window, c.at)) << c.what;
        EXPECT_EQ(pressed, std::vector<std::string>{c.button}) << c.what;
    }
    WindowRoot::setRootViewController(*window, nullptr);
    core::RunLoop::main().runUntilIdle(5);
}

}  // namespace
}  // namespace ui
