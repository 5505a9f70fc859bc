/*
 * Checks how a size setting is read and that new windows and controllers' views start at the
 * screen's size. setSizeForTesting changes a value shared by the process, so tests that use it put
 * back std::nullopt at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

TEST(Screen, TheSettingNamesOneOfThePhonesTheApplicationLaysOutFor) {
    struct Case {
        std::string setting;
        std::optional<Size> size;
    };
    // The text must match exactly: a trailing space, a capital X or swapped sides gives no size,
    // just as an unknown phone does.
    const std::vector<Case> cases = {
        {"320x568", Size{320, 568}}, {"375x667", Size{375, 667}}, {"414x736", Size{414, 736}},
        {"", std::nullopt},          {"1024x768", std::nullopt},  {"320x568 ", std::nullopt},
        {"320X568", std::nullopt},   {"568x320", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Screen::phoneSize(c.setting), c.size) << '"' << c.setting << '"';
    }
}

TEST(Screen, AWindowFillsTheScreen) {
    for (const Size size : {Size{320, 568}, Size{414, 736}}) {
        Screen::setSizeForTesting(size);
        // A new Window is made for each size because the test is about the size it starts with.
        EXPECT_EQ(Window().bounds().size, size);
    }
    Screen::setSizeForTesting(std::nullopt);
    EXPECT_EQ(Window().bounds().size, Screen::kDefaultSize) << "no setting: the 375 x 667 phone";
}

// A screen lays itself out in viewDidLoad from its view's bounds, before any container sizes it: the view
// starts as large as the phone's screen, as on the phone, so that a 320-point phone gets a 320-point layout.
TEST(Screen, AScreensViewStartsAsLargeAsTheScreen) {
    class Probe : public ViewController {
      public:
        void viewDidLoad() override { widthAtLoad = view()->bounds().width(); }
        // Starts at 0, so the check below also fails if viewDidLoad has not run by then.
        double widthAtLoad = 0;
    };
    for (const Size size : {Size{320, 568}, Size{375, 667}, Size{414, 736}}) {
        Screen::setSizeForTesting(size);
        for (const bool inNavigation : {false, true}) {
            auto probe = std::make_shared<Probe>();
            std::shared_ptr<NavigationController> navigation;
            // The probe goes in before the test asks for its view, so the first load is also tried
            // inside a stack.
            if (inNavigation) navigation = std::make_shared<NavigationController>(probe);
            EXPECT_EQ(probe->view()->bounds().size, size)
                << size.width << (inNavigation ? " in a stack" : "");
            EXPECT_EQ(probe->widthAtLoad, size.width);
            if (navigation) EXPECT_EQ(navigation->view()->bounds().size, size);
        }
        auto tabs = std::make_shared<TabBarController>();
        EXPECT_EQ(tabs->view()->bounds().size, size);
    }
    Screen::setSizeForTesting(std::nullopt);
}

}  // namespace
}  // namespace ui
