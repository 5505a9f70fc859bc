// The flash-sale item page against the stand-in gateway's goods in every phase of a sale.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Goods/ZOPVuzProductNameCell.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/lists/IndexPath.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/Goods/support/TeamPageStage.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;

class SalePages {
  public:
    SalePages() {
        resident.startGateway();
        registerGoodsScreens();
    }
    // The faults are checked first, while the stage and its pages still exist. Then the HUD and
    // the registered screens, which are shared, are put back.
    ~SalePages() {
        goodstest::expectNoRowFaults(faults.faults);
        stage.clearHud();
        ZOPScreenRegistry::shared().resetForTesting();
    }
    // The item page the "team" route opens for `id`, once its item has arrived; null when it does not.
    std::shared_ptr<ZOPTeamViewController> open(const std::string& id) {
        while (stage.navigation().viewControllers().size() > 1) stage.navigation().popViewController(false);
        // Lets the pops finish before a new page is pushed on the same stage.
        stage.settle(0.5);
        const auto* route = ZOPUrlRoute::find("team");
        ZOPUrlRouteArguments arguments;
        arguments.query["id"] = id;
        auto page = std::dynamic_pointer_cast<ZOPTeamViewController>(
            ZOPScreenRegistry::shared().makeScreen(route->screen, *route->properties(arguments)));
        if (!page) return nullptr;
        stage.push(page);
        // Waits for the item with the right id, not just for any item. The id has to be numeric,
        // since std::stoll throws on other text.
        if (!qvtest::Resident::waitFor([&] { return page->team() && page->team()->id == std::stoll(id); }))
            return nullptr;
        stage.settle(0.5);
        return page;
    }
    // Null when the first row is not a name row. The pointer is not owned and is good only while
    // the list keeps the cell.
    static ZOPVuzProductNameCell* nameRow(const ZOPTeamViewController& page) {
        return dynamic_cast<ZOPVuzProductNameCell*>(page.tableView().cellForRow(ui::IndexPath(0, 0)).get());
    }

    // Declared first, so it is made before the gateway starts and destroyed last. Faults from the
    // whole life of the page are caught.
    testsupport::FaultCapture faults;
    qvtest::Resident resident;
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

class SalePageGatewayTest : public ::testing::Test, public SalePages {};

TEST_F(SalePageGatewayTest, EachPhaseShowsItsBand) {
    struct Case {
        const char* id;
        const char* tip;
        const char* pattern;
        bool counting;
    };
    // The patterns leave room for the time that passes between the gateway's start and the
    // reading. Before a sale the hours run past 24, as in item 3. An open sale more than a day
    // from its end shows days and does not count, as in item 1. With little more than five hours
    // left, item 418 counts in hours.
    for (const auto& c : {Case{"3", "离开始还有", "2[45]:[0-5][0-9]:[0-5][0-9]", true},
                          Case{"417", "离开始还有", "00:[34][0-9]:[0-5][0-9]", true},
                          Case{"1", "距结束仅剩", "仅剩3[01]天", false},
                          Case{"418", "距结束仅剩", "0[56]:[0-5][0-9]:[0-5][0-9]", true},
                          Case{"7", "来晚了", "来晚了", false}}) {
        auto page = open(c.id);
        ASSERT_TRUE(page) << c.id;
        auto* row = nameRow(*page);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->tipLabel().text(), c.tip) << c.id;
        // regex_match has to fit the whole text, so anything before or after the time also fails.
        EXPECT_TRUE(std::regex_match(row->timeLabel().textLabel().text(), std::regex(c.pattern)))
            << c.id << ": " << row->timeLabel().textLabel().text();
        EXPECT_EQ(row->timerL().isCounting(), c.counting) << c.id;
    }
    // The nearly gone okra shows its stock; the bananas, before their sale, do not.
    auto okra = open("418");
    ASSERT_TRUE(okra);
    // Items 418 and 3 cover both sides of the badge's rule: it needs a sale that has begun,
    // whatever the stock.
    EXPECT_EQ(nameRow(*okra)->restNumberLabel().text(), "仅剩9份");
    EXPECT_FALSE(nameRow(*okra)->restNumberLabel().isHidden());
    EXPECT_EQ(nameRow(*okra)->toHome().textLabel().text(), "到店消费");
    auto bananas = open("3");
    ASSERT_TRUE(bananas);
    // A hidden label may still hold a text from before, so it is the hiding that is checked and
    // not the text.
    EXPECT_TRUE(nameRow(*bananas)->restNumberLabel().isHidden());
}

// One SalePages serves all four shots, with open() clearing the page before. Its destructor runs
// even when an assertion leaves the loop early, so the fault check and the clean-up are not lost.
TEST_F(Shots, GoodsSalePages) {
    SalePages g;
    for (const auto& [id, name] :
         std::vector<std::pair<std::string, std::string>>{{"3", "goods_item_sale_before"},
                                                          {"1", "goods_item_sale_days"},
                                                          {"418", "goods_item_sale_counting"},
                                                          {"7", "goods_item_sale_over"}}) {
        auto page = g.open(id);
        ASSERT_TRUE(page) << id;
        g.stage.settle(1.0);
        EXPECT_TRUE(host::Screenshot::writeShot(g.stage.window(), name)) << name;
    }
}

}  // namespace
