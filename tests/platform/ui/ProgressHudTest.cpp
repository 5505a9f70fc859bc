/*
 * Checks the progress overlay's showing, delayed hiding and layout on a plain 375 by 667 view,
 * without a window. The fixture makes the overlay for that view and adds it, then tests step the
 * shared main run loop by hand to reach the moments just before and after a hide or fade. That
 * loop outlives a test, so it is drained both before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/ImageView.h"

namespace ui {
namespace {

class ProgressHudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        host = std::make_shared<View>(Rect(0, 0, 375, 667));
        hud = ProgressHud::forView(*host);
        host->addSubview(hud);
    }
    void TearDown() override { core::RunLoop::main().runUntilIdle(5); }

    std::shared_ptr<View> host;
    std::shared_ptr<ProgressHud> hud;
};

TEST_F(ProgressHudTest, CoversItsHostAndStartsTransparent) {
    EXPECT_EQ(hud->frame(), host->bounds());
    EXPECT_DOUBLE_EQ(hud->alpha(), 0.0);
}

TEST_F(ProgressHudTest, ScheduledHideFiresAtItsTimeAndFades) {
    hud->show(true);
    hud->hide(true, 1.0);
    core::RunLoop::main().advance(0.999);
    // Stops a millisecond short of the hide, and the next advance carries the clock to 1.001, just
    // past it.
    EXPECT_DOUBLE_EQ(hud->alpha(), 1.0);
    EXPECT_EQ(hud->pendingHideCount(), 1u);
    core::RunLoop::main().advance(0.002);
    // Alpha reads 0 as soon as the hide fires, while the fade has yet to run its length.
    EXPECT_DOUBLE_EQ(hud->alpha(), 0.0);
    EXPECT_EQ(hud->pendingHideCount(), 0u);
    core::RunLoop::main().advance(ProgressHud::kAnimationDuration);
    EXPECT_EQ(hud->superview(), host.get()) << "kept on its host unless told to remove itself";
}

TEST_F(ProgressHudTest, RemovesItselfOnHideWhenAsked) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(false);
    hud->hide(true);
    // Removal waits for the fade, so right after hide() the overlay is still on its host.
    EXPECT_EQ(hud->superview(), host.get());
    core::RunLoop::main().advance(ProgressHud::kAnimationDuration + 0.01);
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(ProgressHudTest, CancelledHidesNeverFire) {
    hud->show(false);
    hud->hide(true, 0.5);
    hud->hide(true, 2.0);
    EXPECT_EQ(hud->pendingHideCount(), 2u);
    hud->cancelPendingHides();
    // Goes past the later of the two hides, at 2.0 seconds, so either one surviving would have
    // changed alpha.
    core::RunLoop::main().advance(3.0);
    EXPECT_DOUBLE_EQ(hud->alpha(), 1.0);
}

TEST_F(ProgressHudTest, SpinnerModeLaysOutSpinnerAboveText) {
    hud->setMode(ProgressHud::Mode::Indeterminate);
    hud->setLabelText("加载中");
    hud->show(false);
    // The frames are read straight after show(), which means they must be in place without a
    // separate layout call.
    const Rect box = hud->bezel().frame();
    const Rect spinner = hud->indicator().frame();
    const Rect label = hud->label().frame();
    EXPECT_TRUE(hud->indicator().isAnimating());
    EXPECT_DOUBLE_EQ(spinner.width(), 37.0);
    EXPECT_DOUBLE_EQ(spinner.y(), box.y() + ProgressHud::kMargin);
    EXPECT_DOUBLE_EQ(label.y(), spinner.maxY() + ProgressHud::kPadding);
    EXPECT_DOUBLE_EQ(box.height(), 37.0 + ProgressHud::kPadding + label.height() + 2 * ProgressHud::kMargin);
    // The box is centred on the host: 375 / 2 = 187.5 and 667 / 2 = 333.5, with half a point
    // allowed for rounding.
    EXPECT_NEAR(box.x() + box.width() / 2, 187.5, 0.5);
    EXPECT_NEAR(box.y() + box.height() / 2, 333.5, 0.5);
}

TEST_F(ProgressHudTest, EmptyCustomViewLeavesTheTextAlone) {
    hud->setCustomView(std::make_shared<ImageView>());
    hud->setMode(ProgressHud::Mode::CustomView);
    hud->setLabelText("已保存");
    hud->show(false);
    EXPECT_FALSE(hud->indicator().isAnimating());
    const Rect box = hud->bezel().frame();
    // An image view without an image takes up neither height nor padding, so the text starts one
    // margin below the top of the box.
    EXPECT_DOUBLE_EQ(hud->label().frame().y(), box.y() + ProgressHud::kMargin);
    EXPECT_DOUBLE_EQ(box.height(), hud->label().frame().height() + 2 * ProgressHud::kMargin);
}

}  // namespace
}  // namespace ui
