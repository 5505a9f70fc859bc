// The coupon lists: paging, empty and failed pages, the expiring count, my coupons and the order picker.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Checkout/ZOPRedEnvelopeViewController.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Shared/ZOPRedEnvelopeCell.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/Analytics.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenReading.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// One day in seconds, the unit in which coupons give their times.
constexpr std::int64_t kDay = 24 * 3600;

// The times are relative to the run loop's clock: usable since yesterday and expiring in ten days.
// A coupon is therefore within its period whenever the test runs, and its state depends on
// `status` and `canUse` alone.
nlohmann::json coupon(std::int64_t id, std::int64_t type, std::int64_t status, std::int64_t canUse,
                      const std::string& title = "全场通用红包") {
    const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
    return {{"id", id},
            {"amount", "5.00"},
            {"type", type},
            {"threshold", 20},
            {"title", title},
            {"status", status},
            {"can_use", canUse},
            {"available_time", now - kDay},
            {"expire", now + 10 * kDay},
            {"from", ""}};
}

// Makes coupons with consecutive ids, so page(1, 10) holds 1 to 10 and page(11, 0) is an empty
// page. `total` is not the length of the list but the number of coupons about to expire, as the
// header shows it.
nlohmann::json page(std::int64_t first, std::size_t count, std::int64_t total = 0) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(coupon(first + static_cast<std::int64_t>(i), 3, 0, 0));
    return {{"list", list}, {"total", total}};
}

// Runs the lists against scripted answers and catches what would leave the app: opened addresses
// are taken by the handler below and routed ones are collected in `routed`.
class CouponListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("https", [](const core::Url&) { return true; });
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
    }
    void TearDown() override {
        // The router holds a pointer to this fixture and sits in a shared object, so it must be
        // removed before the fixture is destroyed. The other shared objects are reset so that
        // nothing reaches the next test.
        ZOPUrlHandle::sharedInstance().setRouter({});
        core::Application::shared().resetForTesting();
        services::Analytics::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }

    std::shared_ptr<ZOPRedEnvelopeTableViewController> open(
        const std::string& action, ZOPRedEnvelopeTableViewController::Result result = {}) {
        auto list = std::make_shared<ZOPRedEnvelopeTableViewController>();
        list->setAction(action);
        // A result callback goes together with a cart, as when an order opens the picker. Both are
        // set before the push, because the first request is sent on loading and already carries
        // the cart.
        if (result) {
            list->setCart(std::string("[{\"team_id\":1,\"quantity\":2}]"));
            list->setResult(std::move(result));
        }
        stage.push(list);
        stage.advance(0.5);
        return list;
    }
    // Answers the newest call, so at least one must have been sent; with several calls open, the
    // older ones stay unanswered.
    void answerLast(const nlohmann::json& data) {
        server.succeed(server.calls.size() - 1, data);
        stage.settle();
    }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
    std::vector<std::string> routed;
};

TEST_F(CouponListTest, PagesByTenAndAPullDownWhileLoadingSendsNothing) {
    auto list = open(ZOPNetAPIManager::kHongbaoAvailable);
    ASSERT_EQ(server.apis(), std::vector<std::string>{"zop.m.avHongbao"});
    EXPECT_EQ(server.calls[0].body, (nlohmann::json{{"offset", 0}, {"shoppingCart", ""}}));
    list->loadData(0);  // dropped: the first page is still loading
    EXPECT_EQ(server.calls.size(), 1u);

    // Ten coupons make a full page, so more may follow and the footer stays ready. The next
    // request starts at offset 10, which counts coupons and not pages.
    answerLast(page(1, 10, 3));
    EXPECT_EQ(list->datasource().size(), 10u);
    EXPECT_NE(list->refreshFooter().state(), ui::RefreshState::NoMoreData);
    list->loadData(list->page());
    EXPECT_EQ(server.calls.back().body["offset"], 10);
    // An empty further page ends the paging but keeps the ten coupons already loaded. Its total of
    // 9 is ignored and the 3 of the first page stays.
    answerLast(page(11, 0, 9));
    EXPECT_EQ(list->datasource().size(), 10u);
    EXPECT_EQ(list->refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(list->sumCount(), 3);  // only first pages set the count
}

TEST_F(CouponListTest, EmptyAndFailedFirstPagesSayWhy) {
    auto list = open(ZOPNetAPIManager::kHongbaoUnavailable);
    EXPECT_EQ(server.apis(), std::vector<std::string>{"zop.m.unavHongbao"});
    // A successful answer without coupons has its own text, apart from the one for a failed
    // request. The reload after it shows that the failure's text replaces the empty one.
    answerLast(page(1, 0));
    EXPECT_TRUE(stage.shows("没有红包"));
    list->loadData(0);
    server.fail(server.calls.size() - 1);
    stage.settle();
    EXPECT_TRUE(stage.shows("服务器忙"));
    EXPECT_EQ(list->sumCount(), 0);
}

TEST_F(CouponListTest, HeaderCountsTheExpiringCouponsAndLinksTheRules) {
    auto list = open(ZOPNetAPIManager::kHongbaoAvailable);
    answerLast(page(1, 2, 0));
    // With nothing about to expire the sentence is left out rather than shown with a zero, while
    // the link to the rules is there in both cases.
    EXPECT_FALSE(stage.shows("您有0个红包即将过期"));
    EXPECT_TRUE(stage.shows("使用规则"));
    // It opens a page: a reader finds it as a link to press, not as a text.
    ui::View* rules = qvtest::objectNamed(stage.window(), "使用规则");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(host::ViewRoles::kind(*rules), host::AccessKind::Link);
    EXPECT_TRUE(host::ViewRoles::isPressable(*rules));
    list->loadData(0);
    stage.advance(0.5);  // the loading HUD has faded in, as it has by the time an answer arrives
    answerLast(page(1, 2, 3));
    EXPECT_TRUE(stage.shows("您有3个红包即将过期"));

    list->tapAction();
    EXPECT_EQ(routed, std::vector<std::string>{"https://m.quilvane.com/h5/hongbaorule.html"});
    // The online parameter is read from a file: it must be written and named in the settings
    // before the update below loads it. Its relative path is then joined to the site's address and
    // takes the place of the default page.
    const std::string path = core::DataFolder::file("coupon-parameters.json");
    std::ofstream(path) << nlohmann::json{{"hongbao_rule_url", "h5/rules2.html"}}.dump();
    core::Settings::shared().setForTesting({{"analyticsParametersFile", path}});
    services::Analytics::shared().updateOnlineConfig();
    EXPECT_EQ(ZOPRedEnvelopeTableViewController::ruleURL(), "https://m.quilvane.com/h5/rules2.html");
}

TEST_F(CouponListTest, MyCouponsShowEveryCouponApplicableAndTapsDoNothing) {
    auto list = open(ZOPNetAPIManager::kHongbaoAvailable);
    nlohmann::json answer = page(1, 0);
    // The three are a usable coupon, one with status 1 and one of type 9, which the list cannot
    // display. All come with can_use 0.
    answer["list"] = {coupon(1, 1, 0, 0), coupon(2, 3, 1, 0), coupon(3, 9, 0, 0, "")};
    answerLast(answer);
    ASSERT_EQ(list->datasource().size(), 3u);
    // The server's 0 is overwritten with 1 in this mode, as there is no order to judge the coupons
    // by. Otherwise the rows would lie under the cover of a coupon that does not apply.
    for (const auto& hongbao : list->datasource()) EXPECT_EQ(hongbao.can_use, 1);
    auto& table = list->tableView();
    auto row = std::dynamic_pointer_cast<ZOPRedEnvelopeCell>(list->cellForRow(table, {0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->coverView().isHidden());
    // An unsupported type gets a different cell and the smaller height of 47 instead of 100, so
    // the cell and the height must be chosen by the same condition.
    EXPECT_NE(dynamic_cast<ZOPUnusualCell*>(list->cellForRow(table, {0, 2}).get()), nullptr);
    EXPECT_EQ(list->heightForRow(table, {0, 0}), 100.0);
    EXPECT_EQ(list->heightForRow(table, {0, 2}), 47.0);
    EXPECT_FALSE(list->shouldHighlightRow(table, {0, 0}));

    // There is no order to hand a coupon to, so the tap neither closes the list nor opens
    // anything.
    list->didSelectRow(table, {0, 0});
    stage.settle();
    EXPECT_EQ(stage.top(), list.get());
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
    list->didSelectRow(table, {0, 2});  // the unsupported row leads to the store
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{ZOPStorePage::url()});
}

TEST_F(CouponListTest, OrderModeHandsBackTheChoiceAndCloses) {
    struct Case {
        const char* what;
        std::int64_t row;
        std::optional<std::int64_t> handed;  // the coupon handed back, by id
        bool pops;
    };
    // The rows match the answer built in the loop. can_use 0 keeps the list open; can_use 1 with
    // status 1 closes it but hands nothing back, so closing is no proof of a choice.
    const std::vector<Case> cases = {
        {"a usable coupon", 0, 1, true},
        {"a coupon the server refuses for this order", 1, std::nullopt, false},
        {"an applicable coupon that is no longer usable", 2, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the list, since the callback writes to it by reference, and renewed for
        // each case so that an earlier choice does not count.
        std::vector<std::optional<ZOPHongBao>> handed;
        auto list = open(ZOPNetAPIManager::kHongbaoOrderAvailable,
                         [&handed](const std::optional<ZOPHongBao>& h) { handed.push_back(h); });
        EXPECT_EQ(server.calls.back().api, "zop.m.getHongbaoList");
        EXPECT_EQ(server.calls.back().body["shoppingCart"], "[{\"team_id\":1,\"quantity\":2}]");
        nlohmann::json answer = page(1, 0);
        answer["list"] = {coupon(1, 1, 0, 1), coupon(2, 3, 0, 0), coupon(3, 3, 1, 1)};
        answerLast(answer);
        EXPECT_TRUE(list->shouldHighlightRow(list->tableView(), {0, 0}));
        list->didSelectRow(list->tableView(), {0, c.row});
        stage.settle();
        if (c.handed) {
            ASSERT_EQ(handed.size(), 1u);
            EXPECT_EQ(handed[0]->id, *c.handed);
        } else {
            EXPECT_TRUE(handed.empty());
        }
        EXPECT_EQ(stage.top() != list.get(), c.pops);
        // The refused coupon leaves its list on the stack, so every case ends at the root, whether
        // its tap closed the list or not.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(CouponListTest, UseNoneHandsBackNothingAndTheCurrentCouponIsMarked) {
    std::vector<std::optional<ZOPHongBao>> handed;
    auto list = std::make_shared<ZOPRedEnvelopeTableViewController>();
    list->setAction(ZOPNetAPIManager::kHongbaoOrderAvailable);
    // This coupon is built separately from the one in the answer, and the two are matched by their
    // content, not as one object. It is set before the push, so it is known when the rows are
    // made.
    list->setCurrent(*ZOPHongBao::fromJSON(coupon(2, 3, 0, 1)));
    list->setResult([&handed](const std::optional<ZOPHongBao>& h) { handed.push_back(h); });
    stage.push(list);
    stage.advance(0.5);
    nlohmann::json answer = page(1, 0);
    answer["list"] = {coupon(1, 3, 0, 1), coupon(2, 3, 0, 1)};
    answerLast(answer);
    auto& table = list->tableView();
    EXPECT_FALSE(std::dynamic_pointer_cast<ZOPRedEnvelopeCell>(list->cellForRow(table, {0, 0}))->isCurrent());
    EXPECT_TRUE(std::dynamic_pointer_cast<ZOPRedEnvelopeCell>(list->cellForRow(table, {0, 1}))->isCurrent());

    ASSERT_TRUE(stage.tap("不使用"));
    stage.settle();
    // Choosing none still calls back, once, with an empty value. That differs from no call at all,
    // which is what a coupon that cannot be used leads to and which leaves the order's coupon as
    // it was.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(handed[0].has_value());
    EXPECT_NE(stage.top(), list.get());
}

TEST_F(CouponListTest, MyCouponsLoadBothTabsAtOnce) {
    auto screen = stage.push(std::make_shared<ZOPRedEnvelopeViewController>());
    EXPECT_EQ(screen->title(), "我的红包");
    EXPECT_EQ(screen->navTabBarController().titles(), (std::vector<std::string>{"可用红包", "历史红包"}));
    // Both requests are sent on opening, the usable coupons first, so the second tab need not be
    // visited to load.
    EXPECT_EQ(server.apis(), (std::vector<std::string>{"zop.m.avHongbao", "zop.m.unavHongbao"}));
    // Only the visible tab's table may react to the tap that scrolls to the top; with two such
    // tables, the scroll view for the gesture would be ambiguous.
    EXPECT_TRUE(screen->lists()[0]->tableView().scrollsToTop());
    EXPECT_FALSE(screen->lists()[1]->tableView().scrollsToTop());
    bool counted = false;
    // Looks through every record, because other events may have been logged before this one; the
    // position of the page's own event is not fixed.
    for (const auto& record : services::Analytics::shared().records())
        counted |= record.name == "kUMMyRedPackage";
    EXPECT_TRUE(counted);
}

}  // namespace
