/*
 * Checks the path, end state and timing of the view animations, and the names and keys of the
 * layer animations. The timed tests start an animation and step the main run loop forward with
 * advance(), so their steps add up to a timeline. A view's own values can already hold the target
 * while the layer's presentation still shows the value on screen, so both are read. The layer
 * tests need no clock.
 */
#include "app/Foundation/Categories/UIView+Animation.h"

#include <gtest/gtest.h>

#include <set>

#include "app/Foundation/Categories/CALayer+Anim.h"
#include "app/Foundation/Categories/CALayer+Transition.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/BasicAnimation.h"
#include "platform/ui/animation/KeyframeAnimation.h"
#include "platform/ui/animation/Transition.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

// From (300, 400) to (50, 600) the first control point takes the middle x, (300 + 50) / 2 = 175,
// and a quarter of the drop, 400 + 200 / 4 = 450. The second has half that x, 87.5.
TEST(UIViewAnimation, CubicFlightControlPoints) {
    const ui::BezierPath path = flightPath({300, 400}, {50, 600});
    ASSERT_EQ(path.elements().size(), 2u);
    const auto& curve = path.elements()[1];
    ASSERT_EQ(curve.type, ui::BezierPath::ElementType::CurveTo);
    EXPECT_DOUBLE_EQ(curve.points[0].x, 175);
    EXPECT_DOUBLE_EQ(curve.points[0].y, 450);
    EXPECT_DOUBLE_EQ(curve.points[1].x, 87.5);
    EXPECT_DOUBLE_EQ(curve.points[1].y, 544.5);
    EXPECT_EQ(curve.points[2], ui::Point(50, 600));
}

// Equal x values give one straight line instead of a curve. The finite checks would catch a NaN or
// infinity born of the zero horizontal distance.
TEST(UIViewAnimation, FlightWithSharedXIsStraight) {
    const ui::BezierPath path = flightPath({120, 400}, {120, 600});
    ASSERT_EQ(path.elements().size(), 2u);
    EXPECT_EQ(path.elements()[1].type, ui::BezierPath::ElementType::LineTo);
    EXPECT_EQ(path.elements()[1].points[0], ui::Point(120, 600));
    for (const auto& element : path.elements()) {
        EXPECT_TRUE(std::isfinite(element.points[0].x) && std::isfinite(element.points[0].y));
    }
}

TEST(UIViewAnimation, IconsLeaveOldestFirst) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto& icons = imageVs(window);
    ASSERT_TRUE(icons.empty());
    int completed = 0;
    moveAnimiatonWithBeginPoint(window, {300, 400}, {50, 600}, [&] { ++completed; });
    advance(0.2);
    moveAnimiatonWithBeginPoint(window, {200, 300}, {50, 600}, {100, 100}, nullptr);
    ASSERT_EQ(icons.size(), 2u);
    // Copies of the pointers keep both icons readable after the list has dropped them.
    auto first = icons[0];
    auto second = icons[1];
    EXPECT_EQ(first->superview(), &window);
    EXPECT_EQ(first->center(), ui::Point(50, 600));
    EXPECT_EQ(first->frame().size, ui::Size(16, 16));
    // This is 0.55 s into the first flight and 0.35 s into the second. The first icon has left the
    // window, but its completion runs later, by 0.65 s.
    advance(0.35);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0], second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(completed, 0);
    advance(0.1);
    EXPECT_EQ(completed, 1);
    advance(0.3);
    EXPECT_TRUE(icons.empty());
    EXPECT_EQ(second->superview(), nullptr);
}

double scaleOf(const ui::View& view) {
    return view.layer().presentation().transform.a;
}

TEST(UIViewAnimation, HeartbeatPulse) {
    struct Case {
        double n;
        bool popsUp;
        double effective;
    };
    // 20 is capped at 9, which keeps the low scale at 1 - 0.9 = 0.1 instead of below zero. At 1.0
    // the view first shows at almost no size, 0.001.
    for (const Case c : {Case{0.48, false, 0.48}, Case{1.0, true, 1.0}, Case{20, false, 9}}) {
        auto view = std::make_shared<ui::View>(ui::Rect(0, 0, 40, 40));
        heartBeatAnimation(*view, c.n);
        if (c.popsUp) EXPECT_NEAR(scaleOf(*view), 0.001, 1e-9);
        EXPECT_DOUBLE_EQ(view->transform().a, 1 + 0.1 * c.effective) << c.n;
        // The tiny extra passes the end of a stage so that the next one has set its target. For 20
        // the three stages last 1.8, 1.35 and 1.35 s.
        advance(0.2 * c.effective + 1e-6);
        EXPECT_DOUBLE_EQ(view->transform().a, 1 - 0.1 * c.effective) << c.n;
        advance(0.15 * c.effective + 1e-6);
        EXPECT_TRUE(view->transform() == ui::AffineTransform::identity()) << c.n;
        advance(0.15 * c.effective + 1e-6);
        EXPECT_NEAR(scaleOf(*view), 1.0, 1e-9) << c.n;
    }
}

TEST(UIViewAnimation, GrowTransition) {
    auto parent = std::make_shared<ui::View>(ui::Rect(0, 0, 300, 300));
    auto other = std::make_shared<ui::View>(ui::Rect(0, 0, 300, 300));
    auto from = std::make_shared<ui::View>(ui::Rect(20, 40, 200, 100));
    auto to = std::make_shared<ui::View>(ui::Rect(1, 2, 3, 4));
    parent->addSubview(from);
    other->addSubview(to);
    bool called = false;
    // The two views have different parents here, so nothing moves and neither callback runs, even
    // after a second.
    transitionToView(
        to, from, [&] { called = true; }, [&] { called = true; });
    EXPECT_EQ(to->frame(), ui::Rect(1, 2, 3, 4));
    advance(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(from->isHidden());

    parent->addSubview(to);
    // At the back and hidden, so that coming to the front and being shown are both real changes.
    parent->sendSubviewToBack(to.get());
    to->setHidden(true);
    bool finished = false;
    transitionToView(to, from, nullptr, [&] { finished = true; });
    EXPECT_EQ(parent->subviews().back(), to);
    EXPECT_FALSE(to->isHidden());
    EXPECT_EQ(to->frame(), from->frame());
    EXPECT_NE(to->layer().animationForKey("cornerRadius"), nullptr);
    // The old view is hidden by 0.51 s, while the finish callback comes later, by 0.72 s.
    advance(0.51);
    EXPECT_TRUE(from->isHidden());
    EXPECT_FALSE(finished);
    advance(0.21);
    EXPECT_TRUE(finished);
}

TEST(CALayerTransition, TablesAndRandomPicks) {
    EXPECT_EQ(animaTypeWithTransitionType(0), "rippleEffect");
    EXPECT_EQ(animaTypeWithTransitionType(6), "pageUnCurl");
    EXPECT_EQ(animaSubtype(3), "fromRight");
    EXPECT_EQ(curve(2), "easeInEaseOut");
    std::set<std::string> types;
    std::set<std::string> subtypes;
    // 7 and 4 lie one past the last table index and ask for a random entry. With even picks, 400
    // draws all but surely reach all 7 types and 4 subtypes.
    for (int i = 0; i < 400; ++i) {
        types.insert(animaTypeWithTransitionType(7));
        subtypes.insert(animaSubtype(4));
    }
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(subtypes.size(), 4u);
    auto layerHolder = std::make_shared<ui::Layer>();
    ui::Layer& layer = *layerHolder;
    auto first = transitionWithAnimType(layer, 1, 2, 3, 0.4);
    EXPECT_EQ(first->type(), "suckEffect");
    EXPECT_EQ(first->subtype(), "fromBottom");
    auto second = transitionWithAnimType(layer, 5, 0, 0, 0.4);
    EXPECT_EQ(layer.animationForKey("transition"), second);
}

TEST(CALayerAnim, ReversReplacesAndNamesAxis) {
    auto layerHolder = std::make_shared<ui::Layer>();
    ui::Layer& layer = *layerHolder;
    auto turn = anim_revers(layer, 1, 0.3, true, 2, "easeIn");
    EXPECT_EQ(turn->keyPath(), "transform.rotation.y");
    EXPECT_TRUE(turn->autoreverses());
    // The key holds one turn at a time, so this one takes the place of the turn about y.
    auto again = anim_revers(layer, 0, 0.3, false, 1, "easeIn");
    EXPECT_EQ(again->keyPath(), "transform.rotation.x");
    EXPECT_EQ(layer.animationForKey("reversAnim"), again);
    auto shake = anim_shake(layer, {-0.1, 0.1, 0}, 0.2, 3);
    EXPECT_EQ(layer.animationForKey("rotation"), shake);
    EXPECT_EQ(shake->values().size(), 3u);
}

}  // namespace
