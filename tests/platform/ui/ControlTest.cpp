#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

TEST(Control, SendsTouchEventsToTheirTargets) {
    auto window = std::make_shared<Window>();
    auto control = std::make_shared<Control>(Rect(100, 100, 100, 40));
    window->addSubview(control);
    std::vector<std::string> events;
    int owner = 0;
    control->addTarget(&owner, TouchDown, [&](Control& c) {
        events.push_back("down");
        EXPECT_TRUE(c.isHighlighted());
    });
    control->addTarget(&owner, TouchUpInside, [&](Control&) { events.push_back("up-inside"); });
    control->addAction(TouchUpOutside | TouchDragExit, [&](Control&) { events.push_back("outside"); });
    host::TestDriver::tap(*control);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up-inside"}));
    EXPECT_FALSE(control->isHighlighted());
    // Dragged far away and lifted: up outside, no up inside.
    events.clear();
    window->sendTouch(TouchPhase::Began, {150, 120});
    window->sendTouch(TouchPhase::Moved, {150, 400});
    EXPECT_FALSE(control->isHighlighted());
    window->sendTouch(TouchPhase::Ended, {150, 400});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "outside", "outside"}));
    // Within the slop it still counts as inside.
    events.clear();
    window->sendTouch(TouchPhase::Began, {150, 120});
    window->sendTouch(TouchPhase::Moved, {150, 190});
    window->sendTouch(TouchPhase::Ended, {150, 190});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up-inside"}));
    control->removeTarget(&owner);
    events.clear();
    host::TestDriver::tap(*control);
    EXPECT_TRUE(events.empty());
}

TEST(Button, StatesFallBackToNormal) {
    auto button = std::make_shared<Button>(Rect(0, 0, 120, 44));
    button->setTitle("购买");
    button->setTitle("已选", Selected);
    button->setTitleColor(Color::black());
    button->setTitleColor(Color::gray(), Disabled);
    EXPECT_EQ(button->currentTitle(), "购买");
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "购买");
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已选");
    EXPECT_EQ(button->titleLabel().text(), "已选");
    button->setHighlighted(true);  // selected + highlighted falls back to selected
    EXPECT_EQ(button->currentTitle(), "已选");
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), Color::gray());
    EXPECT_EQ(button->titleColorForState(Highlighted), Color::black());
}

TEST(Button, LaysOutImageThenTitleCentredAndMovedByInsets) {
    auto button = std::make_shared<Button>(Rect(0, 0, 200, 40));
    button->setImage(Image::solid(Color::red(), {20, 20}));
    button->setTitle("确定");
    button->titleLabel().setFont(Font::system(16));
    button->layoutIfNeeded();
    const double titleWidth = Font::system(16).widthOfText("确定");
    EXPECT_DOUBLE_EQ(button->imageView().frame().x(), 100 - (20 + std::ceil(titleWidth)) / 2);
    EXPECT_DOUBLE_EQ(button->titleLabel().frame().x(), button->imageView().frame().maxX());
    EXPECT_DOUBLE_EQ(button->imageView().frame().midY(), 20);
    // The usual swap: title left, image right.
    button->setTitleEdgeInsets({0, -20, 0, 20});
    button->setImageEdgeInsets({0, 32, 0, -32});
    button->layoutIfNeeded();
    EXPECT_LT(button->titleLabel().frame().x(), button->imageView().frame().x());
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->setTitleEdgeInsets({});
    button->setImageEdgeInsets({0, 10, 0, 0});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->imageView().frame().x(), 10);
    const Size fit = button->sizeThatFits({0, 0});
    EXPECT_EQ(fit.width, std::ceil(20 + std::ceil(titleWidth)));
}

TEST(Shots, Buttons) {
    auto panel = std::make_shared<View>(Rect(0, 0, 220, 120));
    panel->setBackgroundColor(Color::white());
    auto normal = std::make_shared<Button>(Rect(10, 10, 200, 44));
    normal->setBackgroundColor(Color::rgb255(255, 200, 0));
    normal->layer().setCornerRadius(6);
    normal->setTitle("加入购物车");
    normal->setTitleColor(Color::rgb255(73, 77, 80));
    normal->setImage(Image::solid(Color::rgb255(255, 80, 0), {16, 16}));
    normal->setImageEdgeInsets({0, -6, 0, 6});
    panel->addSubview(normal);
    auto disabled = std::make_shared<Button>(Rect(10, 66, 200, 44));
    disabled->setBackgroundImage(
        Image::solid(Color::rgb255(226, 227, 216), {10, 10}).resizable({4, 4, 4, 4}));
    disabled->setTitle("已售罄");
    disabled->setTitleColor(Color::rgb255(129, 129, 129), Disabled);
    disabled->setEnabled(false);
    panel->addSubview(disabled);
    const Image image = Renderer::snapshot(*panel);
    EXPECT_EQ(image.pixel(30, 30).argb(), Color::rgb255(255, 200, 0).argb());
    EXPECT_EQ(image.pixel(30, 150).argb(), Color::rgb255(226, 227, 216).argb());
    EXPECT_TRUE(host::Screenshot::writeShot(*panel, "ui_buttons"));
}

}  // namespace
}  // namespace ui
