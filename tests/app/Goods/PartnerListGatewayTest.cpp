// The shop list against the stand-in gateway: opened by the "partners" route with a sub-category, each filter
// changed, paged down, a shop and an item opened; and the list's screenshots.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Goods/ZOPPartnerTableViewController.h"
#include "app/Goods/ZOPPartnerViewController.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPPartnerListCell.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;
using Screen = ZOPPartnerTableViewController;

// The resident at the second demo community (seventeen shops) and the goods screens registered.
class ListOnGateway {
  public:
    ListOnGateway() {
        resident.startGateway();
        residentstate::setPoint(0, 2);
        registerGoodsScreens();
    }
    ~ListOnGateway() {
        stage.clearHud();
        ZOPScreenRegistry::shared().resetForTesting();
        DCLocationManager::sharedLocationManager().resetForTesting();
    }
    // The list the "partners" route opens for the query, pushed, once its first answer is in.
    Screen* open(const std::map<std::string, std::string>& query) {
        const auto* route = ZOPUrlRoute::find("partners");
        EXPECT_NE(route, nullptr);
        ZOPUrlRouteArguments arguments;
        for (const auto& [key, value] : query) arguments.query[key] = value;
        auto list = std::dynamic_pointer_cast<Screen>(
            ZOPScreenRegistry::shared().makeScreen(route->screen, *route->properties(arguments)));
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        stage.push(list);
        waitForAnswer(*list);
        return list.get();
    }
    void waitForAnswer(Screen& list) {
        EXPECT_TRUE(qvtest::Resident::waitFor([&] { return list.categories() && !list.isLoading(); }));
        stage.settle(0.5);
    }
    // Chooses in the filter bar as the resident does and waits for the list.
    void choose(Screen& list, std::int64_t column, std::int64_t row, std::int64_t item = -1) {
        SCOPED_TRACE(::testing::Message() << "column " << column << " row " << row);
        auto& menu = list.menu();
        menu.menuTapped(ui::Point(menu.frame().width() / 3 * (static_cast<double>(column) + 0.5), 22));
        stage.settle(0.5);
        // A column whose chosen item is shown opens with its rows scrolled to that item's row; the resident
        // drags them back to the top.
        menu.leftTableView().setContentOffset(ui::Point(0, 0));
        stage.settle(0.1);
        auto cell = menu.leftTableView().cellForRow(ui::IndexPath(0, row));
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(host::TestDriver::tap(*cell));
        stage.settle(0.5);
        if (item >= 0) {
            auto itemCell = menu.rightTableView().cellForRow(ui::IndexPath(0, item));
            ASSERT_NE(itemCell, nullptr);
            ASSERT_TRUE(host::TestDriver::tap(*itemCell));
            stage.settle(0.5);
        }
        waitForAnswer(list);
    }
    static std::vector<std::string> titles(const Screen& list) {
        std::vector<std::string> names;
        for (const auto& shop : list.datasource()) names.push_back(shop->title);
        return names;
    }
    // Lets the pictures of the rows on screen arrive, then shoots the window.
    void shoot(Screen& list, const std::string& name) {
        std::vector<std::string> urls;
        for (const auto& cell : list.tableView().visibleCells()) {
            const auto* row = dynamic_cast<const ZOPPartnerListCell*>(cell.get());
            if (row == nullptr || !row->partner()) continue;
            urls.push_back(row->partner()->image);
            for (const auto& tile : row->listViews()) {
                if (!tile->isHidden() && tile->team()) urls.push_back(tile->team()->image0);
            }
        }
        qvtest::Resident::waitFor([&urls] {
            for (const auto& url : urls) {
                if (!url.empty() && !net::ImageCache::shared().memoryImageData(url) &&
                    !net::ImageLoader::shared().hasFailed(url))
                    return false;
            }
            return true;
        });
        stage.settle(0.5);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }

    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

class PartnerListGatewayTest : public ::testing::Test, public ListOnGateway {};

TEST_F(PartnerListGatewayTest, TheRouteOpensASubCategoryAndEachFilterNarrowsThePages) {
    Screen* list = open({{"group_id", "22"}});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "小吃");
    EXPECT_EQ(list->menu().titles().at(0)->string(), "小吃");
    ASSERT_EQ(list->datasource().size(), 10u);
    EXPECT_NE(list->refreshFooter().state(), ui::RefreshState::NoMoreData);
    // Paging down: the street stalls' last two.
    list->refreshFooter().beginRefreshing();
    stage.settle();
    waitForAnswer(*list);
    EXPECT_EQ(list->datasource().size(), 12u);
    EXPECT_EQ(list->refreshFooter().state(), ui::RefreshState::NoMoreData);

    // At the shop only: the four stalls that serve there, pinned first.
    choose(*list, 1, 1);
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"小巷烧烤", "煎饼果子", "葱油拌面", "麻辣烫"}));
    // All goods at the shop: the community's laundry too, placed by its sales.
    choose(*list, 0, 0);
    EXPECT_EQ(list->title(), "全部商品");
    EXPECT_EQ(titles(*list),
              (std::vector<std::string>{"小巷烧烤", "清洁洗衣坊", "煎饼果子", "葱油拌面", "麻辣烫"}));
    // The top category of the food pages with every mode: the noodle shop and the stalls.
    choose(*list, 1, 0);
    choose(*list, 0, 1, 0);
    EXPECT_EQ(list->title(), "邻家美食");
    EXPECT_EQ(list->datasource().size(), 10u);
    // Nearest first from a position at the flower shop: it leads the whole list.
    DCLocationManager::sharedLocationManager().setLocation(services::Coordinate{30.29011, 120.13522});
    choose(*list, 0, 0);
    choose(*list, 2, 1);
    EXPECT_EQ(list->sort_by(), 1);
    ASSERT_FALSE(list->datasource().empty());
    EXPECT_EQ(list->datasource().front()->title, "花语花店");

    // A shop's head opens its page, a tile its item.
    auto* row = dynamic_cast<ZOPPartnerListCell*>(list->tableView().cellForRow(ui::IndexPath(0, 0)).get());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(row->partnerHead()));
    stage.settle();
    auto* shop = dynamic_cast<ZOPPartnerViewController*>(stage.top());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->partner()->title, "花语花店");
    stage.navigation().popViewController(false);
    stage.settle();
    std::shared_ptr<ZOPTeam> shown;
    for (std::int64_t i = 0; i < list->tableView().numberOfRows(0) && !shown; ++i) {
        row = dynamic_cast<ZOPPartnerListCell*>(list->tableView().cellForRow(ui::IndexPath(0, i)).get());
        if (row && !row->listViews()[0]->isHidden()) {
            shown = row->listViews()[0]->team();
            ASSERT_TRUE(host::TestDriver::tap(*row->listViews()[0]));
        }
    }
    ASSERT_TRUE(shown);
    stage.settle();
    auto* item = dynamic_cast<ZOPTeamViewController*>(stage.top());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->team()->id, shown->id);
}

TEST_F(Shots, GoodsShopList) {
    ListOnGateway g;
    Screen* list = g.open({});
    ASSERT_NE(list, nullptr);
    g.shoot(*list, "goods_shop_list");
    // The category column open on the food pages' category, its sub-categories beside it.
    list->menu().menuTapped(ui::Point(list->menu().frame().width() / 6, 22));
    g.stage.settle(0.5);
    auto cell = list->menu().leftTableView().cellForRow(ui::IndexPath(0, 1));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*cell));
    g.stage.settle(0.5);
    g.shoot(*list, "goods_shop_list_categories_open");
    list->menu().backgroundTapped();
    g.stage.settle(0.5);
    // Flowers are delivered only: none at the shop.
    g.choose(*list, 0, 3);
    g.choose(*list, 1, 1);
    EXPECT_TRUE(g.stage.shows("没有商家啊"));
    g.shoot(*list, "goods_shop_list_empty");
}

TEST_F(Shots, GoodsShopListError) {
    qvtest::Resident resident;
    apptest::ScriptedAPIManager api;
    qvtest::ScreenStage stage;
    auto list = stage.push(std::make_shared<Screen>());
    api.succeedLatest("zop.c.getCategories", nlohmann::json::array({{{"id", 2}, {"name", "邻家美食"}}}));
    stage.settle();
    api.failLatest("zop.p.getPartners");
    stage.settle();
    stage.clearHud();
    EXPECT_TRUE(stage.shows("服务器忙"));
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "goods_shop_list_error"));
}

}  // namespace
