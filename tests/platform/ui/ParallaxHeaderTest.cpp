#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/GradientLayer.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/lists/ParallaxHeader.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// A header picture: a sky-to-grass gradient, 375 x 149 points.
Image headerPicture() {
    auto picture = std::make_shared<View>(Rect(0, 0, 375, 149));
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setColors({Color::rgb255(120, 190, 240), Color::rgb255(110, 180, 90)});
    gradient->setFrame(picture->bounds());
    picture->layer().addSublayer(gradient);
    return Renderer::snapshot(*picture);
}

TEST(ParallaxHeader, ItsFrameFollowsTheOffset) {
    struct Case {
        double offsetY;
        Rect frame;
    };
    const Case cases[] = {
        {-175, {0, -175, 375, 175}},  // at rest below a bar: the picture reaches under the bar
        {-300, {0, -300, 375, 300}},  // pulled: stretched from the top of the view to the content
        {-60, {0, -60, 375, 60}},     // scrolled up: shrinking
        {0, {0, 0, 375, 0}},         {250, {0, 250, 375, 0}},  // gone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParallaxHeader::frameForOffset(375, {0, c.offsetY}), c.frame) << c.offsetY;
    }
}

class ParallaxHeaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // What earlier tests posted (a layout pass) runs before the loop forgets its tasks.
        core::RunLoop::main().runPending();
        core::RunLoop::main().reset();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
        scroll->setContentSize({375, 1200});
        scroll->setBackgroundColor(Color::rgb255(247, 247, 240));
        auto content = std::make_shared<View>(Rect(0, 0, 375, 1200));
        content->setBackgroundColor(Color::white());
        scroll->addSubview(content);
        window->addSubview(scroll);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll;
};

TEST_F(ParallaxHeaderTest, StretchesOnAPullAndMovesAtHalfSpeedWhenScrolledUp) {
    auto header = ParallaxHeader::attach(*scroll, headerPicture(), 111, false);
    EXPECT_EQ(scroll->contentInset().top, 111);
    EXPECT_EQ(scroll->contentOffset().y, -111);
    EXPECT_EQ(header->frame(), Rect(0, -111, 375, 111));
    EXPECT_EQ(header->imageView().frame(), Rect(0, 0, 375, 111));
    EXPECT_EQ(scroll->subviews().front().get(), header.get()) << "behind the content";

    // A finger pulls down: the picture stretches with it.
    host::TestDriver::drag(*window, {187, 300}, {187, 420}, 10, 0.3);
    EXPECT_LT(scroll->contentOffset().y, -111 - 20);
    EXPECT_EQ(header->frame(), ParallaxHeader::frameForOffset(375, scroll->contentOffset()));
    EXPECT_EQ(header->imageView().frame(), header->bounds());
    core::RunLoop::main().advance(2.0);
    EXPECT_EQ(scroll->contentOffset().y, -111) << "it springs back";

    // Scrolled up by 40: the header is 71 high and its picture moved up by 20.
    scroll->setContentOffset({0, -71});
    EXPECT_EQ(header->frame(), Rect(0, -71, 375, 71));
    EXPECT_EQ(header->imageView().frame(), Rect(0, -20, 375, 111));

    header->detach();
    EXPECT_EQ(scroll->contentInset().top, 0);
    EXPECT_EQ(header->superview(), nullptr);
}

TEST_F(ParallaxHeaderTest, AShadowLiesAlongTheBottomEdge) {
    auto header = ParallaxHeader::attach(*scroll, headerPicture(), 120, true);
    ASSERT_TRUE(header->hasShadow());
    const Image image = Renderer::snapshot(*window);
    // Just above the picture's bottom edge (y 120 in the window) the shadow darkens the picture.
    const Color above = image.pixel(375, 2 * 100);
    const Color shaded = image.pixel(375, 2 * 119);
    EXPECT_LT(shaded.g(), above.g());
}

TEST(Shots, ParallaxHeaderPulled) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    scroll->setContentSize({375, 1200});
    auto content = std::make_shared<View>(Rect(0, 0, 375, 1200));
    content->setBackgroundColor(Color::white());
    scroll->addSubview(content);
    window->addSubview(scroll);
    ParallaxHeader::attach(*scroll, headerPicture(), 111, true);
    scroll->setContentOffset({0, -200});
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "ui_parallax_header_pulled"));
}

}  // namespace
}  // namespace ui
