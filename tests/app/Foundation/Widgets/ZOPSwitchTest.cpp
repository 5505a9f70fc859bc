/*
 * Tests a segmented switch that sits inside a horizontally scrolling strip. The strip works out a
 * segment width from its own width and the number of names, then sizes the inner switch and its
 * content from that. The tests check this arithmetic, the styling, and that a tap on a scrolled
 * strip lands on the right segment. The last test renders two strips to a picture and checks just
 * that it was written.
 */
#include "app/Foundation/Widgets/ZOPSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Returns the first count names. There are nine, so count must not exceed 9, or the end iterator
// would run past the vector.
std::vector<std::string> names(std::size_t count) {
    const std::vector<std::string> all{"热销", "早餐", "午餐", "晚餐", "夜宵",
                                       "饮品", "甜点", "水果", "小吃"};
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Up to four segments divide the strip's width; from five on, a segment is the width divided by
// 3.5. The results are rounded up: 320 / 3.5 = 91.43 gives a unit of 92.
TEST(ZOPSwitch, UnitWidthAndSliderInsetFollowTheSegmentCount) {
    struct Case {
        double width;
        std::size_t count;
        double switchWidth;
        double unitWidth;
        double inset;
    };
    const std::vector<Case> cases{
        {320, 3, 320, 107, 16},  // 106.67 a segment: the slider is 76 less the rounding
        {320, 8, 732, 92, 8},    // 91.43 a segment, three and a half in view
        {320, 4, 320, 80, 2},    // four still share the width
        {320, 5, 458, 92, 8},    // five scroll
        {375, 4, 375, 94, 9},   {375, 6, 643, 108, 16},
        {280, 4, 280, 70, -3},  // narrow segments: the slider is wider than its segment
    };
    for (const Case& c : cases) {
        ZOPSwitch strip(ui::Rect(0, 0, c.width, 40), names(c.count));
        SCOPED_TRACE(std::to_string(c.width) + " / " + std::to_string(c.count));
        EXPECT_EQ(strip.switcher().strings().size(), c.count);
        // The switch width is rounded from the exact total, not from the rounded unit: 8 * 91.43 =
        // 731.4 gives 732, whereas 8 * 92 would be 736.
        EXPECT_EQ(strip.switcher().frame(), ui::Rect(0, 0, c.switchWidth, 40));
        EXPECT_EQ(strip.unitWidth(), c.unitWidth);
        // The inset matches half of what the unit width leaves beside 76, rounded up: (107 - 76) /
        // 2 = 15.5 gives 16, and (70 - 76) / 2 gives -3.
        EXPECT_EQ(strip.switcher().sliderOffset(), c.inset);
        EXPECT_EQ(strip.contentSize(), ui::Size(c.switchWidth, 40));
    }
}

TEST(ZOPSwitch, AnEmptyListMakesOneEmptySegmentFillingTheStrip) {
    ZOPSwitch strip(ui::Rect(0, 0, 320, 40), {});
    EXPECT_EQ(strip.switcher().strings(), std::vector<std::string>{""});
    EXPECT_EQ(strip.switcher().frame(), ui::Rect(0, 0, 320, 40));
    EXPECT_EQ(strip.unitWidth(), 320);
    // One segment spans all 320 points, which leaves (320 - 76) / 2 = 122 on each side of the
    // slider.
    EXPECT_EQ(strip.switcher().sliderOffset(), 122);
}

TEST(ZOPSwitch, StyledInTheHouseColoursAndScrollsOnlySideways) {
    ZOPSwitch strip(ui::Rect(0, 0, 320, 40), names(3));
    EXPECT_EQ(strip.switcher().backgroundColor(), ui::Color(0.2, 0.2, 0.2, 1));
    EXPECT_EQ(strip.switcher().sliderColor(), ui::Color::rgb255(254, 32, 61));
    EXPECT_EQ(strip.switcher().labelTextColorInsideSlider(), ui::Color::white());
    EXPECT_EQ(strip.switcher().labelTextColorOutsideSlider(), ui::Color::white());
    EXPECT_EQ(strip.switcher().font(), ui::Font::system(13));
    EXPECT_FALSE(strip.scrollsToTop());
    EXPECT_FALSE(strip.bounces());
    EXPECT_FALSE(strip.showsHorizontalScrollIndicator());
    EXPECT_TRUE(strip.isDirectionalLockEnabled());
    EXPECT_EQ(strip.switcher().superview(), &strip);
}

TEST(ZOPSwitch, ATapOnAScrolledSegmentReachesTheOwner) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto strip = std::make_shared<ZOPSwitch>(ui::Rect(0, 100, 320, 40), names(8));
    window.addSubview(strip);
    std::vector<std::size_t> pressed;
    strip->switcher().setPressedHandler([&](std::size_t index) { pressed.push_back(index); });
    // The owner keeps the fifth segment in view with the unit width.
    strip->setContentOffset(ui::Point(strip->unitWidth() * 4, 0));
    // The strip is scrolled by 4 * 92 = 368, so a tap at x 40 falls on content x 408. Segments are
    // about 91.5 wide, which makes that index 4. The y of 120 is the middle of the strip.
    ASSERT_TRUE(host::TestDriver::tapAt(window, ui::Point(40, 120)));
    EXPECT_EQ(pressed, std::vector<std::size_t>{4});
    EXPECT_EQ(strip->switcher().selectedIndex(), 4u);
}

TEST(Shots, SegmentedSwitch) {
    auto board = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 100));
    board->setBackgroundColor(ui::Color::white());
    auto few = std::make_shared<ZOPSwitch>(ui::Rect(0, 5, 320, 40), names(3));
    few->switcher().forceSelectedIndex(1, false);
    board->addSubview(few);
    auto many = std::make_shared<ZOPSwitch>(ui::Rect(0, 55, 320, 40), names(8));
    many->switcher().forceSelectedIndex(0, false);
    board->addSubview(many);
    core::RunLoop::main().advance(0.01);
    EXPECT_TRUE(host::Screenshot::writeShot(*board, "segmented_switch"));
}

}  // namespace
