// The item page against the stand-in gateway: opened by the "team" route and from a list, an address change,
// and the page's screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/ZOPExpressesController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Goods/ZOPTeamIntroductionCell.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/Pictures.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/Goods/support/TeamPageStage.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;

// The stand-in gateway, the goods screens registered and a stage to push the page on.
class PageOnGateway {
  public:
    PageOnGateway() {
        // The gateway is started before a test can push a page, because each page opened here
        // loads its item from it.
        resident.startGateway();
        registerGoodsScreens();
    }
    // The body runs before the members are destroyed, so the captured faults and the stage can
    // still be used here. The screen registry is shared by the whole process and must be emptied,
    // or the next test would start with these screens registered.
    ~PageOnGateway() {
        goodstest::expectNoRowFaults(faults.faults);
        stage.clearHud();
        ZOPScreenRegistry::shared().resetForTesting();
    }
    // The page the "team" route opens for `link`'s query.
    std::shared_ptr<ZOPTeamViewController> openRoute(const std::string& id) {
        // The id travels as text in the query. The route turns the query into screen properties,
        // and the registry builds the screen from the route's screen name and those properties.
        const auto* route = ZOPUrlRoute::find("team");
        EXPECT_NE(route, nullptr);
        ZOPUrlRouteArguments arguments;
        arguments.query["id"] = id;
        auto screen = ZOPScreenRegistry::shared().makeScreen(route->screen, *route->properties(arguments));
        auto page = std::dynamic_pointer_cast<ZOPTeamViewController>(screen);
        EXPECT_NE(page, nullptr);
        // A screen of another class gives a null page, which is returned without being pushed.
        // ASSERT macros need a function returning void, so callers must assert on the result
        // themselves.
        if (page) stage.push(page);
        return page;
    }
    bool loaded(const std::shared_ptr<ZOPTeamViewController>& page, const std::string& title) {
        // The team is tested before its title because it can be null until an item is there.
        return qvtest::Resident::waitFor([&] { return page->team() && page->team()->title == title; });
    }
    // Lets the pictures arrive from the gateway, then shoots the window.
    void shoot(const ZOPTeamViewController& page, const std::string& name) {
        // Reads the item without a null check, so call it only after `loaded` has succeeded.
        goodstest::waitForPictures(page.team()->imagesArr);
        stage.settle(0.5);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }

    // Members are destroyed in reverse order: the stage goes first, while the state and the
    // gateway still exist, and the fault capture goes last. Keep this order when adding a member.
    testsupport::FaultCapture faults;  // rows of other row classes still to come
    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

// The set-up is a separate base without gtest in it, so that the screenshot test, which has the
// `Shots` fixture, can create the same thing as a local variable.
class TeamPageGatewayTest : public ::testing::Test, public PageOnGateway {};

TEST_F(TeamPageGatewayTest, TheTeamRouteOpensTheNoodleShopsSignatureItem) {
    auto page = openRoute("9");
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(page, "招牌牛肉面"));
    stage.settle(0.5);
    EXPECT_TRUE(stage.shows("招牌牛肉面"));
    // The number left is read from the loaded item, so the check holds whatever the stock is.
    EXPECT_TRUE(stage.shows("仅剩" + std::to_string(page->team()->last_number()) + "份"));
    EXPECT_TRUE(stage.shows("配送到家"));
    EXPECT_TRUE(stage.shows("巷口面馆"));
    // The two counts differ: the item has five pictures in `imagesArr`, while the auto-scroll view
    // has three.
    EXPECT_EQ(page->autoScrollView().imageItems().size(), 3u);
    ASSERT_EQ(page->team()->imagesArr.size(), 5u);
}

TEST_F(Shots, GoodsItemPages) {
    // A failed ASSERT returns from the test, and the destructor of this local still checks the
    // faults and resets the registry.
    PageOnGateway g;
    auto page = g.openRoute("9");
    ASSERT_TRUE(page && g.loaded(page, "招牌牛肉面"));
    g.shoot(*page, "goods_item_shop_top");
    for (const auto& [offset, name] : std::vector<std::pair<double, std::string>>{
             {200, "goods_item_shop_scrolled"}, {1200, "goods_item_shop_introduction"}}) {
        page->tableView().setContentOffset(ui::Point(0, offset));
        // The page's scroll handler is called directly, so the shot shows how the page reacts to
        // the new offset.
        page->scrollViewDidScroll(page->tableView());
        g.shoot(*page, name);
    }
    g.stage.navigation().popViewController(false);
    g.stage.settle();
    auto flashSale = g.openRoute("1");
    ASSERT_TRUE(flashSale && g.loaded(flashSale, "烟台红富士苹果 5斤装"));
    g.shoot(*flashSale, "goods_item_flashsale");
}

TEST_F(TeamPageGatewayTest, AnItemFromAListIsShownAtOnceThenReplacedByTheFullOne) {
    std::optional<ZOPPartner> shop;
    resident.api().toHomeMarketShelfWithPartnerId(
        4, [&](const std::optional<ZOPPartner>& answer, const auto&) { shop = answer; });
    // An answer without a shop leaves the optional empty, so the wait fails and the lines below
    // never read a missing shop.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return shop.has_value(); }));
    ASSERT_FALSE(shop->teams.empty());
    const auto& listed = shop->teams.front();
    auto screen = ZOPScreenRegistry::shared().makeScreen(
        ZOPTeamViewController::kClassName, {{"team", listed->toJSON()}, {"fromPage", "ToHomePage"}});
    auto page = std::dynamic_pointer_cast<ZOPTeamViewController>(screen);
    ASSERT_TRUE(page);
    stage.push(page);
    // Checked straight after the push, with no wait for the gateway: the title comes from the
    // listed item passed in.
    EXPECT_TRUE(stage.shows(listed->title));
    // The partner is the sign that the full item has replaced the listed one.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return page->team() && page->team()->partner; }));
    stage.settle(0.5);
    // The flower shop has no phone: "联系商家" offers nothing.
    page->contactShop(page->team());
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
}

TEST_F(TeamPageGatewayTest, AFlashSaleItemsAddressChangesThroughTheList) {
    ASSERT_TRUE(resident.signIn());
    auto page = openRoute("1");
    ASSERT_TRUE(page);
    ASSERT_TRUE(loaded(page, "烟台红富士苹果 5斤装"));
    stage.settle(0.5);
    page->tapDeliveryAddress();
    // The stage owns the list and this is a plain pointer to it. It is not used after the tap
    // below, since choosing an address takes the list off the stage.
    auto* list = dynamic_cast<ZOPExpressesController*>(stage.top());
    ASSERT_NE(list, nullptr);
    // The tap goes to row 1, the second address, so at least two rows must be there first.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return list->tableView().numberOfRows(0) >= 2; }));
    stage.settle(0.5);
    list->tableView().tapRow(ui::IndexPath{0, 1});
    ASSERT_TRUE(qvtest::Resident::waitFor([&] {
        const auto express = ZOPSettings::sharedInstance().express();
        return express && express->express.find("嘉绿苑") != std::string::npos;
    }));
    stage.settle(1.0);
    EXPECT_EQ(stage.top(), page.get());
    // The address row's own data must match the address in the shared settings. `any_cast` throws
    // if the row holds another type, which fails the test.
    const auto& delivery = page->datasource()[1]->cellModels()[0];
    EXPECT_EQ(std::any_cast<ZOPExpress>(delivery->data()).id, ZOPSettings::sharedInstance().express()->id);
}

}  // namespace
