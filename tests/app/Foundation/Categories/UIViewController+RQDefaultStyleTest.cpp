/*
 * Checks the helpers that give a screen its bar buttons, bar spacing, keyboard-closing tap and
 * layout settings. The button helpers build a button, wrap it in a bar item and put it on the
 * screen's navigation item behind a spacer, so a button is found at index 1. Most tests read the
 * result straight from a bare controller. The back button needs a real navigation stack, which
 * ScreenStage supplies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Categories/UINavigationItem+LW.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIViewController+UIAdapter.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/StatusBar.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// A title whose width in the bar buttons' font is more than `points`.
std::string titleWiderThan(double points) {
    // Adding one character at a time stops at the first title past the limit, so the result is
    // wider by no more than one character.
    std::string title;
    while (ui::Font::system(kRQTitleButtonFontSize).widthOfText(title) <= points) title += "设";
    return title;
}

TEST(RQBarButtons, TitleButtonWidthsAtTheBounds) {
    auto screen = std::make_shared<ui::ViewController>();
    // A title button is as wide as its text plus 12, up to 70 on the left and 80 on the right. No
    // title and an empty one both give the bare 12.
    const double w1 = ui::Font::system(16).widthOfText("完成");
    struct Case {
        std::optional<std::string> title;
        bool left;
        double width;
    };
    const Case cases[] = {
        {std::nullopt, true, 12.0},
        {std::string(), true, 12.0},
        {std::string(), false, 12.0},
        {"完成", true, w1 + 12.0},
        {"完成", false, w1 + 12.0},
        {titleWiderThan(58), true, 70.0},
        {titleWiderThan(68), false, 80.0},
        {titleWiderThan(60), false,
         std::min(80.0, ui::Font::system(16).widthOfText(titleWiderThan(60)) + 12)},
    };
    // All cases share one screen, and the count of two items shows that each call replaces the
    // side's earlier items instead of adding to them.
    for (const Case& c : cases) {
        auto button = c.left ? rq_addLeftBarButtonItemWithTitle(*screen, c.title, {})
                             : rq_addRightBarButtonItemWithTitle(*screen, c.title, {});
        EXPECT_DOUBLE_EQ(button->frame().width(), c.width)
            << c.title.value_or("(none)") << (c.left ? " left" : " right");
        EXPECT_DOUBLE_EQ(button->frame().height(), 44.0);
        EXPECT_TRUE(button->isExclusiveTouch());
        EXPECT_EQ(button->titleColorForState(ui::Normal), theme::barYellow());
        const auto& items = c.left ? screen->navigationItem().leftBarButtonItems()
                                   : screen->navigationItem().rightBarButtonItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1]->customView(), button);
    }
}

TEST(RQBarButtons, ImageAndBackButtonsHaveTheirSizesAndInsets) {
    auto screen = std::make_shared<ui::ViewController>();
    auto back = rq_addNavBarBackButton(*screen);
    EXPECT_EQ(back->frame(), ui::Rect(0, 0, 70, 44));
    EXPECT_EQ(back->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Left);
    // The image sits against the left edge and the inset moves it 10 inwards. The right-hand image
    // button mirrors this with its inset on the right.
    EXPECT_EQ(back->imageEdgeInsets(), ui::EdgeInsets(0, 10, 0, 0));
    EXPECT_FALSE(back->currentImage().isEmpty()) << "icon_back";
    auto left = rq_addLeftBarButtonItemWithImageName(*screen, "icon_back", "返回", {});
    EXPECT_EQ(ui::accessibilityLabel(*left), "返回") << "a picture-only button is read by what it does";
    EXPECT_EQ(left->frame(), ui::Rect(0, 0, 44, 44));
    EXPECT_EQ(left->imageEdgeInsets(), ui::EdgeInsets(0, 12, 0, 0));
    auto right = rq_addRightBarButtonItemWithImageName(*screen, "share", "分享", {});
    EXPECT_EQ(ui::accessibilityLabel(*right), "分享");
    EXPECT_EQ(right->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Right);
    EXPECT_EQ(right->imageEdgeInsets(), ui::EdgeInsets(0, 0, 0, 12));
}

TEST(RQBarButtons, BackButtonPopsAndActionsFireOnTouchUpInside) {
    qvtest::ScreenStage stage;
    auto pushed = std::make_shared<ui::ViewController>();
    // Pushed without animation onto the stage's root, so that there is a screen to go back to.
    stage.navigation().pushViewController(pushed, false);
    auto back = rq_addNavBarBackButton(*pushed);
    int taps = 0;
    auto done = rq_addRightBarButtonItemWithTitle(*pushed, "完成", [&taps] { ++taps; });
    core::RunLoop::main().runUntilIdle(5);
    // This button is fired by sending the event itself, while the back button below is tapped
    // through the driver.
    done->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(host::TestDriver::tap(*back));
    // Lets the pop finish before the top screen is read.
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(stage.top(), stage.root().get());
}

TEST(LWBarItems, SpacersPrecedeCustomItems) {
    ui::NavigationItem item;
    auto a = ui::BarButtonItem::withTitle("a");
    auto b = ui::BarButtonItem::withTitle("b");
    // An empty list gets no spacer either; a lone spacer would make this fail.
    lw_setLeftBarButtonItems(item, {});
    EXPECT_TRUE(item.leftBarButtonItems().empty());
    struct Case {
        double version;
        double spacer;
    };
    // The spacer width switches at version 994.0: 993.9 gives -6 and 994.0 gives -16. The default
    // version falls on the -16 side, as the later calls without a version confirm.
    for (const Case c : {Case{kLWFoundationVersionNumber, -16.0}, Case{993.9, -6.0}, Case{994.0, -16.0}}) {
        lw_setLeftBarButtonItems(item, {a, b}, c.version);
        ASSERT_EQ(item.leftBarButtonItems().size(), 3u);
        EXPECT_TRUE(item.leftBarButtonItems()[0]->isSpace());
        EXPECT_DOUBLE_EQ(item.leftBarButtonItems()[0]->width(), c.spacer) << c.version;
        EXPECT_EQ(item.leftBarButtonItems()[1], a);
        lw_setRightBarButtonItems(item, {b}, c.version);
        ASSERT_EQ(item.rightBarButtonItems().size(), 2u);
        EXPECT_DOUBLE_EQ(item.rightBarButtonItems()[0]->width(), c.spacer);
    }
    // A null item clears the side, spacer included.
    lw_setRightBarButtonItem(item, nullptr);
    EXPECT_TRUE(item.rightBarButtonItems().empty());
    lw_setLeftBarButtonItem(item, a);
    ASSERT_EQ(item.leftBarButtonItems().size(), 2u);
    EXPECT_DOUBLE_EQ(item.leftBarButtonItems()[0]->width(), -16.0);
    EXPECT_DOUBLE_EQ(iOS56FixedSpaceItem()->width(), -6.0);
    EXPECT_DOUBLE_EQ(fixedSpaceItem(8)->width(), 8.0);
}

TEST(EndEditingTap, ExactTextClassesKeepTheKeyboard) {
    struct Case {
        const char* className;
        bool reaches;
    };
    // Names must match in full. "ZOPSearchTextField" and "ui::TextFieldBackground" contain
    // "TextField" yet let the tap through, so matching by part of a name would break these cases.
    // Placeholder text views need their own entry for the same reason.
    const Case cases[] = {
        {"ui::TextField", false},     {"ui::TextView", false},           {"ui::PlaceholderTextView", false},
        {"ZOPSearchTextField", true}, {"ui::TextFieldBackground", true}, {"ui::View", true},
        {"ui::Button", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(rq_endEditingTapReceivesTouchOnClass(c.className), c.reaches) << c.className;
    }
    ui::View plain;
    EXPECT_TRUE(rq_endEditingTapReceivesTouchOn(&plain));
}

TEST(EndEditingTap, IsStoredEnabledAndSwitchesOffAndOn) {
    auto screen = std::make_shared<ui::ViewController>();
    EXPECT_EQ(singleFingerTap(*screen), nullptr);
    addEndEditingGesture(*screen);
    auto tap = singleFingerTap(*screen);
    ASSERT_TRUE(tap);
    EXPECT_TRUE(tap->isEnabled());
    ASSERT_EQ(screen->view()->gestureRecognizers().size(), 1u);
    EXPECT_EQ(screen->view()->gestureRecognizers()[0], tap);
    // Switching off disables the stored recognizer without removing it, which is why the same
    // object can be enabled again afterwards.
    cancelEndGesure(*screen);
    EXPECT_FALSE(tap->isEnabled());
    startEndGesure(*screen);
    EXPECT_TRUE(tap->isEnabled());
}

TEST(UIAdapter, LayoutAndBarSettings) {
    auto screen = std::make_shared<ui::ViewController>();
    // Keeps the content from reaching under the bars and stops scroll views from being inset
    // automatically.
    lw_setIOS7Special(*screen);
    EXPECT_EQ(screen->edgesForExtendedLayout(), ui::kRectEdgeNone);
    EXPECT_FALSE(screen->extendedLayoutIncludesOpaqueBars());
    EXPECT_FALSE(screen->automaticallyAdjustsScrollViewInsets());
    lw_setNavigationBarStyle(*screen);  // no navigation controller: nothing
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    // The second style call needs the controller in a navigation stack; the first one, made before
    // that, has no bar to change.
    navigation->loadViewIfNeeded();
    lw_setNavigationBarStyle(*screen);
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());
    lw_setStatusBarWhite(*screen);
    EXPECT_EQ(ui::StatusBar::style(), ui::StatusBarStyle::LightContent);
    // The status bar style is shared by the whole process, so it is put back for the tests that
    // follow.
    ui::StatusBar::setStyle(ui::StatusBarStyle::Default);
}

}  // namespace
