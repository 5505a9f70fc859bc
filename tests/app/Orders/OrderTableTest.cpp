/*
 * Runs the order table alone against a scripted API, so each test decides when a request ends and
 * how. A test opens a list, which sends its first request, then answers the latest request with a
 * page or a failure. It then looks at the rows, the page number, the footer and the body of the
 * next request. The later tests cover a state change reaching lists that are already open, the
 * kind of cell a row gets and where a row tap leads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Orders/ZOPConsumptionCell.h"
#include "app/Orders/ZOPOrderTableViewController.h"
#include "app/Orders/ZOPToHomeOrderCell.h"
#include "app/Orders/ZOPToShopeOrderCell.h"
#include "platform/core/Application.h"
#include "platform/ui/refresh/RefreshComponent.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/Orders/support/RecordingOrderCellDelegate.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

constexpr const char* kOrders = "zop.O.orders";

// `count` orders as the server sends them, with ids from `first`.
nlohmann::json page(int count, std::int64_t first = 1) {
    nlohmann::json orders = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        auto order = makeOrder(Shop::ToHome, "pay");
        // Replaces the fixture's own id so that rows can be told apart: page(10, 11) gives ids 11
        // to 20. Two calls without `first` give the same ids again.
        order->id = first + i;
        orders.push_back(order->toJSON());
    }
    return orders;
}

class OrderTable : public ::testing::Test {
  protected:
    // The application object is shared by the process, so it is reset on both sides of a test;
    // URLs opened in one would otherwise show up in the next. The https handler accepts every URL,
    // and the row tap test relies on it.
    OrderTable() {
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("https", [](const core::Url&) { return true; });
    }
    ~OrderTable() override { core::Application::shared().resetForTesting(); }

    // Filter, mode and delegate are set before the push, because the push sends the first request
    // and its body must already hold the first two. The request then stays open until the test
    // answers it.
    std::shared_ptr<ZOPOrderTableViewController> open(std::optional<std::string> state,
                                                      std::optional<std::string> tohome = std::nullopt) {
        auto list = std::make_shared<ZOPOrderTableViewController>();
        list->setState(std::move(state));
        list->setTohome(std::move(tohome));
        list->setDelegate(delegate);
        return stage.push(list);
    }
    // Needs at least one recorded call, as back() has nothing to return on an empty list.
    nlohmann::json lastBody() const { return api.calls.back().body; }
    bool noMoreData(const ZOPOrderTableViewController& list) const {
        return list.refreshFooter().state() == ui::RefreshState::NoMoreData;
    }

    // Members are destroyed in reverse order, so the stage and its screens go before the scripted
    // API and the resident.
    qvtest::Resident resident;
    apptest::ScriptedAPIManager api;
    qvtest::ScreenStage stage;
    std::shared_ptr<ordertest::RecordingOrderCellDelegate> delegate =
        std::make_shared<ordertest::RecordingOrderCellDelegate>();
};

// Ten rows are a full page and leave the footer open. The empty second page closes it, yet still
// counts as a page, so page() ends at 2 with ten rows.
TEST_F(OrderTable, PagesByOffsetUntilAShortPage) {
    auto list = open(std::nullopt);
    ASSERT_EQ(api.count(kOrders), 1u);
    EXPECT_EQ(lastBody(), (nlohmann::json{{"offset", 0}}));
    api.succeedLatest(kOrders, page(10));
    EXPECT_EQ(list->datasource().size(), 10u);
    EXPECT_FALSE(noMoreData(*list));

    list->loadData(list->page());
    EXPECT_EQ(lastBody(), (nlohmann::json{{"offset", 10}}));
    api.succeedLatest(kOrders, page(0));
    EXPECT_EQ(list->datasource().size(), 10u);
    EXPECT_TRUE(noMoreData(*list));
    EXPECT_EQ(list->page(), 2);
}

// An empty string is a value and is sent as such; a missing optional leaves its key out of the
// body, as the bare offset in the test above shows.
TEST_F(OrderTable, SendsTheFilterAndTheModeOnlyWhenGiven) {
    open("refunding,refunded", "");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"offset", 0}, {"tohome", ""}, {"state", "refunding,refunded"}}));
    open("pay", "N");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"offset", 0}, {"tohome", "N"}, {"state", "pay"}}));
}

TEST_F(OrderTable, AfterAFailedReloadEmptiedTheListLoadMoreAsksTheFirstPage) {
    auto list = open(std::nullopt);
    api.succeedLatest(kOrders, page(10));
    list->loadData(list->page());
    // This page repeats ids 1 to 10, and the list still grows to 20: rows are appended without
    // being matched by id.
    api.succeedLatest(kOrders, page(10));
    ASSERT_EQ(list->datasource().size(), 20u);
    list->refreshHeader().beginRefreshing();
    stage.settle();
    EXPECT_EQ(lastBody(), (nlohmann::json{{"offset", 0}}));
    api.failLatest(kOrders);
    EXPECT_TRUE(list->datasource().empty());
    // The failed reload left no rows, so the footer must start over at offset 0. Going on from the
    // two pages loaded earlier would ask for offset 20.
    list->refreshFooter().beginRefreshing();
    stage.settle();
    EXPECT_EQ(lastBody(), (nlohmann::json{{"offset", 0}})) << "no row of the first pages is skipped";
    api.succeedLatest(kOrders, page(10));
    EXPECT_EQ(list->datasource().size(), 10u);
    EXPECT_EQ(list->page(), 1);
}

// Three rows close the footer. The full first page that follows has to open it again, or load more
// would stay shut for a list that has more to give.
TEST_F(OrderTable, AFullFirstPageAfterAShortOneLetsLoadMoreGoOn) {
    auto list = open(std::nullopt);
    api.succeedLatest(kOrders, page(3));
    EXPECT_TRUE(noMoreData(*list));
    list->loadData(0);
    api.succeedLatest(kOrders, page(10));
    EXPECT_FALSE(noMoreData(*list));
    // A failed later page leaves the rows, the page and the footer as they were.
    list->loadData(list->page());
    api.failLatest(kOrders);
    EXPECT_EQ(list->datasource().size(), 10u);
    EXPECT_EQ(list->page(), 1);
    EXPECT_FALSE(noMoreData(*list));
}

TEST_F(OrderTable, AFirstPageAskedForDuringALoadRunsWhenItEnds) {
    auto list = open("unpay,pay");
    api.succeedLatest(kOrders, page(10));
    list->loadData(1);
    ASSERT_EQ(api.count(kOrders), 2u);
    // The change makes this filtered list want its first page while page 1 is still loading. The
    // wish is kept, not sent: the count stays at 2 until that load ends, then offset 0 goes out as
    // the third request.
    makeOrder(Shop::ToHome, "unpay")->zop_setState("cancel");
    list->loadData(2);  // a later page is dropped
    EXPECT_EQ(api.count(kOrders), 2u);
    api.succeedLatest(kOrders, page(10, 11));
    ASSERT_EQ(api.count(kOrders), 3u);
    EXPECT_EQ(lastBody()["offset"], 0);
    // The four rows replace the twenty before them, and no fourth request follows, so the waiting
    // reload ran once.
    api.succeedLatest(kOrders, page(4, 100));
    EXPECT_EQ(list->datasource().size(), 4u);
    EXPECT_EQ(api.count(kOrders), 3u);
}

// The list's message follows its last result: no rows, then the error's own text, then a general
// text for an error that has none, and no error once rows arrive.
TEST_F(OrderTable, AnEmptyListSaysSoAndAFailedOneShowsTheError) {
    auto list = open(std::nullopt);
    api.succeedLatest(kOrders, page(0));
    EXPECT_TRUE(stage.shows("暂无相应订单"));
    list->loadData(0);
    api.failLatest(kOrders);
    EXPECT_TRUE(stage.shows("服务器忙"));
    EXPECT_FALSE(stage.shows("暂无相应订单"));
    list->checkEmpty(ZOPError(ZOPError::kURLDomain, ZOPError::kURLTimedOut));  // no text of its own
    EXPECT_TRUE(stage.shows("出错了"));
    list->loadData(0);
    api.succeedLatest(kOrders, page(2));
    EXPECT_FALSE(stage.shows("出错了"));
}

TEST_F(OrderTable, AStateChangeReloadsAFilteredListAndSwapsTheRowOfAnUnfilteredOne) {
    auto filtered = open("delivered");
    api.succeedLatest(kOrders, page(0));
    auto recent = open(std::nullopt);
    api.succeedLatest(kOrders, page(3));
    const std::size_t before = api.calls.size();

    // Built from the JSON with id 2, so it matches row 1 of the unfiltered list by id while being
    // a separate object. A filtered list has to ask the server, since a new state can move an
    // order into or out of it.
    auto changed = ZOPOrder::sharedFromJSON(page(3)[1]);
    changed->zop_setState("cancel");
    ASSERT_EQ(api.calls.size(), before + 1);  // only the filtered list asks again
    EXPECT_EQ(api.calls.back().body, (nlohmann::json{{"offset", 0}, {"state", "delivered"}}));
    EXPECT_EQ(recent->datasource().at(1)->state, "cancel");
    EXPECT_EQ(recent->datasource().at(0)->state, "pay");
    EXPECT_NE(recent->datasource().at(1), changed);  // the notice's copy, not the sender's object
}

// The cases are ordered by precedence. An unknown state wins even over mode "N"; "N" then gives
// the consumption cell for either shop; an empty mode gives the home cell; with no mode the order
// itself decides.
TEST_F(OrderTable, RowKindsFollowTheUnknownStateThenTheModeThenTheOrdersOwnWay) {
    struct Case {
        std::optional<std::string> mode;
        Shop shop;
        std::string state;
        std::string cell;
    };
    const std::vector<Case> cases = {
        {"N", Shop::AtShop, "lost", ZOPUnusualCell::kClassName},
        {"N", Shop::AtShop, "pay", ZOPConsumptionCell::kClassName},
        {"N", Shop::ToHome, "pay", ZOPConsumptionCell::kClassName},
        {"", Shop::FlashSale, "pay", ZOPToHomeOrderCell::kClassName},
        {"", Shop::ToHome, "pay", ZOPToHomeOrderCell::kClassName},
        {std::nullopt, Shop::AtShop, "pay", ZOPToShopeOrderCell::kClassName},
        {std::nullopt, Shop::ToHome, "lost", ZOPUnusualCell::kClassName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.value_or("nil") + " " + ordertest::nameOf(c.shop) + "/" + c.state);
        auto list = open(std::nullopt, c.mode);
        api.succeedLatest(kOrders, nlohmann::json::array({makeOrder(c.shop, c.state)->toJSON()}));
        stage.settle();
        auto cell = list->tableView().cellForRow(ui::IndexPath{0, 0});
        ASSERT_NE(cell, nullptr);
        // The first cast that fits names the cell, and "?" stands for none, so a failure prints
        // two class names rather than pointers.
        const std::string name =
            dynamic_cast<ZOPUnusualCell*>(cell.get())        ? ZOPUnusualCell::kClassName
            : dynamic_cast<ZOPConsumptionCell*>(cell.get())  ? ZOPConsumptionCell::kClassName
            : dynamic_cast<ZOPToHomeOrderCell*>(cell.get())  ? ZOPToHomeOrderCell::kClassName
            : dynamic_cast<ZOPToShopeOrderCell*>(cell.get()) ? ZOPToShopeOrderCell::kClassName
                                                             : "?";
        EXPECT_EQ(name, c.cell);
    }
}

TEST_F(OrderTable, ARowTapShowsTheOrderAndAnUnknownRowOpensTheStorePage) {
    auto list = open(std::nullopt);
    auto known = makeOrder(Shop::ToHome, "pay");
    auto unknown = makeOrder(Shop::ToHome, "lost");
    api.succeedLatest(kOrders, nlohmann::json::array({known->toJSON(), unknown->toJSON()}));
    stage.settle();
    list->didSelectRow(list->tableView(), ui::IndexPath{0, 0});
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"show " + std::to_string(known->id)});
    // The unknown row bypasses the delegate, whose call count stays at 1, and opens a URL instead.
    list->didSelectRow(list->tableView(), ui::IndexPath{0, 1});
    EXPECT_EQ(delegate->calls.size(), 1u);
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{ZOPStorePage::url()});
}

}  // namespace
