// The resident's coupons and coins against the stand-in gateway: "我的红包" from its route pages through both
// tabs, the coupon picker of a cart tells the coupons that apply from those that do not, and the coins page
// from its route shows the resident's score.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Checkout/ZOPCoinViewController.h"
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Checkout/ZOPRedEnvelopeViewController.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Shared/ZOPRedEnvelopeCell.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/Checkout/support/CartStage.h"

namespace {

// Checks the coupon lists and the coins page with data served by a running gateway, so paging,
// counts and marks come from real answers. Each test signs in first, opens its screen by a route
// or a push, and reads it only when its data is there. For the lists that means waiting on
// `loaded`, then using `loadMore` for a further page. The expected numbers are those of the demo
// data and change with it.
class CouponsRoad : public checkouttest::CartStage {
  protected:
    // The gateway with the demo data, the resident signed in, and the device clock on the gateway's.
    void startSignedIn() {
        resident.startGateway();
        // An ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(resident.signIn());
    }
    static bool loaded(const ZOPRedEnvelopeTableViewController& list) {
        // `isLoading` is false before the first request as well, so the page count has to show
        // that an answer has come.
        return !list.isLoading() && list.page() > 0;
    }
    // Asks for the next page and waits for it.
    void loadMore(ZOPRedEnvelopeTableViewController& list) {
        const auto page = list.page();
        // `page()` counts the pages already loaded while `loadData` counts from 0, so the same
        // number names the next page: after one page, `loadData(1)` asks for the second.
        list.loadData(page);
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !list.isLoading() && list.page() > page; }));
        stage.settle(0.5);
    }
    // Builds a cell for each coupon through the list itself, so rows out of sight count too. A
    // `ZOPUnusualCell` is what a coupon of an unsupported kind gets.
    static std::size_t unsupportedRows(ZOPRedEnvelopeTableViewController& list) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < list.datasource().size(); ++i) {
            auto cell = list.cellForRow(list.tableView(), {0, static_cast<std::int64_t>(i)});
            count += std::dynamic_pointer_cast<ZOPUnusualCell>(cell) ? 1 : 0;
        }
        return count;
    }
    void shoot(const std::string& name) {
        stage.settle(1.0);
        stage.window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }
};

TEST_F(CouponsRoad, BothTabsPageThroughTheResidentsCoupons) {
    startSignedIn();
    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://hongbao");
    stage.settle(0.5);
    auto* screen = dynamic_cast<ZOPRedEnvelopeViewController*>(stage.top());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lists().size(), 2u);
    // References into lists the screen holds; they are used while it stays on the stack.
    auto& usable = *screen->lists()[0];
    auto& history = *screen->lists()[1];
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return loaded(usable) && loaded(history); }))
        << "both tabs ask at once";
    stage.settle(0.5);

    // A full first page keeps load-more; the rest follows on the second page.
    EXPECT_EQ(usable.datasource().size(), 10u);
    EXPECT_NE(usable.refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(usable.sumCount(), 2) << "the single-day coupon and the one of two days run out soon";
    EXPECT_TRUE(stage.shows("您有2个红包即将过期"));
    shoot("checkout_coupons_gateway_usable");
    loadMore(usable);
    // The first page's 10 coupons stay and the second adds 2; being short of a full page, it ends
    // the loading.
    EXPECT_EQ(usable.datasource().size(), 12u);
    EXPECT_EQ(usable.refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(usable.sumCount(), 2) << "only a first page sets the count";
    for (const auto& coupon : usable.datasource()) {
        EXPECT_EQ(coupon.status(), 0) << coupon.id;
        EXPECT_EQ(coupon.can_use, 1) << "every coupon of my coupons counts as applicable";
    }
    EXPECT_EQ(unsupportedRows(usable), 0u) << "the demo's coupons are all of kinds the application shows";

    // No wait is needed after the switch, because the history was loaded along with the first tab.
    screen->navTabBarController().itemDidSelectedWithIndex(1);
    EXPECT_EQ(history.datasource().size(), 2u);
    EXPECT_EQ(history.refreshFooter().state(), ui::RefreshState::NoMoreData);
    std::vector<std::int64_t> states;
    for (const auto& coupon : history.datasource()) states.push_back(coupon.status());
    // Sorted because the check is on which states occur, not on the order of the rows.
    std::sort(states.begin(), states.end());
    EXPECT_EQ(states, (std::vector<std::int64_t>{1, 2})) << "one used, one expired";
    shoot("checkout_coupons_gateway_history");
}

TEST_F(CouponsRoad, ThePickerOfACartMarksTheCouponsThatApply) {
    startSignedIn();
    auto picker = std::make_shared<ZOPRedEnvelopeTableViewController>();
    picker->setAction(ZOPNetAPIManager::kHongbaoOrderAvailable);
    // Two of product 9 at 22.00 each; the gateway judges by this cart which coupons apply.
    picker->setCart(std::string(R"([{"team_id":9,"quantity":2}])"));  // 44.00 at the noodle shop
    picker->setResult([](const std::optional<ZOPHongBao>&) {});
    stage.push(picker);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return loaded(*picker); }));
    // The count below needs the whole list, so a second page is fetched when the footer says there
    // may be more.
    if (picker->refreshFooter().state() != ui::RefreshState::NoMoreData) loadMore(*picker);
    std::size_t applicable = 0;
    for (const auto& coupon : picker->datasource()) applicable += coupon.can_use == 1 ? 1 : 0;
    EXPECT_EQ(applicable, 2u) << "the coupons for everything";
    // Coupons that do not apply stay in the list with another `can_use`, so the list must be
    // longer than the count.
    EXPECT_GT(picker->datasource().size(), applicable)
        << "the flash-sale and other shops' coupons do not apply";
    // Back to the top, so that the picture starts at the first coupon whether or not a second page
    // was loaded.
    picker->tableView().setContentOffset(ui::Point(0, 0));
    shoot("checkout_coupon_picker_gateway");
}

TEST_F(CouponsRoad, TheCoinsPageShowsTheResidentsScore) {
    startSignedIn();
    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://coin");
    stage.settle(0.5);
    auto* page = dynamic_cast<ZOPCoinViewController*>(stage.top());
    ASSERT_NE(page, nullptr);
    // Checked before it is dereferenced in the next line; a label without attributed text ends the
    // test here.
    ASSERT_TRUE(page->coinLabel().attributedText());
    EXPECT_EQ(page->coinLabel().attributedText()->string(), "12 枚金币") << "a coin is whole";
}

}  // namespace
