// The purchase bar against the stand-in gateway: the noodle shop's cart bar as units go in, buying the
// laundry's service at once through the login, the coupon claim; and the bar's screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/Public/ZOPAccountScreens.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Goods/ZOPTeamBottomView.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/LoginOnStage.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/Goods/support/TeamPageStage.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;

// The stand-in gateway, the sign-in screens registered and a stage to push the page on.
class BarOnGateway {
  public:
    BarOnGateway() {
        resident.startGateway();
        registerAccountScreens();
    }
    ~BarOnGateway() {
        goodstest::expectNoRowFaults(faults.faults);
        stage.clearHud();
        // The presenter is static, like the shared registry, so it is cleared to keep one test's
        // login out of the next.
        ZOPSignInGate::setPresenter({});
        ZOPScreenRegistry::shared().resetForTesting();
    }
    std::shared_ptr<ZOPTeamViewController> open(std::int64_t id) {
        auto page = std::make_shared<ZOPTeamViewController>();
        // The id is set before the push, so the page knows which item to load when it appears.
        page->setTeamId(id);
        stage.push(page);
        // Waits for the bar as well as the item, because `label` and the taps in the tests
        // dereference `bottomView()` without a check.
        EXPECT_TRUE(qvtest::Resident::waitFor([&] { return page->team() && page->bottomView(); }));
        stage.settle(0.5);
        return page;
    }
    std::string label(const ZOPTeamViewController& page) const {
        return page.bottomView()->consumeCoinLabel().text();
    }
    void shoot(const std::string& name) {
        // Brings frames up to date after the last text or state change, so that the shot does not
        // show an old layout.
        stage.window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }

    testsupport::FaultCapture faults;
    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

class TeamPurchaseGatewayTest : public ::testing::Test, public BarOnGateway {};

TEST_F(TeamPurchaseGatewayTest, TheNoodleShopsBarFollowsTwoUnits) {
    auto page = open(9);
    // The empty cart lacks the whole minimum of 15.00. One unit costs 22.00 and passes it, so the
    // bar then counts towards free delivery at 50.00: 50 - 22 = 28.00, then 50 - 44 = 6.00. The
    // third unit makes 66.00 and the fee is gone.
    EXPECT_EQ(label(*page), "差¥15.00起送\n配送费¥3.00");
    for (const char* expected : {"差¥28.00免配送费\n配送费¥3.00", "差¥6.00免配送费\n配送费¥3.00"}) {
        ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
        stage.advance(1.0);
        EXPECT_EQ(label(*page), expected);
    }
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 2);
    ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
    stage.advance(1.0);
    EXPECT_EQ(label(*page), "免配送费");
}

TEST_F(TeamPurchaseGatewayTest, TheLaundrysServiceIsBoughtAtOnceThroughTheLogin) {
    auto page = open(11);
    // An item that cannot go into the cart has no cart button, and the bar's label tells the
    // saving instead of what the cart lacks.
    EXPECT_FALSE(page->cartable());
    EXPECT_EQ(page->shopCarButton(), nullptr);
    EXPECT_EQ(label(*page), "为您节省3.00元");
    ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
    stage.settle(1.0);
    // The purchase goes on by itself once the login succeeds; the button is not tapped a second
    // time.
    ASSERT_TRUE(goodstest::signInOnPresentedLogin(stage));
    stage.settle(3.0);
    auto* order = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->className(), "ZOPPlaceOrderViewController");
    EXPECT_EQ(order->properties(), (nlohmann::json{{"partnerId", 3}}));
    // Buying at once leaves the cart empty.
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 0);
}

TEST_F(Shots, GoodsPurchaseBarAndCouponRow) {
    BarOnGateway g;
    // Signed out, a tap on the coupon row would lead to the login instead of a claim.
    ASSERT_TRUE(g.resident.signIn());
    for (const auto& [id, name] :
         std::vector<std::pair<std::int64_t, std::string>>{{11, "goods_bar_buy_now"},
                                                           {3, "goods_bar_not_begun"},
                                                           {2, "goods_bar_sold_out"},
                                                           {7, "goods_bar_over"}}) {
        auto page = g.open(id);
        // Appearing again makes the bar write its label from the sale state, where a cartable item
        // would otherwise still show the cart's text.
        page->viewWillAppear(false);
        g.shoot(name);
        g.stage.navigation().popViewController(false);
        g.stage.settle();
    }
    auto page = g.open(9);
    // The coupon offer comes with a request of its own, so it can still be null when the item and
    // the bar are there.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return page->hongbao() != nullptr; }));
    g.stage.settle(0.5);
    g.shoot("goods_coupon_row_offered");
    // Each shot is taken before two more units go in, so the three show 0, 2 and 4 units: below
    // the minimum, 6.00 short of free delivery at 44.00, and free at 88.00.
    for (const char* name :
         {"goods_bar_cart_minimum", "goods_bar_cart_free_threshold", "goods_bar_cart_free"}) {
        g.shoot(name);
        ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
        g.stage.advance(1.0);
        ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
        g.stage.advance(1.0);
    }
    // Row 1 of section 0 is the coupon row.
    page->didSelectRow(page->tableView(), ui::IndexPath{0, 1});
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return page->hongbao()->obtained == 1; }));
    g.stage.settle(0.3);
    g.shoot("goods_coupon_row_claimed");
}

TEST_F(TeamPurchaseGatewayTest, ACouponIsClaimedOnceAndRefusedTheSecondTime) {
    ASSERT_TRUE(resident.signIn());
    auto page = open(9);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return page->hongbao() != nullptr; }));
    stage.settle(0.5);
    page->didSelectRow(page->tableView(), ui::IndexPath{0, 1});
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return page->hongbao()->obtained == 1; }));
    stage.settle(0.3);
    // Put back by hand so that the second outcome can be seen: a successful claim would set it to
    // 1 again, while a refused one leaves the 0. The reset is not needed to send the claim, as a
    // tap claims in either state.
    page->hongbao()->obtained = 0;
    page->didSelectRow(page->tableView(), ui::IndexPath{0, 1});
    // The loading notice stays up while a claim is under way, so an empty text means the gateway
    // has answered.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return qvtest::ScreenStage::hudText(*page).empty(); }));
    stage.settle(0.5);
    EXPECT_EQ(page->hongbao()->obtained, 0) << "a second claim is refused";
}

}  // namespace
