/*
 * Draws shape, gradient and text layers and judges them mostly by the pixels of the result. The
 * usual path is to add a layer to a small white view, take a snapshot with Renderer and read
 * pixels at chosen places; path trimming and stroke bounds are checked as plain geometry without
 * drawing. Snapshots have two pixels per point, so a 100-point view gives a 200-pixel image and
 * point 50 is pixel 100. Only the animation test depends on time, which it moves itself through
 * the main run loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/animation/BasicAnimation.h"
#include "platform/ui/drawing/GradientLayer.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/drawing/ShapeLayer.h"
#include "platform/ui/text/TextLayer.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

// Only straight lines add length; a MoveTo just shifts the starting point for the next line.
// Curves and closing segments are not counted, so the result holds only for open paths made of
// lines.
double pathLength(const BezierPath& path) {
    double length = 0;
    Point last;
    for (const auto& e : path.elements()) {
        if (e.type == BezierPath::ElementType::LineTo)
            length += std::hypot(e.points[0].x - last.x, e.points[0].y - last.y);
        if (e.type == BezierPath::ElementType::MoveTo || e.type == BezierPath::ElementType::LineTo)
            last = e.points[0];
    }
    return length;
}

std::shared_ptr<View> canvas() {
    auto view = std::make_shared<View>(Rect(0, 0, 100, 100));
    view->setBackgroundColor(Color::white());
    return view;
}

// The red channel alone is enough to tell the black drawn by these tests from the white canvas.
bool dark(const Image& image, int x, int y) {
    return image.pixel(x, y).r() < 0.5;
}

TEST(ShapeLayer, TrimsTheOutlineByFractionsOfItsLength) {
    // A 100-point line, then a 100-point line down: 200 points in all.
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({100, 0});
    path.lineTo({100, 100});
    struct Case {
        double start, end, length;
        Point first, last;
    };
    // Worked through for 0.25 to 0.75: the part runs from 50 to 150 along the 200 points, so it
    // starts half-way along the top line, turns the corner and ends 50 points down, at (100, 50).
    for (const Case& c : std::vector<Case>{{0.0, 0.25, 50, {0, 0}, {50, 0}},
                                           {0.25, 0.75, 100, {50, 0}, {100, 50}},
                                           {0.5, 1.0, 100, {100, 0}, {100, 100}}}) {
        const BezierPath part = ShapeLayer::trimmed(path, c.start, c.end);
        EXPECT_NEAR(pathLength(part), c.length, 1e-9) << c.start << "-" << c.end;
        EXPECT_EQ(part.startPoint(), c.first);
        EXPECT_EQ(part.currentPoint(), c.last);
    }
    // Equal start and end leave an empty path, not a single point that round or square caps could
    // still paint.
    EXPECT_TRUE(ShapeLayer::trimmed(path, 0.5, 0.5).isEmpty());
}

TEST(ShapeLayer, StrokesOnlyUpToStrokeEndAsItIsAnimated) {
    auto view = canvas();
    auto shape = std::make_shared<ShapeLayer>();
    shape->setFrame(Rect(0, 0, 100, 100));
    BezierPath line;
    line.moveTo({0, 50});
    line.lineTo({100, 50});
    shape->setPath(line);
    shape->setStrokeColor(Color::black());
    shape->setLineWidth(6);
    // Half of the 100-point line ends at point 50, which is pixel 100. Pixel 40 is therefore well
    // inside the stroke and pixel 160 well past it; both are read on row 100, the middle of the
    // line.
    shape->setStrokeEnd(0.5);
    view->layer().addSublayer(shape);
    Image image = Renderer::snapshot(*view);
    EXPECT_TRUE(dark(image, 40, 100));
    EXPECT_FALSE(dark(image, 160, 100));
    // An animation of strokeEnd from 0.5 to 1 over one second shows three quarters half-way.
    auto grow = std::make_shared<BasicAnimation>("strokeEnd");
    grow->setFromValue(0.5);
    grow->setToValue(1.0);
    grow->setDuration(1.0);
    shape->addAnimation(grow, "grow");
    // Half a second into the animation strokeEnd is 0.5 + 0.5 * 0.5 = 0.75, so the stroke ends at
    // pixel 150, between the two pixels checked below.
    core::RunLoop::main().advance(0.5);
    image = Renderer::snapshot(*view);
    EXPECT_TRUE(dark(image, 140, 100));
    EXPECT_FALSE(dark(image, 170, 100));
    // The animation is only half done at this point, so it is taken off the layer before the test
    // ends.
    shape->removeAllAnimations();
}

TEST(ShapeLayer, AsAMaskShowsOnlyInsideItsPath) {
    auto view = canvas();
    auto inner = std::make_shared<View>(Rect(0, 0, 100, 100));
    inner->setBackgroundColor(Color::black());
    auto mask = std::make_shared<ShapeLayer>();
    mask->setPath(BezierPath::oval(Rect(0, 0, 100, 100)));
    inner->layer().setMask(mask);
    view->addSubview(inner);
    const Image image = Renderer::snapshot(*view);
    EXPECT_TRUE(dark(image, 100, 100));
    // Pixel (4, 4) is point (2, 2), about 68 points from the centre of a circle with radius 50.
    EXPECT_FALSE(dark(image, 4, 4));  // corner outside the circle
}

TEST(GradientLayer, RunsFromStartColourToEndColour) {
    auto view = canvas();
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(Rect(0, 0, 100, 100));
    gradient->setColors({Color::rgb255(255, 0, 0), Color::rgb255(0, 0, 255)});
    // Start and end points are fractions of the layer's size, not points: from the middle of the
    // left edge to the middle of the right edge.
    gradient->setStartPoint({0, 0.5});
    gradient->setEndPoint({1, 0.5});
    view->layer().addSublayer(gradient);
    const Image image = Renderer::snapshot(*view);
    EXPECT_GT(image.pixel(2, 100).r(), 0.95);
    EXPECT_LT(image.pixel(2, 100).b(), 0.05);
    EXPECT_GT(image.pixel(197, 100).b(), 0.95);
    // Half-way across, red and blue are mixed equally, so red has fallen to about 0.5.
    EXPECT_NEAR(image.pixel(100, 100).r(), 0.5, 0.05);
    EXPECT_NEAR(image.pixel(100, 10).r(), image.pixel(100, 190).r(), 0.01);  // nothing changes vertically
}

TEST(TextLayer, DrawsItsStringInItsForegroundColourCentred) {
    auto view = canvas();
    auto text = std::make_shared<TextLayer>();
    text->setFrame(Rect(0, 30, 100, 24));
    text->setString("全部");
    text->setFontSize(14);
    text->setForegroundColor(Color::black());
    text->setAlignmentMode(TextAlignment::Center);
    view->layer().addSublayer(text);
    const Image image = Renderer::snapshot(*view);
    // Both start outside the 200-pixel image, on the wrong sides, so the first dark pixel sets
    // both. If nothing is drawn, right stays -1, which the assertion after the loop catches before
    // the averages are taken.
    int left = 400, right = -1;
    // Rows 60 to 107 are the layer's own frame, y 30 to 54, at two pixels per point.
    for (int y = 60; y < 108; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (!dark(image, x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    // Two 14-point characters, about 56 pixels wide, centred on pixel 100.
    EXPECT_NEAR((left + right) / 2.0, 100, 4);
    EXPECT_NEAR(right - left, 54, 6);
}

// Puts the three layer kinds into one picture for looking at; the only thing checked is that the
// shot was written.
TEST(Shots, Layers) {
    auto view = std::make_shared<View>(Rect(0, 0, 240, 120));
    view->setBackgroundColor(Color::rgb255(247, 247, 240));
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(Rect(10, 10, 100, 100));
    gradient->setColors({Color::rgb255(255, 205, 0), Color::rgb255(254, 32, 61)});
    view->layer().addSublayer(gradient);
    auto ring = std::make_shared<ShapeLayer>();
    ring->setFrame(Rect(130, 10, 100, 50));
    ring->setPath(BezierPath::arc({25, 25}, 20, 0, 2 * 3.14159265, true));
    ring->setFillColor(Color::clear());
    ring->setStrokeColor(Color::rgb255(254, 32, 61));
    ring->setLineWidth(4);
    // The path is a full circle, so 0.7 of its length leaves a ring open for the last 108 degrees.
    ring->setStrokeEnd(0.7);
    view->layer().addSublayer(ring);
    auto triangle = std::make_shared<ShapeLayer>();
    triangle->setFrame(Rect(200, 30, 8, 5));
    BezierPath down;
    down.moveTo({0, 0});
    down.lineTo({8, 0});
    down.lineTo({4, 5});
    down.close();
    triangle->setPath(down);
    triangle->setFillColor(Color::rgb255(170, 170, 170));
    view->layer().addSublayer(triangle);
    auto dash = std::make_shared<ShapeLayer>();
    dash->setFrame(Rect(130, 70, 100, 2));
    BezierPath line;
    line.moveTo({0, 1});
    line.lineTo({100, 1});
    dash->setPath(line);
    dash->setStrokeColor(Color::rgb255(226, 227, 216));
    dash->setLineDashPattern({4, 2});
    view->layer().addSublayer(dash);
    auto text = std::make_shared<TextLayer>();
    text->setFrame(Rect(130, 80, 100, 30));
    text->setString("附近商家 全部");
    text->setFontSize(13);
    text->setForegroundColor(Color::rgb255(73, 77, 80));
    text->setAlignmentMode(TextAlignment::Center);
    text->setTruncationMode(TextLayer::Truncation::End);
    view->layer().addSublayer(text);
    EXPECT_TRUE(host::Screenshot::writeShot(*view, "ui_layers"));
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

TEST(ShapeLayer, StrokedBoundsCountWidthCapsAndMiters) {
    StrokeStyle oneWide;
    oneWide.lineWidth = 1;
    BezierPath vertical;
    vertical.moveTo({0, 0});
    // A width of 1 reaches 0.5 to each side of x = 0, hence x from -0.5 to 0.5.
    vertical.lineTo({0, 20});
    // Butt caps end at the path's ends; square caps reach half the width beyond them.
    EXPECT_EQ(ShapeLayer::strokedBounds(vertical, oneWide), Rect(-0.5, 0, 1, 20));
    StrokeStyle square = oneWide;
    square.cap = LineCap::Square;
    // The caps add 0.5 at both ends, so the height grows from 20 to 21 and the top moves to -0.5.
    EXPECT_EQ(ShapeLayer::strokedBounds(vertical, square), Rect(-0.5, -0.5, 1, 21));

    // The menu's triangle: its 77-degree tip is mitred under the limit of 10 and cut short under a limit
    // of 1.
    BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({8, 0});
    triangle.lineTo({4, 5});
    triangle.close();
    StrokeStyle thin;
    thin.lineWidth = 0.8;
    const Rect mitred = ShapeLayer::strokedBounds(triangle, thin);
    // Tip distance from the join: (width / 2) / sin(half the angle) = 0.4 / sin(atan(0.8)).
    EXPECT_NEAR(mitred.maxY(), 5 + 0.4 / std::sin(std::atan(0.8)), 1e-3);
    // The miter is 1 / 0.625 = 1.6 times the line width, under a limit of 10 but over a limit of
    // 1. Cut short, the stroke reaches only about y 5.25, well past the 0.05 margin asked for
    // here.
    thin.miterLimit = 1;
    EXPECT_LT(ShapeLayer::strokedBounds(triangle, thin).maxY(), mitred.maxY() - 0.05);
}

}  // namespace
}  // namespace ui
