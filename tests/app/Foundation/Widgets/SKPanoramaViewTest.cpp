/*
 * Steps the main run loop by hand and checks how a panorama picture is laid out, how it pans and
 * when it stops. Layout tests build a bare view, while motion tests put one on a window through a
 * fixture, start it and read the layer's presentation bounds after a known number of seconds.
 * Expected positions therefore follow from the sum of the advances since the latest start. The
 * closing test writes two screenshots and checks only the picture size and that the writing
 * succeeded.
 */
#include "app/Foundation/Widgets/SKPanoramaView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/net/WebImage.h"
#include "platform/ui/drawing/GradientLayer.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

ui::Image picture(double width, double height) {
    return ui::Image::solid(ui::Color::rgb255(90, 140, 220), {width, height}, 1.0);
}

// A panorama on a window, as the launch view shows it.
struct Stage {
    std::shared_ptr<SKPanoramaView> view;
    // The body can use the window although it is declared further down, because all members are
    // initialised before the body runs. The stage has to stay declared ahead of the window
    // reference that is bound to it.
    Stage(const ui::Rect& frame, const ui::Image& image) {
        view = std::make_shared<SKPanoramaView>(frame, image);
        window.addSubview(view);
    }
    // Runs while the window and the view still exist, so pending run loop work is drained before
    // either goes away. It acts on whatever view the test left in the pointer, which must not be
    // null.
    ~Stage() {
        view->stopAnimating();
        core::RunLoop::main().runUntilIdle(1);
    }
    // Where the picture is on screen.
    double shownOffset() const { return view->scrollView().layer().presentation().bounds.origin.x; }
    std::size_t animationCount() const { return view->scrollView().layer().animationKeys().size(); }
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(SKPanoramaView, PictureIsScaledToTheHeightAndStartsAtItsRightEnd) {
    struct Case {
        ui::Size frame, image;
        double width, offset, motionRate;
    };
    // The width is the picture's width scaled to the frame height, and the offset is what sticks
    // out of the frame: 1200 x 200 / 400 = 600, then 600 - 320 = 280. The motion rate uses the
    // unscaled width: 1200 / 320 x 4 = 15.
    const Case cases[] = {
        {{320, 200}, {1200, 400}, 600, 280, 15},
        {{375, 150}, {750, 300}, 375, 0, 8},
        {{375, 667}, {2400, 1334}, 1200, 825, 2400.0 / 375 * 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width);
        // The origin of 40, 30 is deliberately not zero, so the next check shows that the view
        // frame keeps the size but drops the origin.
        SKPanoramaView view(ui::Rect(40, 30, c.frame.width, c.frame.height),
                            picture(c.image.width, c.image.height));
        EXPECT_EQ(view.viewFrame(), ui::Rect(0, 0, c.frame.width, c.frame.height));
        EXPECT_EQ(view.scrollView().frame(), view.viewFrame());
        EXPECT_FALSE(view.scrollView().isUserInteractionEnabled());
        EXPECT_FALSE(view.scrollView().bounces());
        EXPECT_EQ(view.imageView().frame(), ui::Rect(0, 0, c.width, c.frame.height));
        EXPECT_EQ(view.scrollView().contentSize(), ui::Size(c.width, c.frame.height));
        EXPECT_DOUBLE_EQ(view.scrollView().contentOffset().x, c.offset);
        EXPECT_DOUBLE_EQ(view.motionRate(), c.motionRate);
        EXPECT_EQ(view.imageView().backgroundColor(), ui::Color::black());
        EXPECT_EQ(view.minimumXOffset(), 0);
        EXPECT_EQ(view.maximumXOffset(), 0);
    }
}

TEST(SKPanoramaView, OneAnimationPansToTheLeftEndAndBackUntilStopped) {
    Stage s(ui::Rect(0, 0, 320, 200), picture(1200, 400));
    EXPECT_DOUBLE_EQ(s.view->animationDuration(), 0);
    s.view->startAnimating();
    EXPECT_TRUE(s.view->isAnimating());
    EXPECT_DOUBLE_EQ(s.view->animationDuration(), 10) << "0 runs with 10 s";
    EXPECT_DOUBLE_EQ(s.view->alpha(), 0);
    advance(0.05);
    EXPECT_DOUBLE_EQ(s.view->alpha(), 0);
    advance(0.06);
    EXPECT_DOUBLE_EQ(s.view->alpha(), 1) << "shown again after 0.1 s, without a fade";

    ASSERT_EQ(s.animationCount(), 1u);
    const auto running = s.view->scrollView().layer().animationForKey("bounds");
    // Brings the total since the start to exactly 10 s, one full pass, making up for the 0.11 s
    // already spent on the alpha checks.
    advance(10 - 0.11);
    EXPECT_NEAR(s.shownOffset(), 0, 1e-6) << "left end after one pass";
    // At 15 s the way back is half done. The middle is 280 / 2 = 140, and the checks accept a band
    // around it rather than an exact value.
    advance(5);
    EXPECT_GT(s.shownOffset(), 100);
    EXPECT_LT(s.shownOffset(), 180);
    advance(5);
    EXPECT_NEAR(s.shownOffset(), 280, 1e-6) << "and back at the right end";
    // A full cycle takes 20 s, so 1000 s is 50 whole cycles and the picture is at the right end
    // again. The 4 s that follow stop it between the ends.
    advance(1000);
    EXPECT_EQ(s.animationCount(), 1u);
    EXPECT_EQ(s.view->scrollView().layer().animationForKey("bounds"), running)
        << "the same animation throughout";

    advance(4);
    s.view->stopAnimating();
    EXPECT_FALSE(s.view->isAnimating());
    EXPECT_EQ(s.animationCount(), 0u);
    const double stoppedAt = s.shownOffset();
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 280);
    EXPECT_DOUBLE_EQ(s.view->scrollView().contentOffset().x, stoppedAt) << "stays where it was on screen";
    advance(3);
    EXPECT_DOUBLE_EQ(s.shownOffset(), stoppedAt);
}

TEST(SKPanoramaView, ASecondStartReplacesTheFirst) {
    Stage s(ui::Rect(0, 0, 320, 200), picture(1200, 400));
    s.view->setAnimationDuration(2.5);
    s.view->startAnimating();
    advance(1.5);
    const auto first = s.view->scrollView().layer().animationForKey("bounds");
    // Restarts 1.5 s into a 2.5 s pass, so an animation that merely carried on would be away from
    // the right end in the next checks.
    s.view->startAnimating();
    ASSERT_EQ(s.animationCount(), 1u);
    EXPECT_NE(s.view->scrollView().layer().animationForKey("bounds"), first);
    EXPECT_NEAR(s.shownOffset(), 280, 1e-6) << "the new run starts at the right end";
    advance(2.5);
    EXPECT_NEAR(s.shownOffset(), 0, 1e-6);
    advance(2.5);
    EXPECT_NEAR(s.shownOffset(), 280, 1e-6);
    EXPECT_DOUBLE_EQ(s.view->alpha(), 1);
}

TEST(SKPanoramaView, TargetStaysWithinTheOffsetBounds) {
    struct Case {
        std::int64_t minimum, maximum;
        double target;
    };
    // From 280 the step is 0.3 x 15 = 4.5.
    const Case cases[] = {{0, 0, 0}, {0, 100, 100}, {0, 400, 275.5}, {278, 400, 278}, {300, 400, 300}};
    for (const auto& c : cases) {
        SKPanoramaView view(ui::Rect(0, 0, 320, 200), picture(1200, 400));
        // The minimum is set while the maximum is still 0, so the two are briefly out of order in
        // the last cases. The target is read only once both are in place: 275.5 is raised to 278
        // or lowered to 100.
        view.setMinimumXOffset(c.minimum);
        view.setMaximumXOffset(c.maximum);
        EXPECT_DOUBLE_EQ(view.targetXOffset(), c.target) << c.minimum << ".." << c.maximum;
    }
}

TEST(SKPanoramaView, WithoutAPictureNothingMoves) {
    Stage s(ui::Rect(0, 0, 320, 200), ui::Image());
    EXPECT_DOUBLE_EQ(s.view->startXOffset(), 0);
    s.view->startAnimating();
    advance(3);
    EXPECT_DOUBLE_EQ(s.shownOffset(), 0);
    EXPECT_EQ(s.animationCount(), 0u);
    EXPECT_DOUBLE_EQ(s.view->alpha(), 1);
}

TEST(SKPanoramaView, LeavingTheSuperviewOrGoingAwayStopsIt) {
    Stage s(ui::Rect(0, 0, 320, 200), picture(1200, 400));
    s.view->startAnimating();
    s.view->removeFromSuperview();
    EXPECT_FALSE(s.view->isAnimating());
    EXPECT_EQ(s.animationCount(), 0u);

    s.window.addSubview(s.view);
    s.view->startAnimating();
    std::weak_ptr<SKPanoramaView> weak = s.view;
    s.view->removeFromSuperview();
    // Drops the last strong reference, since the window let go of the view on removal. The new
    // view also gives the fixture's destructor something to stop.
    s.view = std::make_shared<SKPanoramaView>(ui::Rect(0, 0, 320, 200));
    EXPECT_TRUE(weak.expired()) << "nothing keeps a stopped view alive";
    advance(1);  // the pending reveal of the gone view does nothing
}

TEST(SKPanoramaView, LoadedPictureOrPlaceholderGoesThroughSetImage) {
    // Scaled to a height of 200 this is 320 wide, exactly the frame, which gives the content size
    // expected below.
    const ui::Image placeholder = picture(640, 400);
    auto failed = std::make_shared<SKPanoramaView>(ui::Rect(0, 0, 320, 200));
    failed->setImageWithURL("", placeholder);
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(failed->image(), placeholder);
    EXPECT_EQ(failed->imageView().image(), placeholder);
    EXPECT_EQ(failed->scrollView().contentSize(), ui::Size(320, 200));

    const std::string url = "https://img.example.test/panorama.png";
    // Stored under the same address before the load is requested. A motion rate of 15 then tells
    // this picture from the placeholder, whose width would give 640 / 320 x 4 = 8.
    net::WebImage::storeImage(picture(1200, 400), url);
    auto loaded = std::make_shared<SKPanoramaView>(ui::Rect(0, 0, 320, 200));
    loaded->setImageWithURL(url, placeholder);
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_FALSE(loaded->image() == placeholder);
    EXPECT_EQ(loaded->imageView().frame(), ui::Rect(0, 0, 600, 200));
    EXPECT_DOUBLE_EQ(loaded->motionRate(), 15);
}

// A wide evening skyline, drawn here.
ui::Image skyline() {
    auto scene = std::make_shared<ui::View>(ui::Rect(0, 0, 1200, 400));
    auto sky = std::make_shared<ui::GradientLayer>();
    sky->setFrame(scene->bounds());
    sky->setColors({ui::Color::rgb255(40, 60, 130), ui::Color::rgb255(250, 170, 90)});
    scene->layer().addSublayer(sky);
    const double heights[] = {120, 200, 150, 260, 90, 180, 230, 140, 210, 110, 170, 250};
    for (int i = 0; i < 12; ++i) {
        // Each tower is centred in a slot 100 wide, with 10 free on both sides, so twelve fill the
        // 1200. Subtracting the height from 400 stands it on the bottom edge.
        auto tower = std::make_shared<ui::View>(ui::Rect(i * 100 + 10, 400 - heights[i], 80, heights[i]));
        tower->setBackgroundColor(ui::Color::rgb255(30 + i * 8, 30 + i * 4, 50));
        scene->addSubview(tower);
    }
    const std::string path = core::DataFolder::file("skyline.png");
    // A fatal gtest assertion needs a function returning void, so a failed write is only recorded
    // here. The caller's size check then ends the test if the picture is unusable.
    EXPECT_TRUE(host::Screenshot::writePng(*scene, path, 1.0));
    return ui::Image::fromFile(path, 1.0);
}

TEST(Shots, PanoramaView) {
    const ui::Image image = skyline();
    ASSERT_EQ(image.size(), ui::Size(1200, 400));
    Stage s(ui::Rect(0, 0, 375, 200), image);
    EXPECT_TRUE(host::Screenshot::writeShot(*s.view, "panorama_view_start"));
    s.view->startAnimating();
    // Half of the default 10 s pass, and well after the first 0.1 s in which the view is hidden.
    advance(5);
    EXPECT_TRUE(host::Screenshot::writeShot(*s.view, "panorama_view_panning"));
}

}  // namespace
