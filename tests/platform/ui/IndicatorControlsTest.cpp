#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

class IndicatorControls : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<Window> window;
};

TEST_F(IndicatorControls, PageControlTapsMoveOnePageTowardsTheTappedSide) {
    auto dots = std::make_shared<PageControl>(Rect(0, 0, 200, 37));
    dots->setNumberOfPages(3);
    window->addSubview(dots);
    int changes = 0;
    dots->addAction(ValueChanged, [&](Control&) { ++changes; });
    struct Case {
        double x;
        std::int64_t page;
        int changes;
    };
    // Right half: next page, up to the last; left half: previous page, down to the first. No change, no
    // event.
    for (const Case& c :
         std::vector<Case>{{150, 1, 1}, {150, 2, 2}, {150, 2, 2}, {50, 1, 3}, {50, 0, 4}, {50, 0, 4}}) {
        ASSERT_TRUE(host::TestDriver::tapAt(*window, {c.x, 18}));
        EXPECT_EQ(dots->currentPage(), c.page) << "tap at " << c.x;
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(IndicatorControls, PageControlKeepsItsPageInRange) {
    PageControl dots;
    dots.setNumberOfPages(4);
    dots.setCurrentPage(9);
    EXPECT_EQ(dots.currentPage(), 3);
    dots.setCurrentPage(-2);
    EXPECT_EQ(dots.currentPage(), 0);
    dots.setCurrentPage(3);
    dots.setNumberOfPages(2);
    EXPECT_EQ(dots.currentPage(), 1);
    EXPECT_EQ(PageControl::sizeForNumberOfPages(5), Size(5 * 7 + 4 * 9, 37));
}

TEST_F(IndicatorControls, SwitchFlipsOnATapAndTellsOnlyThen) {
    auto toggle = std::make_shared<Switch>(Rect(20, 20, 200, 200));
    EXPECT_EQ(toggle->frame(), Rect(20, 20, Switch::kWidth, Switch::kHeight));
    window->addSubview(toggle);
    std::vector<bool> told;
    toggle->addAction(ValueChanged, [&](Control& c) { told.push_back(static_cast<Switch&>(c).isOn()); });
    toggle->setOn(true);
    EXPECT_TRUE(told.empty());
    ASSERT_TRUE(host::TestDriver::tap(*toggle));
    ASSERT_TRUE(host::TestDriver::tap(*toggle));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    toggle->setEnabled(false);
    host::TestDriver::tap(*toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(IndicatorControls, ActivityIndicatorTurnsOnlyWhileAnimatingInAWindow) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray);
    EXPECT_EQ(spinner->frame().size, Size(20, 20));
    EXPECT_TRUE(spinner->isHidden());  // stopped, and hidden while stopped
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(spinner->step(), 0);  // not in a window: no timer runs
    window->addSubview(spinner);
    core::RunLoop::main().advance(0.5 + 0.01);
    EXPECT_EQ(spinner->step(), 6);
    spinner->removeFromSuperview();
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(spinner->step(), 6);
    window->addSubview(spinner);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(spinner->step(), 6);
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

TEST_F(IndicatorControls, ActivityIndicatorKeepsItsSizeInALargerFrame) {
    // The address pop-up's white spinner at (0, 0, 30, 46): a 20-point wheel centred in it.
    auto back = std::make_shared<View>(Rect(0, 0, 30, 46));
    back->setBackgroundColor(Color::black());
    auto spinner = std::make_shared<ActivityIndicatorView>(Rect(0, 0, 30, 46));
    spinner->startAnimating();
    back->addSubview(spinner);
    const Image image = Renderer::snapshot(*back);
    int top = 1000, bottom = -1, left = 1000, right = -1;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            if (image.pixel(x, y).r() < 0.1) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // At 2x: the wheel spans at most 40 pixels, centred on (30, 46).
    EXPECT_LE(bottom - top, 40);
    EXPECT_GE(bottom - top, 30);
    EXPECT_NEAR((top + bottom) / 2.0, 46, 1.5);
    EXPECT_NEAR((left + right) / 2.0, 30, 1.5);
}

TEST(Shots, IndicatorsAndSwitches) {
    auto panel = std::make_shared<View>(Rect(0, 0, 240, 120));
    panel->setBackgroundColor(Color::rgb255(247, 247, 240));
    auto off = std::make_shared<Switch>(Rect(10, 10, 0, 0));
    auto on = std::make_shared<Switch>(Rect(70, 10, 0, 0));
    on->setOn(true);
    panel->addSubview(off);
    panel->addSubview(on);
    auto gray = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray);
    gray->setCenter({150, 25});
    gray->startAnimating();
    panel->addSubview(gray);
    auto dark = std::make_shared<View>(Rect(0, 50, 240, 70));
    dark->setBackgroundColor(Color::rgb255(51, 51, 51));
    panel->addSubview(dark);
    auto large = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
    large->setCenter({40, 35});
    large->startAnimating();
    dark->addSubview(large);
    auto dots = std::make_shared<PageControl>(Rect(80, 16, 150, 37));
    dots->setNumberOfPages(5);
    dots->setCurrentPage(1);
    dots->setCurrentPageIndicatorTintColor(Color::rgb255(255, 205, 0));
    dark->addSubview(dots);
    EXPECT_TRUE(host::Screenshot::writeShot(*panel, "ui_indicators_and_switches"));
}

}  // namespace
}  // namespace ui
