/*
 * Checks that an overlay colour takes the place of a navigation bar's background and that its
 * alpha lets through what lies behind the bar. The fixture stacks a yellow bar on a blue root
 * view, and the tests use a red pattern as overlay, so the colour of one pixel tells which layers
 * contributed to it. Tests set a colour and then read a pixel, which lays out and draws the window
 * anew.
 */
#include <gtest/gtest.h>

#include "platform/host/driver/Screenshot.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

class NavigationBarOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_shared<Window>();
        auto root = std::make_shared<View>();
        root->setBackgroundColor(Color::rgb255(0, 0, 255));  // what lies behind the bar
        window->setRootView(root);
        bar = std::make_shared<NavigationBar>();
        bar->setBackgroundImage(Image::solid(Color::rgb255(255, 200, 0), {1, 1}));
        root->addSubview(bar);
    }
    // The colour at a point of the bar (in the status bar's strip when `y` is below 20).
    Color at(double y) {
        // Layout has to come first, or the snapshot could show the bar before it has its frame.
        window->layoutIfNeeded();
        // Snapshots have two pixels per point; x 187 is the middle of the 375-point width.
        return Renderer::snapshot(*window).pixel(2 * 187, static_cast<int>(2 * y));
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationBar> bar;
};

TEST_F(NavigationBarOverlayTest, TheOverlayReplacesTheBarsBackgroundWithItsAlpha) {
    EXPECT_EQ(at(40).argb(), Color::rgb255(255, 200, 0).argb()) << "the bar's own background";

    bar->setOverlayColor(Color::clear());
    EXPECT_EQ(at(40).argb(), Color::rgb255(0, 0, 255).argb()) << "a clear overlay shows what is behind";

    // The house image as a pattern colour, half transparent, status bar strip included.
    const Color pattern = Color::pattern(Image::solid(Color::rgb255(255, 0, 0), {4, 4}));
    bar->setOverlayColor(pattern.withAlpha(0.5));
    for (double y : {10.0, 40.0}) {
        const Color mixed = at(y);
        // Half red over blue gives 0.5 of each. Had the yellow background stayed beneath the
        // overlay, red would be 1 and blue 0.
        EXPECT_NEAR(mixed.r(), 0.5, 0.02) << y;
        EXPECT_NEAR(mixed.b(), 0.5, 0.02) << y;
    }
    bar->setOverlayColor(pattern.withAlpha(0.0));
    EXPECT_EQ(at(40).argb(), Color::rgb255(0, 0, 255).argb());
    bar->setOverlayColor(pattern.withAlpha(1.0));
    EXPECT_EQ(at(40).argb(), Color::rgb255(255, 0, 0).argb());

    // Removing the overlay differs from making it clear: a clear overlay still suppresses the
    // bar's own background, while a reset brings it back.
    bar->resetOverlay();
    EXPECT_EQ(bar->overlayView(), nullptr);
    EXPECT_EQ(at(40).argb(), Color::rgb255(255, 200, 0).argb()) << "the bar's own background is back";
}

TEST_F(NavigationBarOverlayTest, AlphaOfAPatternColourAppliesAsAViewBackgroundToo) {
    auto view = std::make_shared<View>(Rect(0, 200, 375, 100));
    view->setBackgroundColor(Color::pattern(Image::solid(Color::rgb255(255, 0, 0), {4, 4})).withAlpha(0.25));
    window->rootView()->addSubview(view);
    // Point 250 lies inside the added view, which covers y 200 to 300, and below the bar. A
    // quarter red over blue gives 0.25 and 0.75.
    const Color mixed = at(250);
    EXPECT_NEAR(mixed.r(), 0.25, 0.02);
    EXPECT_NEAR(mixed.b(), 0.75, 0.02);
}

TEST(Shots, NavigationBarOverlayHalfTransparent) {
    auto window = std::make_shared<Window>();
    auto root = std::make_shared<View>();
    root->setBackgroundColor(Color::rgb255(247, 247, 240));
    window->setRootView(root);
    auto picture = std::make_shared<View>(Rect(0, 0, 375, 175));
    picture->setBackgroundColor(Color::rgb255(110, 180, 90));
    root->addSubview(picture);
    auto bar = std::make_shared<NavigationBar>();
    // The picture is 175 points high and so reaches below the bar, which shows the same colour
    // with and without the overlay in one shot.
    bar->setOverlayColor(Color::pattern(Image::solid(Color::rgb255(255, 200, 0), {4, 4})).withAlpha(0.5));
    root->addSubview(bar);
    window->layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "ui_nav_bar_overlay_half"));
}

}  // namespace
}  // namespace ui
