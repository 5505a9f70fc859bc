/*
 * Takes the orders screens along their whole path: a screen made by the registry, signed in to a
 * running gateway, with the gateway's database as the measure of what the lists should hold. The
 * fixture signs in and opens the hub, and a test then pages, cancels or taps and waits for the
 * loads to end before it compares. One test goes on from a list row to the order's detail and
 * checks that both describe the state in the same words.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPConsumptionCell.h"
#include "app/Orders/ZOPOrderHeaderCell.h"
#include "app/Orders/ZOPOrderStepsCell.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPOrdersViewController.h"
#include "app/Orders/ZOPToHomeOrderCell.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DemoGroups.h"
#include "gateway/lib/DemoOrders.h"
#include "gateway/lib/GroupBuys.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/refresh/RefreshComponent.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

class OrdersRoad : public ::testing::Test {
  protected:
    // The screens are registered before open() asks the registry for one, and the gateway runs
    // before the sign-in that needs it. EXPECT is used because ASSERT returns from the function,
    // which a constructor does not allow.
    OrdersRoad() {
        registerOrdersScreens();
        resident.startGateway();
        EXPECT_TRUE(resident.signIn(gw::DemoOrders::historyMobile));
    }

    // The screen a route opens with its properties, once every tab has its first page.
    std::shared_ptr<ZOPOrdersViewController> open(const std::string& tohome) {
        auto screen = std::dynamic_pointer_cast<ZOPOrdersViewController>(
            ZOPScreenRegistry::shared().makeScreen("ZOPOrdersViewController", {{"tohome", tohome}}));
        EXPECT_NE(screen, nullptr);
        stage.push(screen);
        EXPECT_TRUE(idle(*screen));
        return screen;
    }
    // Settles the stage whether or not the wait succeeded, and returns false if some list was
    // still loading when the wait gave up.
    bool idle(const ZOPOrdersViewController& screen) {
        const bool done = qvtest::Resident::waitFor([&] {
            return std::none_of(screen.lists().begin(), screen.lists().end(),
                                [](const auto& list) { return list->isLoading(); });
        });
        stage.settle();
        return done;
    }
    // `where` is pasted onto the end of the query, so it is either empty or starts with AND. The
    // count is for the history account, whoever is signed in, and leaves out rows whose
    // replenish_of is not 0.
    std::int64_t count(const std::string& where) {
        std::int64_t n = 0;
        resident.gateway().withDatabase([&](gw::Database& db) {
            n = db.integer(
                std::string("SELECT COUNT(*) FROM orders WHERE user_id = (SELECT id FROM users WHERE "
                            "mobile = '") +
                gw::DemoOrders::historyMobile + "') AND replenish_of = 0 " + where);
        });
        return n;
    }
    // Compares ids, not pointers, because each list may hold its own object for the same order.
    static bool holds(const ZOPOrderTableViewController& list, std::int64_t id) {
        return std::any_of(list.datasource().begin(), list.datasource().end(),
                           [&](const auto& order) { return order->id == id; });
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
};

TEST_F(OrdersRoad, TheOrdersRouteListsAndPagesTheHistoryAndACancelReachesEveryList) {
    auto screen = open("");
    auto& going = *screen->lists()[0];
    auto& recent = *screen->lists()[1];
    const std::int64_t total = count("");
    // More than 20 orders make at least three pages, so the loop below has to load more than once.
    ASSERT_GT(total, 20);
    EXPECT_EQ(recent.datasource().size(), 10u);
    while (recent.refreshFooter().state() != ui::RefreshState::NoMoreData) {
        const std::size_t before = recent.datasource().size();
        recent.loadData(recent.page());
        ASSERT_TRUE(idle(*screen));
        // Each pass must add rows, which also keeps the loop from running forever. It asks that
        // the total is no multiple of ten: with 30 orders the third page is full, the footer stays
        // open and the fourth load adds nothing.
        ASSERT_GT(recent.datasource().size(), before);
    }
    EXPECT_EQ(static_cast<std::int64_t>(recent.datasource().size()), total);
    // This list was not paged further, so the sizes agree as long as the delivered orders fit on
    // its first page.
    EXPECT_EQ(static_cast<std::int64_t>(screen->lists()[2]->datasource().size()),
              count("AND state = 'delivered'"));

    const auto unpaid = std::find_if(recent.datasource().begin(), recent.datasource().end(),
                                     [](const auto& order) { return order->state == "unpay"; });
    ASSERT_NE(unpaid, recent.datasource().end());
    // The order and its row number are kept apart from the iterator, since the cancel may put
    // another object in that row.
    const auto order = *unpaid;
    const std::size_t row = static_cast<std::size_t>(unpaid - recent.datasource().begin());
    // Without this the later check that the order has left the list could pass for an order that
    // was never in it.
    ASSERT_TRUE(holds(going, order->id));
    screen->orderCellCancel(order);
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    ui::AlertView::visibleAlerts().front()->pressButton("是");
    // The unfiltered list changes its row in place, keeping id and total. The filtered one drops
    // the order after a reload, so the idle wait comes before that check.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return recent.datasource().at(row)->state == "cancel"; }));
    ASSERT_TRUE(idle(*screen));
    EXPECT_EQ(recent.datasource().at(row)->id, order->id);
    EXPECT_EQ(static_cast<std::int64_t>(recent.datasource().size()), total);
    EXPECT_FALSE(holds(going, order->id));
    EXPECT_EQ(count("AND id = " + std::to_string(order->id) + " AND state = 'cancel'"), 1);
}

TEST_F(OrdersRoad, TheConsumeCodeRouteListsTheCodesToUseAndThoseUsed) {
    auto screen = open("N");
    ASSERT_EQ(screen->lists().size(), 2u);
    auto& unused = *screen->lists()[0];
    EXPECT_EQ(static_cast<std::int64_t>(unused.datasource().size()),
              count("AND tohome = 'N' AND vuz = 0 AND state = 'pay'"));
    // Keeps the comparison above from passing as 0 equals 0, and makes sure there is a row 0 to
    // fetch.
    EXPECT_FALSE(unused.datasource().empty());
    EXPECT_EQ(static_cast<std::int64_t>(screen->lists()[1]->datasource().size()),
              count("AND tohome = 'N' AND vuz = 0 AND state = 'consume'"));
    auto cell = unused.tableView().cellForRow(ui::IndexPath{0, 0});
    EXPECT_NE(dynamic_cast<ZOPConsumptionCell*>(cell.get()), nullptr);
}

// What the order's detail says of its state: the header's sentence, then the step its progress row reads as
// the current one ("已接单（当前）"), each where the first section has it.
std::string detailState(ZOPOrderViewController& detail) {
    std::string said;
    auto& table = detail.tableView();
    // The section count is tested first, so a table with no sections gives an empty string and is
    // not asked for rows.
    for (std::int64_t row = 0; table.numberOfSections() > 0 && row < table.numberOfRows(0); ++row) {
        const auto cell = table.cellForRow({0, row});
        if (auto* header = dynamic_cast<ZOPOrderHeaderCell*>(cell.get()))
            said += header->textL().text() + "|";
        if (auto* steps = dynamic_cast<ZOPOrderStepsCell*>(cell.get())) {
            const std::string& told = ui::accessibilityLabel(*steps);
            const auto mark = told.find(ZOPOrderStepsCell::kCurrentStep);
            if (mark == std::string::npos) continue;
            // Cuts out the word that ends at the mark: in "a b" followed by the mark, the mark is
            // at 3, the last space at 1 and the start at 2. With no space before it, rfind returns
            // npos, and adding 1 wraps to 0, the start of the label.
            const auto start = told.rfind(' ', mark) + 1;
            said += told.substr(start, mark - start + std::string(ZOPOrderStepsCell::kCurrentStep).size());
        }
    }
    return said;
}

TEST_F(OrdersRoad, AGroupsPaidOrderReadsAlikeInTheListAndOnItsDetailWhetherOrNotTheGroupIsFull) {
    struct Case {
        const char* mobile;
        std::int64_t group;
        bool full;
    };
    // Groups of three: two have paid, one has, and all three have (the shop has not taken them on yet).
    const Case cases[] = {
        {gw::DemoOrders::historyMobile, gw::DemoOrders::leaderGroupId, false},
        {gw::DemoOrders::leaderMobile, gw::DemoGroups::notCollectingGroupId, false},
        {gw::DemoOrders::leaderMobile, gw::DemoGroups::fullGroupId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + " group " + std::to_string(c.group));
        // Checks the group in the database first, so a change in the demo data fails here and not
        // as a wrong text on screen.
        resident.gateway().withDatabase(
            [&](gw::Database& db) { EXPECT_EQ(gw::GroupBuys::formed(db, c.group), c.full); });
        ASSERT_TRUE(resident.signIn(c.mobile));
        auto screen = open("");
        ASSERT_TRUE(stage.tap("最近订单"));
        ASSERT_TRUE(idle(*screen));
        auto& recent = *screen->lists()[1];
        const auto isTheGroups = [&](const auto& order) { return order->groupbuy_id == c.group; };
        // The group's order may lie beyond the first page, so pages are loaded until it turns up
        // or the footer says there are no more.
        while (std::none_of(recent.datasource().begin(), recent.datasource().end(), isTheGroups) &&
               recent.refreshFooter().state() != ui::RefreshState::NoMoreData) {
            recent.loadData(recent.page());
            ASSERT_TRUE(idle(*screen));
        }
        const auto found = std::find_if(recent.datasource().begin(), recent.datasource().end(), isTheGroups);
        ASSERT_NE(found, recent.datasource().end());
        ASSERT_EQ((*found)->state, "pay");
        const ui::IndexPath path{0, found - recent.datasource().begin()};

        // Brings the row on screen, since its cell is fetched and tapped next.
        recent.tableView().scrollToRow(path, ui::TableView::ScrollPosition::Top, false);
        stage.settle();
        auto row = std::dynamic_pointer_cast<ZOPToHomeOrderCell>(recent.tableView().cellForRow(path));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->state().text(), "已接单") << "the list";

        ASSERT_TRUE(host::TestDriver::tap(*row));
        stage.settle();
        auto detail = std::dynamic_pointer_cast<ZOPOrderViewController>(
            stage.navigation().topViewController()->shared_from_this());
        ASSERT_NE(detail, nullptr);
        // An empty HUD text is taken as the sign that the detail has finished loading.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return qvtest::ScreenStage::hudText(*detail).empty(); }));
        stage.settle();
        // Equality also rules out a header cell in the first section, as its sentence would add a
        // "|" to the string.
        EXPECT_EQ(detailState(*detail), row->state().text() + ZOPOrderStepsCell::kCurrentStep)
            << "the detail";
        // Clears the stage for the next case, which signs in again and pushes its own hub.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

}  // namespace
