// The custom tab bar: taps, re-taps, double taps and long presses through the window, the delegate's veto,
// hints and badges, and selection by program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App/DTBadgeView.h"
#include "app/App/DTTabBar.h"
#include "app/App/DTTabBarController.h"
#include "app/App/DTTabBarItem.h"
#include "app/App/UIViewController+DTTabBarControllerItem.h"
#include "app/Foundation/DTTabBarTouchProtocol.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;

// A tab root that writes down the tab events it gets.
class RecordingRoot : public ui::ViewController, public DTTabBarTouchProtocol {
  public:
    // The log is kept by reference and shared by all four roots and the delegate, which is what
    // lets a test check the order of events between them. It must outlive the root.
    explicit RecordingRoot(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void tabBarItemClickedInSelected() override { log_.push_back(name_ + " again"); }
    void tabBarItemDoubleClicked() override { log_.push_back(name_ + " double"); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Answers the tab controller's question before a selection and notes its report after one, as
// "should 2" and "did 2" for the third tab. Setting refuse vetoes every later selection that asks,
// while the question is still logged.
class RecordingDelegate : public ui::TabBarControllerDelegate {
  public:
    explicit RecordingDelegate(std::vector<std::string>& log) : log_(log) {}
    bool refuse = false;
    bool tabBarControllerShouldSelect(ui::TabBarController& controller, ui::ViewController& next) override {
        log_.push_back("should " + std::to_string(indexOf(controller, next)));
        return !refuse;
    }
    void tabBarControllerDidSelect(ui::TabBarController& controller, ui::ViewController& next) override {
        log_.push_back("did " + std::to_string(indexOf(controller, next)));
    }

  private:
    // Finds the tab by address among the controller's own tabs. In this fixture those are the
    // navigation controllers, not the recording roots inside them. Something that is no tab gives
    // -1 and would show in the log as "should -1".
    static int indexOf(ui::TabBarController& controller, ui::ViewController& vc) {
        const auto& all = controller.viewControllers();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].get() == &vc) return static_cast<int>(i);
        }
        return -1;
    }
    std::vector<std::string>& log_;
};

class DTTabBarTest : public ::testing::Test {
  protected:
    // Builds four tabs, each a recording root inside a navigation controller, and makes the tab
    // controller the root of a bare window. The run loop is drained before the log is cleared, so
    // anything logged while the bar is set up stays out of the tests.
    void SetUp() override {
        controller = std::make_shared<DTTabBarController>();
        controller->setDelegate(&delegate);
        const char* names[] = {"home", "near", "life", "my"};
        const char* images[] = {"tab_living", "tab_vuz", "tab_service", "tab_my"};
        const char* titles[] = {"首页", "周边优惠", "社区生活", "我的"};
        std::vector<std::shared_ptr<ui::ViewController>> tabs;
        for (int i = 0; i < 4; ++i) {
            auto nav =
                std::make_shared<ui::NavigationController>(std::make_shared<RecordingRoot>(log, names[i]));
            // The item belongs to the navigation controller, which is the tab, and not to the root
            // in it. It is attached before the tabs are handed over, because a tab without an item
            // gets no button.
            setDt_tabBarItem(
                *nav, DTTabBarItem::tabBarItemWithTitle(titles[i], ui::Image::named(images[i]),
                                                        ui::Image::named(std::string(images[i]) + "_click")));
            tabs.push_back(nav);
        }
        controller->setViewControllers(tabs);
        ui::WindowRoot::setRootViewController(stage.window(), controller);
        core::RunLoop::main().runUntilIdle();
        log.clear();
    }

    DTTabBar& bar() { return *controller->customTabBar(); }
    // Counts buttons, not tabs. The two agree only while every tab has an item, as after SetUp.
    DTTabBarItem& item(int i) { return *bar().customerizeItems()[static_cast<std::size_t>(i)]; }
    // The cast is to a reference, so a tab that is no navigation controller throws std::bad_cast
    // instead of giving null.
    ui::NavigationController& nav(int i) {
        return dynamic_cast<ui::NavigationController&>(
            *controller->viewControllers()[static_cast<std::size_t>(i)]);
    }
    // Reads the buttons themselves rather than the controller's index, so that a test can compare
    // the two and notice when they part.
    std::vector<bool> selection() {
        std::vector<bool> out;
        for (const auto& it : bar().customerizeItems()) out.push_back(it->isSelected());
        return out;
    }
    // A single tap that stays single: without the second that passes afterwards, the next tap on
    // the same button could count as the second half of a double tap. A failed ASSERT in here
    // leaves only this helper, and the test goes on.
    void tap(int i) {
        ASSERT_TRUE(TestDriver::tap(item(i)));
        TestDriver::advance(1.0);  // past the double-tap window
    }

    // The order of these members matters. The delegate takes a reference to the log, so the log is
    // built first. Members go in reverse order, so the stage is destroyed first, then this
    // reference to the controller, and the delegate and log they use last.
    std::vector<std::string> log;
    RecordingDelegate delegate{log};
    std::shared_ptr<DTTabBarController> controller;
    // The tab bar is the window's root, as in the application.
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(DTTabBarTest, TheCustomBarReplacesTheSystemButtonsAndSplitsTheWidth) {
    ui::TabBar& system = controller->tabBar();
    // The system bar holds one subview, the custom bar, so no button of its own is left beside it.
    ASSERT_EQ(system.subviews().size(), 1u);
    EXPECT_EQ(system.subviews().front(), controller->customTabBar());
    EXPECT_EQ(bar().frame(), system.bounds());
    ASSERT_EQ(bar().customerizeItems().size(), 4u);
    // With a width of 375 each button gets 93.75, so the third one, i = 2, starts at 187.5.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i).frame(), ui::Rect(i * 375.0 / 4, 0, 375.0 / 4, system.bounds().height()));
    }
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));
    // Icon 32 x 32 centred at the top, the title below it.
    EXPECT_EQ(item(0).imageView().frame(), ui::Rect((375.0 / 4 - 32) / 2, 1, 32, 32));
    EXPECT_EQ(item(0).titleLabel().text(), "首页");
}

// A first tap asks and then reports. A second tap on the selected tab does the same, with the root
// told in between, after the delegate has agreed and before it hears of the selection.
TEST_F(DTTabBarTest, TapSelectsAskingTheDelegateAndReTapTellsOnlyALoneRoot) {
    tap(2);
    EXPECT_EQ(controller->selectedIndex(), 2u);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"should 2", "did 2"}));

    log.clear();
    tap(2);
    EXPECT_EQ(log, (std::vector<std::string>{"should 2", "life again", "did 2"}));

    // With a screen pushed on the tab, a re-tap tells nothing and does not pop.
    nav(2).pushViewController(std::make_shared<ui::ViewController>(), false);
    core::RunLoop::main().runUntilIdle();
    log.clear();
    controller->tabBarDidSelectAtIndex(bar(), 2);  // the bar is hidden while a pushed screen hides it
    EXPECT_EQ(log, (std::vector<std::string>{"should 2", "did 2"}));
    // Two controllers are still on the stack, the root and the pushed one, so the re-tap popped
    // nothing.
    EXPECT_EQ(nav(2).viewControllers().size(), 2u);
}

// After a veto the bar's index and the buttons differ on purpose: selectIndex() is 3, the place
// tapped, while the controller and the highlighted button stay at 0. Code that needs the tab
// really showing has to ask the controller.
TEST_F(DTTabBarTest, ARefusedTapKeepsTheSelectionButTheBarRemembersTheTappedIndex) {
    delegate.refuse = true;
    tap(3);
    EXPECT_EQ(log, (std::vector<std::string>{"should 3"}));
    EXPECT_EQ(controller->selectedIndex(), 0u);
    EXPECT_EQ(bar().selectIndex(), 3);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(DTTabBarTest, DoubleTapSelectsWithTheFirstTapThenTellsTheRoot) {
    // The taps go straight to the driver, not through the fixture's tap, whose pause would make
    // them two single taps.
    ASSERT_TRUE(TestDriver::tap(item(1)));
    ASSERT_TRUE(TestDriver::tap(item(1)));
    TestDriver::advance(1.0);
    EXPECT_EQ(controller->selectedIndex(), 1u);
    // Fatal, because the range of two entries taken next is only valid in a log at least that
    // long.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              (std::vector<std::string>{"should 1", "did 1"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "near double"), log.end());
    // The double tap itself asks the delegate before it tells the root.
    const auto doubled = std::find(log.begin(), log.end(), "near double");
    // The entry just before the root's is the delegate's question. The log opens with "should 1"
    // and "did 1", so the root's entry has something before it.
    EXPECT_EQ(*(doubled - 1), "should 1");

    // A refused double tap tells nothing.
    log.clear();
    delegate.refuse = true;
    controller->tabBarDidDoubleSelectAtIndex(bar(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"should 3"}));
}

TEST_F(DTTabBarTest, ALongPressCountsAsATap) {
    ASSERT_TRUE(TestDriver::longPress(item(3), 1.0));
    EXPECT_EQ(controller->selectedIndex(), 3u);
    // Only the first entry is pinned: the press asks the delegate as a tap does.
    EXPECT_EQ(log.front(), "should 3");
}

// An empty log shows that neither the question nor the report is sent when code makes the
// selection. The buttons must follow all the same.
TEST_F(DTTabBarTest, SelectingByProgramAsksNothingAndIgnoresAnIndexOutOfRange) {
    controller->setSelectedIndex(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));
    // Four tabs end at index 3, so 7 changes nothing in the controller. The bar differs: it stores
    // 7 as its index but leaves the buttons as they were.
    controller->setSelectedIndex(7);
    EXPECT_EQ(controller->selectedIndex(), 2u);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));
    bar().setSelectIndex(7);
    EXPECT_EQ(bar().selectIndex(), 7);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));
    // Selecting by controller instead of by index has to move the highlighted button too.
    controller->setSelectedViewController(&nav(1));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(DTTabBarTest, AControllerWithoutAnItemContributesNoButton) {
    auto bare = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    // The middle tab has no item, so three controllers give two buttons. The bar's second button
    // then stands for the third tab, and positions in the two lists no longer match. The single
    // subview shows that setting the tabs again adds no second custom bar.
    controller->setViewControllers(
        {controller->viewControllers()[0], bare, controller->viewControllers()[2]});
    EXPECT_EQ(controller->viewControllers().size(), 3u);
    EXPECT_EQ(bar().customerizeItems().size(), 2u);
    EXPECT_EQ(controller->tabBar().subviews().size(), 1u);
}

// One item goes through all the cases in turn, so each type must also clear what the one before it
// left. The dot comes twice, the second time after types that show nothing, to prove that it
// returns.
TEST(DTTabBarItemHints, DotNewBadgeAndNone) {
    auto item = DTTabBarItem::tabBarItemWithTitle("周边优惠", ui::Image::named("tab_vuz"),
                                                  ui::Image::named("tab_vuz_click"));
    item->setFrame({0, 0, 93.75, 49});
    item->layoutIfNeeded();
    // The badge's places below are measured from the icon, so they hold wherever the layout puts
    // it.
    const ui::Rect icon = item->imageRectForContentRect(item->bounds());

    struct Case {
        std::int64_t type;
        bool shows;
        std::string text;
        std::string read;  // what a screen reader reads after the tab's name
    };
    const std::vector<Case> cases = {{3, true, "", "未读"}, {2, true, "new", "new"}, {0, false, "", ""},
                                     {1, false, "", ""},    {3, true, "", "未读"},   {9, false, "", ""}};
    for (const Case& c : cases) {
        item->setHintType(c.type);
        const DTBadgeView& badge = item->badgeView();
        // A hint that does not show is a badge of zero width, not a missing one, so badgeView()
        // can be asked in every case.
        EXPECT_EQ(badge.frame().width() > 0, c.shows) << "type " << c.type;
        EXPECT_EQ(const_cast<DTBadgeView&>(badge).titleLabel().text(), c.text) << "type " << c.type;
        EXPECT_EQ(ui::accessibilityValue(*item), c.read) << "type " << c.type;
        if (c.type == 3) {
            // The dot is placed by its corner. For a 32 x 32 icon at (30.875, 1) the middle is
            // (46.875, 17), which puts the dot at (57.875, 1).
            EXPECT_EQ(badge.frame(), ui::Rect(icon.midX() + 11, icon.midY() - 16, 12, 12));
        }
        if (c.type == 2) {
            // The "new" badge is placed by its centre, since its width depends on its text. The
            // same icon ends at x = 62.875, which gives a centre of (63.875, 11).
            EXPECT_EQ(badge.center(), ui::Point(icon.maxX() + 1, icon.minY() + 10));
        }
    }
    // A layout redraws the hint where it belongs.
    item->setHintType(2);
    // Widening the item moves a centred icon: at 120 wide a 32-wide icon starts at 44 and ends at
    // 76, so the badge's centre has to move to x = 77. The icon's place is asked for again below
    // because the earlier one belongs to the old width.
    item->setFrame({0, 0, 120, 49});
    item->layoutIfNeeded();
    const ui::Rect moved = item->imageRectForContentRect(item->bounds());
    EXPECT_EQ(item->badgeView().center(), ui::Point(moved.maxX() + 1, moved.minY() + 10));
}

TEST(DTTabBarItemHints, TheItemNeverLooksHighlighted) {
    DTTabBarItem item({0, 0, 90, 49});
    item.setHighlighted(true);
    EXPECT_FALSE(item.isHighlighted());
}

// The badge is as wide as its text plus 10, but no narrower than its picture, and as high as the
// picture. No value and an empty value differ: the first gives no size, the second the bare
// picture.
TEST(DTBadgeViewSize, FitsThePictureAndTheText) {
    const ui::Image picture = ui::Image::named("tab_reddot");
    ASSERT_FALSE(picture.isEmpty());
    const ui::Font font = ui::Font::system(10);
    struct Case {
        std::optional<std::string> value;
        double width;
        double height;
    };
    // The width is narrowed to float before it is rounded up, and the order counts: 50.00000000001
    // becomes 50 as a float and stays 50, while as a double it would round up to 51.
    const double wide = std::ceil(static_cast<float>(font.sizeOfText("12345678").width + 10));
    const std::vector<Case> cases = {
        {std::nullopt, 0, 0},                               // no text: no size
        {"", picture.size().width, picture.size().height},  // empty: the picture
        {"1",
         std::max(picture.size().width,
                  static_cast<double>(std::ceil(static_cast<float>(font.sizeOfText("1").width + 10)))),
         picture.size().height},  // short: at least the picture
        {"12345678", std::max(picture.size().width, wide), picture.size().height},  // long: the text
    };
    for (const Case& c : cases) {
        // A new badge for each case, so that no size is carried over from the one before.
        DTBadgeView badge;
        badge.setImage(picture);
        badge.setBadgeValue(c.value);
        EXPECT_EQ(badge.frame().size, ui::Size(c.width, c.height)) << c.value.value_or("(none)");
        EXPECT_EQ(badge.titleLabel().frame(), badge.bounds());
    }
    // Makes sure the long text is really wider than the picture. Otherwise the last case would
    // pass on the picture's width alone.
    EXPECT_GT(wide, picture.size().width);
}

TEST(Shots, TabBar) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    auto controller = std::make_shared<DTTabBarController>();
    const char* images[] = {"tab_living", "tab_vuz", "tab_service", "tab_my"};
    const char* titles[] = {"首页", "周边优惠", "社区生活", "我的"};
    std::vector<std::shared_ptr<ui::ViewController>> tabs;
    for (int i = 0; i < 4; ++i) {
        auto root = std::make_shared<ui::ViewController>();
        root->view()->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
        auto nav = std::make_shared<ui::NavigationController>(root);
        auto item = DTTabBarItem::tabBarItemWithTitle(titles[i], ui::Image::named(images[i]),
                                                      ui::Image::named(std::string(images[i]) + "_click"));
        // One tab with a dot and one with the "new" badge, so a single shot shows both hints
        // beside tabs that have none.
        if (i == 1) item->setHintType(DTTabBarItem::kHintDot);
        if (i == 3) item->setHintType(DTTabBarItem::kHintNew);
        setDt_tabBarItem(*nav, item);
        tabs.push_back(nav);
    }
    controller->setViewControllers(tabs);
    ui::WindowRoot::setRootViewController(stage.window(), controller);
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "tab_bar"));
}

}  // namespace
