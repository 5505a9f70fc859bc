#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/AnimationGroup.h"
#include "platform/ui/animation/BasicAnimation.h"
#include "platform/ui/animation/KeyframeAnimation.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

class AnimationTest : public ::testing::Test {
  protected:
    // The presentation is checked exactly at the start of a delayed animation, so the clock starts again
    // at 0 for each test.
    void SetUp() override {
        loop.runUntilIdle(10);
        loop.reset();
    }
    void TearDown() override { loop.runUntilIdle(10); }
    core::RunLoop& loop = core::RunLoop::main();
};

TEST_F(AnimationTest, ViewAnimationMovesThePresentationAndCompletes) {
    auto view = std::make_shared<View>(Rect(0, 0, 100, 100));
    std::vector<bool> done;
    ViewAnimation::animate(
        1.0, 0, AnimationCurveLinear,
        [&] {
            view->setAlpha(0);
            view->setCenter({150, 50});
        },
        [&](bool finished) { done.push_back(finished); });
    EXPECT_EQ(view->alpha(), 0);  // the model changes at once
    EXPECT_EQ(view->center(), Point(150, 50));
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 1.0);
    loop.advance(0.25);
    EXPECT_NEAR(view->layer().presentation().opacity, 0.75, 1e-9);
    EXPECT_NEAR(view->layer().presentation().position.x, 75, 1e-9);
    EXPECT_TRUE(Layer::hasRunningAnimations());
    EXPECT_TRUE(done.empty());
    loop.advance(0.75);
    EXPECT_EQ(done, (std::vector<bool>{true}));
    EXPECT_DOUBLE_EQ(view->layer().presentation().opacity, 0.0);
    EXPECT_TRUE(view->layer().animationKeys().empty());
}

TEST_F(AnimationTest, InterruptedAnimationReportsUnfinishedAndTheNewOneStartsFromTheScreen) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<std::string> log;
    ViewAnimation::animate(
        1.0, 0, AnimationCurveLinear, [&] { view->setAlpha(0); },
        [&](bool f) { log.push_back(f ? "first finished" : "first interrupted"); });
    loop.advance(0.5);
    ViewAnimation::animate(
        1.0, 0, AnimationCurveLinear, [&] { view->setAlpha(1); },
        [&](bool f) { log.push_back(f ? "second finished" : "second interrupted"); });
    EXPECT_NEAR(view->layer().presentation().opacity, 0.5, 1e-9);  // no jump
    loop.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"first interrupted"}));
    loop.advance(0.5);
    EXPECT_NEAR(view->layer().presentation().opacity, 0.75, 1e-9);
    loop.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"first interrupted", "second finished"}));
}

TEST_F(AnimationTest, DelayHoldsTheStartAndABlockWithoutChangesStillCompletes) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    bool done = false;
    ViewAnimation::animate(
        0.2, 0.3, AnimationCurveLinear, [&] { view->setTransform(AffineTransform::scale(2, 2)); },
        [&](bool) { done = true; });
    loop.advance(0.3);
    EXPECT_EQ(view->layer().presentation().transform, AffineTransform());
    loop.advance(0.1);
    EXPECT_NEAR(view->layer().presentation().transform.a, 1.5, 1e-9);
    loop.advance(0.1);
    EXPECT_TRUE(done);
    bool empty = false;
    ViewAnimation::animate(
        0.6, [] {}, [&](bool finished) { empty = finished; });
    loop.runPending();
    EXPECT_TRUE(empty);
}

TEST_F(AnimationTest, ChainedPhasesRunOneAfterAnother) {
    // A pulse: up, down, back, each in the completion of the one before.
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    const double n = 0.48;
    std::vector<double> ends;
    ViewAnimation::animate(
        0.2 * n, [&] { view->setTransform(AffineTransform::scale(1 + 0.1 * n, 1 + 0.1 * n)); },
        [&](bool) {
            ends.push_back(loop.now());
            ViewAnimation::animate(
                0.15 * n, [&] { view->setTransform(AffineTransform::scale(1 - 0.1 * n, 1 - 0.1 * n)); },
                [&](bool) {
                    ends.push_back(loop.now());
                    ViewAnimation::animate(
                        0.15 * n, [&] { view->setTransform({}); }, [&](bool) { ends.push_back(loop.now()); });
                });
        });
    const double start = loop.now();
    loop.advance(1);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[0] - start, 0.096, 1e-9);
    EXPECT_NEAR(ends[1] - ends[0], 0.072, 1e-9);
    EXPECT_NEAR(ends[2] - ends[1], 0.072, 1e-9);
    EXPECT_EQ(view->transform(), AffineTransform());
}

class StopRecorder : public AnimationDelegate {
  public:
    std::vector<bool> stops;
    void animationDidStop(Animation&, bool finished) override { stops.push_back(finished); }
};

TEST_F(AnimationTest, KeyframesAlongACurveInAGroup) {
    auto layer = std::make_shared<Layer>();
    layer->setFrame({0, 0, 16, 16});
    BezierPath path;
    path.moveTo({300, 400});
    path.curveTo({50, 600}, {175, 450}, {87.5, 544.5});
    auto position = std::make_shared<KeyframeAnimation>("position");
    position->setPath(path);
    auto opacity = std::make_shared<KeyframeAnimation>("opacity");
    opacity->setValues({0.5, 1.0, 1.0, 0.9});
    opacity->setKeyTimes({0.03, 0.1, 0.2, 0.5});
    opacity->setFillMode(FillMode::Forwards);
    auto group = std::make_shared<AnimationGroup>();
    group->setAnimations({position, opacity});
    group->setDuration(0.5);
    auto recorder = std::make_shared<StopRecorder>();
    group->setDelegate(recorder);
    layer->addAnimation(group);
    loop.advance(0.25);
    const LayerState mid = layer->presentation();
    EXPECT_NEAR(mid.position.x, 0.125 * 300 + 0.375 * 175 + 0.375 * 87.5 + 0.125 * 50, 1e-9);
    EXPECT_NEAR(mid.position.y, 0.125 * 400 + 0.375 * 450 + 0.375 * 544.5 + 0.125 * 600, 1e-9);
    EXPECT_NEAR(mid.opacity, 0.9, 1e-9);  // past the last key time the last value holds
    loop.advance(0.25);
    EXPECT_EQ(recorder->stops, (std::vector<bool>{true}));
    EXPECT_EQ(layer->presentation().position, layer->position());
}

TEST_F(AnimationTest, RemovingByKeyStopsUnfinishedAndRepeatsRunUntilRemoved) {
    auto layer = std::make_shared<Layer>();
    auto spin = std::make_shared<BasicAnimation>("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(3.0);
    spin->setDuration(1.0);
    spin->setRepeatCount(Animation::kForever);
    auto recorder = std::make_shared<StopRecorder>();
    spin->setDelegate(recorder);
    layer->addAnimation(spin, "rotation");
    loop.advance(2.5);
    EXPECT_NEAR(std::atan2(layer->presentation().transform.b, layer->presentation().transform.a), 1.5, 1e-9);
    EXPECT_TRUE(recorder->stops.empty());
    EXPECT_EQ(layer->animationForKey("rotation"), spin);
    layer->removeAnimation("rotation");
    loop.runPending();
    EXPECT_EQ(recorder->stops, (std::vector<bool>{false}));
    EXPECT_EQ(layer->animationForKey("rotation"), nullptr);
}

TEST_F(AnimationTest, CornerRadiusFromByToAndSpringsLand) {
    auto view = std::make_shared<View>(Rect(0, 0, 40, 80));
    auto radius = std::make_shared<BasicAnimation>("cornerRadius");
    radius->setFromValue(10.0);
    radius->setByValue(5.0);
    radius->setToValue(0.0);
    radius->setDuration(0.3);
    view->layer().addAnimation(radius, "cornerRadius");
    loop.advance(0.15);
    EXPECT_NEAR(view->layer().presentation().cornerRadius, 5.0, 1e-9);
    bool landed = false;
    ViewAnimation::animateWithSpring(
        0.5, 0, 0.9, 1, AnimationCurveLinear,
        [&] {
            view->setFrame({0, 0, 200, 300});
        },
        [&](bool finished) { landed = finished; });
    loop.advance(0.5);
    EXPECT_TRUE(landed);
    EXPECT_EQ(view->layer().presentation().bounds, Rect(0, 0, 200, 300));
}

}  // namespace
}  // namespace ui
