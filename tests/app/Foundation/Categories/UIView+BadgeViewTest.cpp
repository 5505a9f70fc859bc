/*
 * Checks how a badge text turns into a badge's size, label and place, and how the badge is kept on
 * its view. Setting a text creates the badge or reuses the one already there, and zero or no text
 * takes it away. badgeView() is the way back to the current badge, null when there is none.
 */
#include "app/Foundation/Categories/UIView+BadgeView.h"

#include <gtest/gtest.h>

#include "app/Foundation/Widgets/LWBadgeView.h"
#include "platform/host/driver/Screenshot.h"

namespace {

struct BadgeCase {
    std::string text;
    std::string shown;
    ui::Rect frame;
};

TEST(UIViewBadgeView, TextsAndFrames) {
    // Counts widen with their length: 16 for one digit, 18 for two, 24 for three. Four digits or
    // more become "999+" at width 30. The words "new" and "hot" get a 10 by 10 badge, and
    // "hasUpdate" a small dot with an empty label.
    const std::vector<BadgeCase> cases{
        {"5", "5", {-2, 0, 16, 16}},        {"42", "42", {-2, 0, 18, 16}},
        {"512", "512", {-2, 0, 24, 16}},    {"1000", "999+", {-2, 0, 30, 16}},
        {"12345", "999+", {-2, 0, 30, 16}}, {"new", "new", {-2, 0, 10, 10}},
        {"hot", "hot", {-2, 0, 10, 10}},    {"hasUpdate", "", {38, 11, 8, 8}},
    };
    for (const auto& c : cases) {
        ui::View view(ui::Rect(0, 0, 60, 44));
        setBadgeNumber(view, c.text);
        auto badge = badgeView(view);
        ASSERT_NE(badge, nullptr) << c.text;
        EXPECT_EQ(badge->frame(), c.frame) << c.text;
        EXPECT_EQ(badge->label().text(), c.shown) << c.text;
        EXPECT_EQ(view.subviews().back(), badge) << c.text;
    }
}

TEST(UIViewBadgeView, ZeroAndNoTextRemoveTheBadge) {
    ui::View view(ui::Rect(0, 0, 60, 44));
    setBadgeNumberWithInt(view, 0);
    EXPECT_EQ(badgeView(view), nullptr);
    EXPECT_TRUE(view.subviews().empty());
    setBadgeNumberWithInt(view, 7);
    ASSERT_NE(badgeView(view), nullptr);
    EXPECT_EQ(badgeView(view)->label().text(), "7");
    // Zero removes both the stored badge and its subview; a leftover in either place would fail
    // here.
    setBadgeNumberWithInt(view, 0);
    EXPECT_EQ(badgeView(view), nullptr);
    EXPECT_TRUE(view.subviews().empty());
    setBadgeNumber(view, "3");
    setBadgeNumber(view, std::nullopt);
    EXPECT_EQ(badgeView(view), nullptr);
}

TEST(UIViewBadgeView, OneBadgePerViewAndMovedBadgeReturns) {
    ui::View view(ui::Rect(0, 0, 60, 44));
    setBadgeNumber(view, "3");
    auto first = badgeView(view);
    setBadgeOrgin(view, ui::Point(20, 5));
    EXPECT_EQ(first->frame().origin, ui::Point(20, 5));
    // A new number keeps the same badge object but puts it back at (-2, 0), undoing the move to
    // (20, 5).
    setBadgeNumber(view, "4");
    EXPECT_EQ(badgeView(view), first);
    EXPECT_EQ(view.subviews().size(), 1u);
    EXPECT_EQ(first->frame(), ui::Rect(-2, 0, 16, 16));
}

TEST(UIViewBadgeView, CountAfterDotShowsCountAgain) {
    ui::View view(ui::Rect(0, 0, 60, 44));
    setBadgeNumberWithUpdate(view);
    auto badge = badgeView(view);
    EXPECT_EQ(badge->frame().size.height, 8);
    EXPECT_EQ(badge->label().text(), "");
    const ui::Image dot = badge->image();
    setBadgeNumber(view, "8");
    EXPECT_EQ(badge->frame(), ui::Rect(-2, 0, 16, 16));
    EXPECT_EQ(badge->label().text(), "8");
    // The comparison means something only if the dot had a picture, so an empty one skips it.
    if (!dot.isEmpty()) EXPECT_FALSE(badge->image() == dot);
}

TEST(Shots, Badges) {
    ui::View board(ui::Rect(0, 0, 300, 60));
    board.setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    const std::vector<std::string> texts{"5", "42", "512", "12345", "new", "hasUpdate"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Icons stand 48 apart: the sixth starts at 12 + 240 = 252 and ends at 288, inside the
        // 300-wide board.
        auto icon = std::make_shared<ui::View>(ui::Rect(12 + 48.0 * static_cast<double>(i), 14, 36, 36));
        icon->setBackgroundColor(ui::Color::rgb255(226, 227, 216));
        board.addSubview(icon);
        setBadgeNumber(*icon, texts[i]);
    }
    EXPECT_TRUE(host::Screenshot::writeShot(board, "badges"));
}

}  // namespace
