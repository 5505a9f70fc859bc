#include "platform/ui/controls/SlidingSegmentedSwitch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

class SlidingSwitch : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        control = SlidingSegmentedSwitch::switchWithStringsArray({"水果", "蔬菜", "肉禽"});
        control->setFrame(Rect(0, 100, 300, 40));
        control->setSliderOffset(10);
        control->setPressedHandler([this](std::size_t index) { pressed.push_back(index); });
        window->addSubview(control);
        control->layoutIfNeeded();
    }
    // The inside title of a segment, in the switch's coordinates.
    Rect insideTitleFrame(std::size_t index) const {
        const auto labels = host::TestDriver::findAll<Label>(control->slider());
        return labels.at(index)->convertRectTo(labels.at(index)->bounds(), control.get());
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<SlidingSegmentedSwitch> control;
    std::vector<std::size_t> pressed;
};

TEST_F(SlidingSwitch, SliderCoversItsSegmentLessTheInset) {
    EXPECT_EQ(control->segmentWidth(), 100);
    EXPECT_EQ(control->selectedIndex(), 0u);
    EXPECT_EQ(control->slider().frame(), Rect(10, 4, 80, 32));
    EXPECT_EQ(control->slider().layer().cornerRadius(), 16);
    control->forceSelectedIndex(2, false);
    EXPECT_EQ(control->slider().frame(), Rect(210, 4, 80, 32));
    // The titles inside the slider lie exactly over the ones beside it.
    EXPECT_EQ(insideTitleFrame(2), Rect(200, 0, 100, 40));
    EXPECT_EQ(insideTitleFrame(0), Rect(0, 0, 100, 40));
    EXPECT_TRUE(pressed.empty()) << "selecting from code tells nobody";
}

TEST_F(SlidingSwitch, ForcingAnIndexPastTheLastIsIgnored) {
    control->forceSelectedIndex(1, false);
    control->forceSelectedIndex(3, true);
    advance(1);
    EXPECT_EQ(control->selectedIndex(), 1u);
    EXPECT_EQ(control->slider().frame(), Rect(110, 4, 80, 32));
}

TEST_F(SlidingSwitch, TapSlidesToTheSegmentAndTellsTheHandler) {
    ASSERT_TRUE(host::TestDriver::tapAt(*window, Point(260, 120)));
    EXPECT_EQ(pressed, std::vector<std::size_t>{2});
    EXPECT_EQ(control->selectedIndex(), 2u);
    advance(SlidingSegmentedSwitch::kSlideDuration / 2);
    // Half way, the titles inside still sit over the ones outside.
    const LayerState slider = control->slider().layer().presentation();
    const LayerState row = control->slider().subviews().front()->layer().presentation();
    const double sliderX = slider.position.x - slider.bounds.width() / 2;
    EXPECT_GT(sliderX, 10);
    EXPECT_LT(sliderX, 210);
    EXPECT_NEAR(row.position.x - row.bounds.width() / 2, -sliderX, 1e-9);
    advance(SlidingSegmentedSwitch::kSlideDuration);
    EXPECT_EQ(control->slider().layer().presentation().frame(), Rect(210, 4, 80, 32));
    ASSERT_TRUE(host::TestDriver::tapAt(*window, Point(5, 120)));
    EXPECT_EQ(pressed, (std::vector<std::size_t>{2, 0}));
}

TEST_F(SlidingSwitch, TitlesTakeTheirColourInsideAndOutsideTheSlider) {
    control->setBackgroundColor(Color::rgb255(51, 51, 51));
    control->setSliderColor(Color::rgb255(254, 32, 61));
    control->setLabelTextColorInsideSlider(Color::black());
    control->setLabelTextColorOutsideSlider(Color::white());
    control->forceSelectedIndex(1, false);
    const Image image = Renderer::snapshot(*control, 1.0);
    auto count = [&](int x0, int x1, const Color& colour) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = x0; x < x1; ++x) n += image.pixel(x, y).argb() == colour.argb() ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(110, 190, Color::rgb255(254, 32, 61)), 1000) << "the slider fills the middle segment";
    EXPECT_GT(count(110, 190, Color::black()), 0) << "its title reads in the inside colour";
    EXPECT_EQ(count(110, 190, Color::white()), 0);
    EXPECT_GT(count(0, 100, Color::white()), 0) << "the first title reads in the outside colour";
    EXPECT_EQ(count(0, 100, Color::rgb255(254, 32, 61)), 0);
}

TEST(SlidingSwitchEdges, NoStringsMakeNoSegments) {
    auto control = std::make_shared<SlidingSegmentedSwitch>(std::vector<std::string>{});
    control->setFrame(Rect(0, 0, 200, 30));
    control->layoutIfNeeded();
    EXPECT_EQ(control->segmentWidth(), 0);
    EXPECT_EQ(control->indexAtPoint(Point(50, 10)), 0u);
    control->forceSelectedIndex(0, false);
    EXPECT_EQ(control->selectedIndex(), 0u);
}

TEST(Shots, SlidingSegmentedSwitch) {
    auto panel = std::make_shared<View>(Rect(0, 0, 320, 100));
    panel->setBackgroundColor(Color::rgb255(247, 247, 240));
    auto first = SlidingSegmentedSwitch::switchWithStringsArray({"全部", "待付款", "待收货"});
    first->setFrame(Rect(10, 10, 300, 36));
    first->setBackgroundColor(Color::rgb255(51, 51, 51));
    first->setSliderColor(Color::rgb255(254, 32, 61));
    first->setSliderOffset(12);
    first->forceSelectedIndex(1, false);
    panel->addSubview(first);
    auto second = SlidingSegmentedSwitch::switchWithStringsArray({"早餐", "午餐", "晚餐", "夜宵"});
    second->setFrame(Rect(10, 56, 300, 36));
    second->setBackgroundColor(Color::white());
    second->setSliderColor(Color::rgb255(255, 200, 0));
    second->setLabelTextColorOutsideSlider(Color::rgb255(73, 77, 80));
    second->setSliderOffset(4);
    second->forceSelectedIndex(3, false);
    panel->addSubview(second);
    EXPECT_TRUE(host::Screenshot::writeShot(*panel, "ui_sliding_segmented_switch"));
}

}  // namespace
}  // namespace ui
