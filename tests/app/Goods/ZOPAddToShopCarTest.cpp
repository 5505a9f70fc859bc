/*
 * Checks addToShopCar from the tap to the landing: the cart's quantity, the message on a refusal,
 * and the picture that flies from the tile to the cart button. The tile and the cart button sit on
 * a staged screen whose time moves only when a test advances it, so each check looks at a chosen
 * moment of the animation. The cart is reached through the shared settings, and the flying
 * pictures through a list kept for the window.
 */
#include "app/Goods/Public/ZOPAddToShopCar.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

class AddToShopCarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests count the entries of this list, so one left over from before would spoil them.
        imageVs(stage.window()).clear();
        tile = std::make_shared<ZOPFBIGroupListTeamView>(ui::Point(10, 80));
        cartButton = std::make_shared<ZOPShopCarButton>(ui::Point(10, 500), false);
        stage.top()->view()->addSubview(tile);
        stage.top()->view()->addSubview(cartButton);
        stage.settle(0.1);
    }
    void TearDown() override {
        // Running animations end here while the tile and the button still exist; the fixture's
        // members are destroyed only after TearDown.
        stage.settle(2.0);
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
    }
    static std::int64_t units() { return ZOPSettings::sharedInstance().shopCar()->quantity(); }
    bool add(const std::shared_ptr<ZOPTeam>& item) {
        tile->setTeam(item);
        return addToShopCar(item, goodstest::shop(), ui::Point(20, 22), *tile->joinBtn(), *cartButton);
    }

    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
    std::shared_ptr<ZOPFBIGroupListTeamView> tile;
    std::shared_ptr<ZOPShopCarButton> cartButton;
};

TEST_F(AddToShopCarTest, ARefusalIsShownAndNothingElseHappens) {
    EXPECT_FALSE(add(goodstest::team({{"partner_id", 9}})));
    EXPECT_EQ(state.shown, std::vector<std::string>{"message:该商品不支持购物车"});
    EXPECT_EQ(units(), 0);
    EXPECT_TRUE(imageVs(stage.window()).empty());
    stage.advance(1.0);
    EXPECT_TRUE(tile->joinBtn()->transform().isIdentity());
}

TEST_F(AddToShopCarTest, AnAcceptedUnitFliesToTheCartButtonAndBothPulseOnLanding) {
    EXPECT_TRUE(add(goodstest::team()));
    EXPECT_TRUE(state.shown.empty());
    EXPECT_EQ(units(), 1);
    ASSERT_EQ(imageVs(stage.window()).size(), 1u);
    // No time has passed yet, but the centre already reads as the end of the flight: (47, 8)
    // inside the cart button, converted to window coordinates.
    EXPECT_EQ(imageVs(stage.window())[0]->center(), cartButton->convertPointTo(ui::Point(47, 8), nullptr));

    stage.advance(0.3);
    auto badge = badgeView(*cartButton);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->label().text(), "1");
    EXPECT_TRUE(tile->joinBtn()->transform().isIdentity());
    stage.advance(0.35);
    // 0.65 seconds after the add, the button is caught in the middle of its pulse; at 0.3 it had
    // not begun.
    EXPECT_NEAR(tile->joinBtn()->transform().a, 1.048, 1e-9);
    EXPECT_FALSE(badgeView(*cartButton)->transform().isIdentity());

    // A second add is accepted while the first pulse is still running.
    EXPECT_TRUE(add(goodstest::team()));
    EXPECT_EQ(units(), 2);
}

TEST_F(AddToShopCarTest, AViewThatIsNoButtonDoesNotPulse) {
    auto item = goodstest::team();
    // The picture view takes the button's place as the source: the unit is still added and the
    // badge still pulses.
    EXPECT_TRUE(addToShopCar(item, goodstest::shop(), ui::Point(5, 5), *tile->imageView(), *cartButton));
    stage.advance(0.65);
    EXPECT_TRUE(tile->imageView()->transform().isIdentity());
    EXPECT_FALSE(badgeView(*cartButton)->transform().isIdentity());
}

}  // namespace
