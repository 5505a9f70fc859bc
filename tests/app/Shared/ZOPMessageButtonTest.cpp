/*
 * Checks a bell button whose red-dot badge mirrors the unread count held in the shared
 * ZOPSettings, and whose tap routes to the message centre. The count reaches the button in two
 * ways: it is read at construction, and read again when notifications arrive through the default
 * NotificationCenter. Taps leave through the shared ZOPUrlHandle, where the fixture installs a
 * router that records each URL. Settings, notification centre and URL handler are shared by the
 * whole process, so the tests set the count they need and the fixture takes its router out again.
 */
#include "app/Shared/ZOPMessageButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

class ZOPMessageButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
    }
    // The router captures this fixture, while the handler is a shared instance that outlives it.
    // Without the reset, a later route would write into a destroyed vector.
    void TearDown() override { ZOPUrlHandle::sharedInstance().setRouter({}); }
    // Tells the dot by whether a badge view exists at all, so a count of 0 has to remove the badge
    // rather than blank it.
    static bool showsDot(const ui::View& button) { return badgeView(button) != nullptr; }

    std::vector<std::string> routed;
    qvtest::Resident resident;
};

TEST_F(ZOPMessageButtonTest, LooksLikeTheBarBell) {
    ZOPMessageButton button;
    EXPECT_EQ(button.frame(), ui::Rect(0, 0, 44, 44));
    EXPECT_FALSE(button.imageForState(ui::Normal).isEmpty());
    EXPECT_FALSE(button.imageForState(ui::Selected).isEmpty());
    // Both states having a picture is not enough; the selected one must differ from the normal
    // one.
    EXPECT_FALSE(button.imageForState(ui::Normal) == button.imageForState(ui::Selected));
    EXPECT_EQ(button.contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Right);
    EXPECT_EQ(button.imageEdgeInsets(), ui::EdgeInsets(0, 0, 0, 12));
    EXPECT_TRUE(button.isExclusiveTouch());
    // A screen reader reads what it opens, not its picture's name.
    EXPECT_EQ(host::ViewRoles::name(button), "消息");
}

TEST_F(ZOPMessageButtonTest, DotFollowsTheUnreadCount) {
    // Set before the button exists, so no change notification can reach it and the dot must come
    // from the constructor reading the count.
    ZOPSettings::sharedInstance().setNoticeNumber(3);
    ZOPMessageButton button;  // shows the count it is born with
    ASSERT_TRUE(showsDot(button));
    // A dot near the top-right corner, not the number.
    EXPECT_EQ(badgeView(button)->frame(), ui::Rect(44 - 22, 11, 8, 8));
    EXPECT_EQ(badgeView(button)->label().text(), "");
    // The dot is read after the button's name.
    EXPECT_EQ(host::ViewRoles::description(button), "未读");

    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);  // signing out sets the count to 0
    EXPECT_FALSE(showsDot(button));

    ZOPSettings::sharedInstance().setNoticeNumber(1);
    EXPECT_TRUE(showsDot(button));
    ZOPSettings::sharedInstance().setNoticeNumber(0);
    EXPECT_FALSE(showsDot(button));
    EXPECT_EQ(host::ViewRoles::description(button), "");
}

TEST_F(ZOPMessageButtonTest, SignInRereadsTheCount) {
    ZOPMessageButton button;
    EXPECT_FALSE(showsDot(button));
    ZOPSettings::sharedInstance().setNoticeNumber(2);
    // Takes the badge off directly and leaves the stored count at 2. Only a fresh read on the
    // sign-in notification can then bring the dot back.
    setBadgeNumber(button, std::nullopt);  // out of step, as after a count that arrived unnoticed
    core::NotificationCenter::defaultCenter().post(ZOPSettings::kSignInNotify);
    EXPECT_TRUE(showsDot(button));
}

TEST_F(ZOPMessageButtonTest, StopsObservingWhenDestroyed) {
    auto& center = core::NotificationCenter::defaultCenter();
    // Measured as a baseline because other objects may be observing too. The button adds three
    // observers, and destroying it must remove exactly those.
    const std::size_t before = center.observerCount();
    auto button = std::make_unique<ZOPMessageButton>();
    EXPECT_EQ(center.observerCount(), before + 3);
    button.reset();
    EXPECT_EQ(center.observerCount(), before);
    ZOPSettings::sharedInstance().setNoticeNumber(5);  // reaches no destroyed button
    center.post(ZOPSettings::kSignOutNotify);
}

TEST_F(ZOPMessageButtonTest, TapOpensTheMessageCentre) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    auto button = std::make_shared<ZOPMessageButton>();
    button->setFrame(ui::Rect(300, 20, 44, 44));
    stage.window().addSubview(button);
    ASSERT_TRUE(host::TestDriver::tap(*button));
    // Drains the main loop before the route is read, so that anything the tap has queued gets to
    // run first.
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://message"});
}

TEST(Shots, MessageButton) {
    // This test does not use the fixture, so it builds its own resident, declared first so that it
    // is destroyed after the screen and stage.
    qvtest::Resident resident;
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    screen->navigationItem().setTitle("首页");
    auto bell = std::make_shared<ZOPMessageButton>();
    screen->navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(bell));
    qvtest::ScreenStage stage(screen);
    // Changed after the bell is in the navigation bar, so the dot in the picture comes from an
    // update and not from construction.
    ZOPSettings::sharedInstance().setNoticeNumber(4);
    core::RunLoop::main().runUntilIdle();
    EXPECT_NE(badgeView(*bell), nullptr);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "message_button"));
}

}  // namespace
