/*
 * Opens a full-screen photo viewer on the key window and checks its layout, its closing taps and
 * its delete button. The Viewer helper sets up a stage, shows a photo through the static entry
 * point and finds the resulting view again by its type. Closing takes effect within the tap, so
 * the tests look for the view straight afterwards without advancing the clock. Two further tests
 * cover a narrow screen and the absence of a key window, and the last one writes a picture.
 */
#include "app/Foundation/Widgets/ZOPPhotoView.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;

// A key window showing a photo through the viewer, with a count of deletes when a block is given.
struct Viewer {
    ui::Image photo = ui::Image::solid(ui::Color::rgb255(90, 140, 200), {300, 400}, 1);
    int deletes = 0;

    // The body runs after all members are initialised, so the stage's window is already there to
    // receive the photo although it is declared further down.
    explicit Viewer(bool withDeleteBlock) {
        ZOPPhotoView::showImageWithImage(photo, withDeleteBlock
                                                    ? ZOPPhotoView::DeleteBlock([this] { ++deletes; })
                                                    : ZOPPhotoView::DeleteBlock());
    }
    // Puts back the normal screen size and lets pending work finish before the members, the stage
    // among them, are destroyed.
    ~Viewer() {
        ui::Screen::setSizeForTesting(std::nullopt);
        core::RunLoop::main().runUntilIdle(5);
    }
    // Searches the window anew on each call and gives null once the viewer has closed, so tests
    // ask again after a tap instead of keeping the pointer.
    ZOPPhotoView* view() const { return TestDriver::find<ZOPPhotoView>(window); }
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(ZOPPhotoView, CoversTheKeyWindowWithThePhotoAndTwoButtons) {
    Viewer v(true);
    ZOPPhotoView* view = v.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), &v.window);
    EXPECT_EQ(view->frame(), v.window.bounds());
    EXPECT_EQ(view->photoImage(), v.photo);
    EXPECT_EQ(view->imageView().image(), v.photo);
    EXPECT_EQ(view->imageView().frame(), v.window.bounds());
    EXPECT_EQ(view->imageView().contentMode(), ui::ContentMode::ScaleAspectFill);
    // The bar's height is the 20 points above the buttons plus their 44.
    EXPECT_EQ(view->stateView()->frame(), ui::Rect(0, 0, 375, 64));
    EXPECT_EQ(view->backButton().frame(), ui::Rect(0, 20, 100, 44));
    // The opposite insets, -40 here and 40 on the delete button, push the two icons towards the
    // outer edges of their 100-point buttons.
    EXPECT_EQ(view->backButton().imageEdgeInsets(), ui::EdgeInsets(0, -40, 0, 0));
    EXPECT_EQ(view->backButton().currentImage(), ui::Image::named("icon_back3"));
    EXPECT_EQ(view->deleteButton().frame(), ui::Rect(275, 20, 100, 44));
    EXPECT_EQ(view->deleteButton().imageEdgeInsets(), ui::EdgeInsets(0, 40, 0, 0));
    EXPECT_EQ(view->deleteButton().currentImage(), ui::Image::named("icon_delete"));
    // The comparison above does not by itself show that there is a picture to draw, so this asks
    // for one.
    EXPECT_FALSE(view->deleteButton().currentImage().isEmpty());
}

TEST(ZOPPhotoView, DeleteRunsTheBlockThenCloses) {
    Viewer v(true);
    ASSERT_NE(v.view(), nullptr);
    ASSERT_TRUE(TestDriver::tap(v.view()->deleteButton()));
    EXPECT_EQ(v.deletes, 1);
    EXPECT_EQ(v.view(), nullptr);
}

TEST(ZOPPhotoView, ClosingWaysLeaveThePhotoUndeleted) {
    struct Case {
        const char* what;
        std::function<bool(Viewer&)> touch;
    };
    // With the bar covering y 0 to 64 and the buttons x 0 to 100 and 275 to 375, (187, 400) falls
    // on the photo and (187, 40) on the bar between them.
    const Case cases[] = {
        {"back button", [](Viewer& v) { return TestDriver::tap(v.view()->backButton()); }},
        {"the photo",
         [](Viewer& v) {
             return TestDriver::tapAt(v.window, {187, 400});
         }},
        {"the bar between the buttons",
         [](Viewer& v) {
             return TestDriver::tapAt(v.window, {187, 40});
         }},
    };
    for (const Case& c : cases) {
        // A new viewer for each way of closing also starts the count of deletes at 0.
        Viewer v(true);
        ASSERT_NE(v.view(), nullptr) << c.what;
        EXPECT_TRUE(c.touch(v)) << c.what;
        EXPECT_EQ(v.view(), nullptr) << c.what;
        EXPECT_EQ(v.deletes, 0) << c.what;
    }
}

TEST(ZOPPhotoView, DeleteWithoutABlockKeepsTheViewer) {
    Viewer v(false);
    ASSERT_NE(v.view(), nullptr);
    // The tap reaches the button, but with an empty block the viewer stays open. The tap on the
    // photo that follows shows that it can still be closed.
    EXPECT_TRUE(TestDriver::tap(v.view()->deleteButton()));
    EXPECT_NE(v.view(), nullptr);
    EXPECT_TRUE(TestDriver::tapAt(v.window, {187, 400}));
    EXPECT_EQ(v.view(), nullptr);
}

TEST(ZOPPhotoView, DeleteButtonKeepsToTheRightEdgeOfANarrowScreen) {
    // The size is set before the view is built, so that the layout sees 320 points: the button
    // then starts at 320 - 100 = 220.
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    ZOPPhotoView view(ui::Rect(0, 0, 320, 568), ui::Image());
    EXPECT_EQ(view.stateView()->frame(), ui::Rect(0, 0, 320, 64));
    EXPECT_EQ(view.deleteButton().frame(), ui::Rect(220, 20, 100, 44));
    // The override is shared by the whole program, so it is taken back before the next test.
    ui::Screen::setSizeForTesting(std::nullopt);
}

TEST(ZOPPhotoView, NothingToShowItOnWithoutAKeyWindow) {
    core::RunLoop::main().runUntilIdle(5);
    auto window = std::make_shared<ui::Window>();
    // Making a window key and then dropping its last reference leaves no key window, whatever
    // earlier tests had on screen.
    window->makeKeyAndVisible();
    window.reset();
    ASSERT_EQ(ui::Window::keyWindow(), nullptr);
    int deletes = 0;
    ZOPPhotoView::showImageWithImage(ui::Image::solid(ui::Color::red()), [&deletes] { ++deletes; });
    EXPECT_EQ(deletes, 0);
}

TEST(Shots, PhotoViewer) {
    Viewer v(true);
    ASSERT_NE(v.view(), nullptr);
    // A photo with something to see: a sky, a lawn and a sun.
    ui::View scene(ui::Rect(0, 0, 300, 400));
    scene.setBackgroundColor(ui::Color::rgb255(150, 200, 240));
    auto lawn = std::make_shared<ui::View>(ui::Rect(0, 260, 300, 140));
    lawn->setBackgroundColor(ui::Color::rgb255(110, 170, 90));
    scene.addSubview(lawn);
    auto sun = std::make_shared<ui::View>(ui::Rect(190, 50, 60, 60));
    sun->setBackgroundColor(ui::Color::rgb255(255, 210, 80));
    // Half of the 60-point side, which turns the square into a disc.
    sun->layer().setCornerRadius(30);
    scene.addSubview(sun);
    // Swaps the picture in the open viewer, whose own photo is a single flat colour.
    v.view()->imageView().setImage(ui::Renderer::snapshot(scene, 2));
    EXPECT_TRUE(host::Screenshot::writeShot(v.window, "photo_viewer"));
}

}  // namespace
