/*
 * Checks that a view pinned to its superview with insets follows it, and that one without a
 * superview keeps its frame.
 */
#include "app/Foundation/Categories/UIView+Masony.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(UIViewMasony, EdgesFollowTheSuperviewInsetByTheAmounts) {
    auto parent = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    auto child = std::make_shared<ui::View>(ui::Rect(1, 2, 3, 4));
    parent->addSubview(child);
    // Insets are top, left, bottom, right: width 375 - 20 - 40 = 315, height 667 - 10 - 30 = 627.
    masViewAddConstraintMakeEqualSuperViewWithInsets(*child, ui::EdgeInsets(10, 20, 30, 40));
    EXPECT_EQ(child->frame(), ui::Rect(20, 10, 315, 627));
    parent->setFrame(ui::Rect(0, 0, 300, 500));
    EXPECT_EQ(child->frame(), ui::Rect(20, 10, 240, 460));
}

TEST(UIViewMasony, ViewWithoutSuperviewIsLeftAlone) {
    auto lonely = std::make_shared<ui::View>(ui::Rect(1, 2, 3, 4));
    masViewAddConstraintMakeEqualSuperViewWithInsets(*lonely, ui::EdgeInsets(10, 20, 30, 40));
    EXPECT_EQ(lonely->frame(), ui::Rect(1, 2, 3, 4));
}

}  // namespace
