/*
 * Draws small view trees into images and checks chosen pixels, then writes the pictures out. Both
 * tests use the card from makeCard(), one by itself and one inside a window. Images have two
 * pixels per point, so positions in the tests are twice those of the views.
 */
#include <gtest/gtest.h>

#include "platform/host/driver/Screenshot.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// A small card: a rounded, bordered panel with a title, a wrapped description and a price.
std::shared_ptr<View> makeCard() {
    auto card = std::make_shared<View>(Rect(0, 0, 240, 150));
    card->setBackgroundColor(Color::rgb255(247, 247, 240));
    auto panel = std::make_shared<View>(Rect(10, 10, 220, 130));
    panel->setBackgroundColor(Color::white());
    panel->layer().setCornerRadius(8);
    panel->layer().setBorderWidth(1);
    panel->layer().setBorderColor(Color::rgb255(226, 227, 216));
    card->addSubview(panel);
    // Frames from here on are relative to the panel, which lies at (10, 10) in the card: the
    // title's top at 10 is 20 in the card and pixel row 40.
    auto title = std::make_shared<Label>(Rect(12, 10, 196, 24));
    title->setFont(Font::boldSystem(16));
    title->setTextColor(Color::rgb255(73, 77, 80));
    title->setText("新鲜水果 每日到店");
    panel->addSubview(title);
    auto body = std::make_shared<Label>(Rect(12, 38, 196, 50));
    body->setFont(Font::system(12));
    body->setTextColor(Color::rgb255(129, 129, 129));
    body->setNumberOfLines(2);
    body->setText("小区门口自提点，下单后两小时内送达，超时可申请退款，详情请咨询店长。");
    panel->addSubview(body);
    auto price = std::make_shared<Label>(Rect(12, 94, 100, 24));
    AttributedString text("¥12.50", {.color = Color::rgb255(255, 80, 0)});
    text.addAttributes({1, 2}, {.font = Font::boldSystem(20)});
    price->setAttributedText(text);
    price->setFont(Font::system(13));
    panel->addSubview(price);
    auto button = std::make_shared<Label>(Rect(140, 94, 68, 26));
    button->setBackgroundColor(Color::rgb255(255, 200, 0));
    // Half the height of 26, which makes the ends of the button full half circles.
    button->layer().setCornerRadius(13);
    button->layer().setMasksToBounds(true);
    button->setTextAlignment(TextAlignment::Center);
    button->setFont(Font::system(14));
    button->setText("确定");
    panel->addSubview(button);
    return card;
}

TEST(Shots, Card) {
    auto card = makeCard();
    const Image image = Renderer::snapshot(*card);
    // Asserted and not just expected, since the pixel reads below rely on this size.
    ASSERT_EQ(image.pixelWidth(), 480);
    ASSERT_EQ(image.pixelHeight(), 300);
    // Background, panel and button colours are where the views are.
    EXPECT_EQ(image.pixel(4, 4).argb(), Color::rgb255(247, 247, 240).argb());
    // Point (30, 100) is (20, 90) in the panel, in the gap between the description, ending at 88,
    // and the price, starting at 94.
    EXPECT_EQ(image.pixel(60, 200).argb(), Color::white().argb());
    // The button starts at (150, 104) in the card, so this is 10 points in from its left and half
    // way down, clear of the centred text.
    EXPECT_EQ(image.pixel(2 * 160, 2 * 117).argb(), Color::rgb255(255, 200, 0).argb());
    // The rounded corner leaves the card's background showing.
    EXPECT_EQ(image.pixel(21, 21).argb(), Color::rgb255(247, 247, 240).argb());
    // Text was drawn: the title row holds dark pixels.
    int dark = 0;
    for (int y = 40; y < 80; ++y) {
        for (int x = 40; x < 400; ++x) {
            // The title's red is 73 of 255, about 0.29, while the white panel is 1, so a limit of
            // 0.5 separates them.
            if (image.pixel(x, y).r() < 0.5) ++dark;
        }
    }
    EXPECT_GT(dark, 200);
    EXPECT_TRUE(host::Screenshot::writeShot(*card, "ui_card"));
}

TEST(Shots, WindowAtScreenSize) {
    auto window = std::make_shared<Window>();
    auto root = std::make_shared<View>();
    root->setBackgroundColor(Color::rgb255(247, 247, 240));
    window->setRootView(root);
    auto card = makeCard();
    card->setCenter({187.5, 200});
    root->addSubview(card);
    const Image image = Renderer::snapshot(*window);
    EXPECT_EQ(image.pixelWidth(), 750);
    EXPECT_EQ(image.pixelHeight(), 1334);
    // The root view was made without a frame, so this size comes from the window, at the default
    // 375 by 667 screen.
    EXPECT_EQ(root->frame(), Rect(0, 0, 375, 667));
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "ui_window"));
}

}  // namespace
}  // namespace ui
