/*
 * Checks the cart button: the unit count on its badge, when it hides, and what a screen reader is
 * told. The tests put items into the one cart that ZOPSettings shares. A button reads the cart
 * when it is made; later changes reach it through the main run loop, so tests call runUntilIdle()
 * between changing the cart and looking at a button. A shell is set as the application's delegate
 * for the length of each test and cleared before it is destroyed.
 */
#include "app/Shared/ZOPShopCarButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/ViewController.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

class ZOPShopCarButtonTest : public ::testing::Test {
  protected:
    // Work left in the main queue by an earlier test is run off first, so it cannot reach this
    // test's shell.
    void SetUp() override {
        core::RunLoop::main().runUntilIdle();
        ZOPAppShell::setDelegate(&shell_);
    }
    // The order matters: queued work may still need the shell, so it runs before the delegate is
    // cleared. The delegate points at a member that dies with the fixture and must not stay set.
    void TearDown() override {
        core::RunLoop::main().runUntilIdle();
        ZOPAppShell::setDelegate(nullptr);
    }

    static ZOPShopCar& cart() { return *ZOPSettings::sharedInstance().shopCar(); }
    // Adds one unit per addTeam() call, so add(1, 2) and add(2, 3) give a badge of 5. The item's
    // partner_id matches the shop's id, and the limit of 100 stays above the counts used here.
    static void add(std::int64_t itemId, int units) {
        auto shop = std::make_shared<ZOPPartner>();
        shop->id = 5;
        auto team = std::make_shared<ZOPTeam>();
        team->id = itemId;
        team->partner_id = 5;
        team->max_number = 100;
        team->rawTeam_price = "1";
        team->title = "商品" + std::to_string(itemId);
        for (int i = 0; i < units; ++i) cart().addTeam(team, shop);
    }
    static std::string badgeText(const ui::View& button) {
        auto badge = badgeView(button);
        return badge ? badge->label().text() : "";
    }

    qvtest::Resident resident_;
    residentstate::NetworkShell shell_;
};

TEST_F(ZOPShopCarButtonTest, ShowsTheCartsUnitsAtOnceOnItsTopRightCorner) {
    add(1, 2);
    add(2, 3);
    ZOPShopCarButton button({10, 0}, false);  // before any notification
    EXPECT_EQ(button.frame(), ui::Rect(10, 0, 54, 54));
    EXPECT_EQ(badgeText(button), "5");
    // A screen reader reads what it opens and the badge's number, not its picture's name, once.
    EXPECT_EQ(host::ViewRoles::name(button), "购物车 5");
    EXPECT_EQ(host::ViewRoles::description(button), "");
    auto badge = badgeView(button);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->frame().y(), 0);
    // One point past the button's width of 54, so the badge sticks out a little on the right.
    EXPECT_EQ(badge->frame().maxX(), 55);
    EXPECT_FALSE(button.isHidden());
}

TEST_F(ZOPShopCarButtonTest, HidesWhenEmptyOnlyWhenAskedAndFollowsTheCart) {
    ZOPShopCarButton hiding({10, 0}, true);
    ZOPShopCarButton staying({10, 0}, false);
    EXPECT_TRUE(hiding.isHidden());
    EXPECT_FALSE(staying.isHidden());
    EXPECT_EQ(badgeView(staying), nullptr);

    add(1, 1);
    core::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(hiding.isHidden());
    EXPECT_EQ(badgeText(hiding), "1");
    EXPECT_EQ(badgeText(staying), "1");

    cart().dropShopCar();
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(hiding.isHidden());
    EXPECT_FALSE(staying.isHidden());
    EXPECT_EQ(badgeView(staying), nullptr);
    EXPECT_EQ(host::ViewRoles::name(staying), "购物车");
    EXPECT_EQ(host::ViewRoles::description(staying), "");

    // A changed flag waits for the next count.
    staying.setHiddenWhenEmpty(true);
    EXPECT_FALSE(staying.isHidden());
    // The direct call stands for the next count: the cart is still empty, so the new flag now
    // hides the button.
    staying.numberChange();
    EXPECT_TRUE(staying.isHidden());
}

TEST_F(ZOPShopCarButtonTest, ButtonsOnTwoScreensOfOneStackBothFollowAnAdd) {
    auto lower = std::make_shared<ui::ViewController>();
    auto upper = std::make_shared<ui::ViewController>();
    qvtest::ScreenStage stage(lower);
    auto first = std::make_shared<ZOPShopCarButton>(ui::Point{10, 0}, false);
    lower->view()->addSubview(first);
    // The second screen covers the first before the add, so the first button must follow the cart
    // while its screen is not on top.
    stage.navigation().pushViewController(upper, false);
    auto second = std::make_shared<ZOPShopCarButton>(ui::Point{10, 0}, false);
    upper->view()->addSubview(second);

    add(7, 4);
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(badgeText(*first), "4");
    EXPECT_EQ(badgeText(*second), "4");
}

// Runs without the fixture, so it sets the shell itself and clears it at the end, before the local
// shell goes out of scope.
TEST(Shots, ShopCarButton) {
    qvtest::Resident resident;
    residentstate::NetworkShell shell;
    ZOPAppShell::setDelegate(&shell);
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    screen->navigationItem().setTitle("商品");
    qvtest::ScreenStage stage(screen);
    auto button = std::make_shared<ZOPShopCarButton>(ui::Point{10, 0}, false);
    button->setFrame({10, 480, 54, 54});
    screen->view()->addSubview(button);
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "shop_car_button_empty"));
    auto shop = std::make_shared<ZOPPartner>();
    shop->id = 5;
    auto team = std::make_shared<ZOPTeam>();
    team->id = 1;
    team->partner_id = 5;
    team->max_number = 100;
    team->rawTeam_price = "1";
    // Twelve units, below the limit of 100, show the badge with two digits.
    for (int i = 0; i < 12; ++i) ZOPSettings::sharedInstance().shopCar()->addTeam(team, shop);
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "shop_car_button"));
    ZOPAppShell::setDelegate(nullptr);
}

}  // namespace
