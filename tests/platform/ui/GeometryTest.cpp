#include <gtest/gtest.h>

#include <numbers>

#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {
namespace {

TEST(Rect, EdgesOfANegativeSizeCountFromTheOtherSide) {
    const Rect r(10, 20, -4, -6);
    EXPECT_DOUBLE_EQ(r.minX(), 6);
    EXPECT_DOUBLE_EQ(r.maxX(), 10);
    EXPECT_DOUBLE_EQ(r.minY(), 14);
    EXPECT_DOUBLE_EQ(r.maxY(), 20);
}

TEST(Rect, ContainsExcludesTheMaximumEdges) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point(0, 0)));
    EXPECT_TRUE(r.contains(Point(9.99, 9.99)));
    EXPECT_FALSE(r.contains(Point(10, 5)));
    EXPECT_FALSE(r.contains(Point(5, 10)));
    EXPECT_FALSE(Rect(0, 0, 0, 10).contains(Point(0, 0)));
}

TEST(Rect, IntersectionUnionAndInsets) {
    const Rect a(0, 0, 10, 10);
    const Rect b(5, 5, 10, 10);
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(Rect(10, 0, 5, 5)));  // touching edges do not meet
    EXPECT_EQ(a.intersection(Rect(20, 20, 1, 1)), Rect());
    EXPECT_EQ(a.united(b), Rect(0, 0, 15, 15));
    EXPECT_EQ(a.inset({1, 2, 3, 4}), Rect(2, 1, 4, 6));
    EXPECT_EQ(Rect(0.5, 0.2, 1.0, 1.0).integral(), Rect(0, 0, 2, 2));
}

TEST(AffineTransform, ComposesFirstThenSecond) {
    const auto t = AffineTransform::scale(2, 2).concat(AffineTransform::translation(10, 0));
    const Point p = t.apply({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 2);
    const auto u = AffineTransform::translation(10, 0).concat(AffineTransform::scale(2, 2));
    EXPECT_DOUBLE_EQ(u.apply({1, 1}).x, 22);
}

TEST(AffineTransform, InverseUndoesRotationScaleAndTranslation) {
    const auto t = AffineTransform::rotation(0.7).scaled(1.5, 0.5).translated(3, -4);
    const Point p{12.5, -3};
    const Point back = t.inverted().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
}

TEST(AffineTransform, RotatedRectGivesItsBoundingBox) {
    const Rect r = AffineTransform::rotation(std::numbers::pi / 2).apply(Rect(0, 0, 10, 20));
    EXPECT_NEAR(r.x(), -20, 1e-9);
    EXPECT_NEAR(r.y(), 0, 1e-9);
    EXPECT_NEAR(r.width(), 20, 1e-9);
    EXPECT_NEAR(r.height(), 10, 1e-9);
}

}  // namespace
}  // namespace ui
