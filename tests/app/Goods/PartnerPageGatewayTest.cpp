// The shop page against the stand-in gateway: opened by the "partner" route, an item into the cart, the
// coupon claimed, and the page's screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Goods/ZOPPartnerViewController.h"
#include "app/Goods/ZOPSuperShopCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPHongBaoView.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;

// The stand-in gateway, the goods screens registered and a stage to push the page on.
class ShopOnGateway {
  public:
    // The screens must be registered before openRoute asks the registry for one. The tile pool is
    // static and shared by the whole process, so it is cleared here and again in the destructor to
    // keep tiles from passing between tests.
    ShopOnGateway() {
        resident.startGateway();
        registerGoodsScreens();
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
    }
    // The body runs before the members are destroyed, so the stage is still alive when its HUD is
    // cleared. The cart and the registry are singletons that outlive this object: an item left in
    // the cart would spoil the next count of 1.
    ~ShopOnGateway() {
        stage.clearHud();
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
        ZOPScreenRegistry::shared().resetForTesting();
    }
    // The page the "partner" route opens for the id, once the shop has arrived.
    std::shared_ptr<ZOPPartnerViewController> openRoute(const std::string& id) {
        const auto* route = ZOPUrlRoute::find("partner");
        EXPECT_NE(route, nullptr);
        ZOPUrlRouteArguments arguments;
        arguments.query["id"] = id;
        // The cast gives null when the route's screen is not registered as a shop page, so a wrong
        // registration shows up here rather than in a later call.
        auto page = std::dynamic_pointer_cast<ZOPPartnerViewController>(
            ZOPScreenRegistry::shared().makeScreen(route->screen, *route->properties(arguments)));
        EXPECT_NE(page, nullptr);
        // An EXPECT does not leave the function, and ASSERT cannot be used where a value is
        // returned. The null goes back to the caller, which asserts on it.
        if (!page) return page;
        stage.push(page);
        // partner() stays null until the shop's answer has been taken in. A timeout is recorded as
        // a failure, but the page is returned all the same.
        EXPECT_TRUE(qvtest::Resident::waitFor([&] { return page->partner() != nullptr; }));
        return page;
    }
    // Lets the pictures of the shop and of the tiles on screen arrive, then shoots the window.
    void shoot(const ZOPPartnerViewController& page, const std::string& name) {
        // The rows have to be laid out before visibleCells() is read, or the list of pictures to
        // wait for would be short.
        stage.settle(0.5);
        std::vector<std::string> urls{page.partner()->image};
        for (const auto& cell : page.tableView().visibleCells()) {
            // Only tiles of rows on screen are waited for. A cell of another class is skipped by
            // the cast.
            if (const auto* row = dynamic_cast<const ZOPSuperShopCell*>(cell.get()))
                for (const auto& tile : row->teamViews()) urls.push_back(tile->team()->image0);
        }
        stage.settle(0.5);
        // A picture is done when it is in the memory cache or has failed, so one broken URL does
        // not hold up the wait. The result is not checked: after a timeout the shot is still
        // taken.
        qvtest::Resident::waitFor([&urls] {
            for (const auto& url : urls) {
                if (!net::ImageCache::shared().memoryImageData(url) &&
                    !net::ImageLoader::shared().hasFailed(url))
                    return false;
            }
            return true;
        });
        stage.settle(0.5);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }
    // The coupon view comes separately from the shop, so a page from openRoute may not have it
    // yet. Call this before using hongbaoView().
    void waitForCoupon(const ZOPPartnerViewController& page) {
        qvtest::Resident::waitFor([&] { return page.hongbaoView() != nullptr; });
        stage.settle(0.2);
    }

    // Members are destroyed in reverse order: the stage and the pages on it go first, while the
    // resident that started the gateway still exists.
    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

// ShopOnGateway is a second base rather than a member, so its constructor and destructor run
// around each test. The screenshot test has Shots as its fixture and makes a local one instead.
class PartnerPageGatewayTest : public ::testing::Test, public ShopOnGateway {};

TEST_F(PartnerPageGatewayTest, TheRouteOpensTheStoreAnItemGoesIntoTheCartAndTheCouponIsClaimed) {
    ASSERT_TRUE(resident.signIn());
    auto page = openRoute("301");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "邻里便利店");
    ASSERT_EQ(page->tableView().numberOfRows(0), 6);
    ASSERT_TRUE(page->segment());
    EXPECT_EQ(page->segment()->zk_items().at(3)->title(), "日用百货");
    // Row 3 belongs to a shelf without goods. It keeps a row of 10 points, the height for no
    // tiles, so row numbers and bar items stay in step.
    EXPECT_DOUBLE_EQ(page->tableView().rectForRow(ui::IndexPath(0, 3)).height(), 10);
    EXPECT_FALSE(page->bottomView().isHidden());

    auto* row = dynamic_cast<ZOPSuperShopCell*>(page->tableView().cellForRow(ui::IndexPath(0, 0)).get());
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->teamViews().empty());
    EXPECT_TRUE(host::TestDriver::tap(*row->teamViews()[0]->joinBtn()));
    stage.settle(1.5);
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 1);
    ASSERT_TRUE(page->bottomLabel().attributedText().has_value());
    // The first line gives the amount still missing before delivery starts, ¥7.20 with this one
    // item in the cart, and the second the delivery fee.
    EXPECT_EQ(page->bottomLabel().attributedText()->string(), "差¥7.20起送\n配送费¥5.00");

    waitForCoupon(*page);
    EXPECT_EQ(page->hongbaoView()->stateLB().text(), texts::claimNow);
    EXPECT_TRUE(host::TestDriver::tap(*page->hongbaoView()));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return stage.shows("领取成功"); }));
    // The model and the label are both checked: the claim has to change the coupon's data as well
    // as its text.
    EXPECT_EQ(page->hongbao()->obtained, 1);
    EXPECT_EQ(page->hongbaoView()->stateLB().text(), texts::claimed);
}

TEST_F(Shots, GoodsShopPages) {
    ShopOnGateway g;
    auto page = g.openRoute("301");
    ASSERT_TRUE(page);
    g.waitForCoupon(*page);
    g.shoot(*page, "goods_shop_shelves_top");
    // A click on the second shelf scrolls its row under the pinned bar.
    page->segment()->zk_itemClickByIndex(1, true);
    g.stage.settle(1.0);
    g.shoot(*page, "goods_shop_shelves_scrolled");
    // Back at the offset of the first shot, so the claimed coupon is shown over the same part of
    // the list.
    page->tableView().setContentOffset(ui::Point(0, 0));
    ASSERT_TRUE(g.resident.signIn());
    EXPECT_TRUE(host::TestDriver::tap(*page->hongbaoView()));
    // hongbao() is tested for null before its field is read, since the wait may poll while there
    // is no coupon.
    qvtest::Resident::waitFor([&] { return page->hongbao() && page->hongbao()->obtained == 1; });
    g.stage.advance(2.5);
    g.shoot(*page, "goods_shop_coupon_claimed");
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"302", "goods_shop_plain"}, {"303", "goods_shop_not_cartable"}}) {
        // The page before is popped first, so the stage never holds two shop pages at once.
        g.stage.navigation().popViewController(false);
        g.stage.settle();
        auto other = g.openRoute(id);
        ASSERT_TRUE(other);
        g.stage.settle(1.0);
        g.shoot(*other, name);
    }
}

}  // namespace
