/*
 * Drives the order list screen through whole row actions. A test builds the screen by its
 * registered name, pushes it on a stage, calls a row action, and then checks the requests the
 * scripted server recorded, the alerts and sheets on view, and the screen now on top. Server
 * answers are given by hand, so the state between a request and its answer can be checked as well.
 * The order passed to an action is shared with the screen, which is why tests read its state
 * afterwards from their own pointer. Registry, analytics, wallets and application are
 * process-wide, so the fixture resets them before a test starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPSteward.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPBarCodeView.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPOrdersViewController.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "app/Orders/ZOPStarRatingView.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "platform/core/Application.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// The list request. Counting its calls shows how many tabs have asked for a page.
constexpr const char* kOrders = "zop.O.orders";

// Null means either no alert or more than one. A stacked second alert therefore fails the caller's
// null check instead of an arbitrary one being read.
std::shared_ptr<ui::AlertView> onlyAlert() {
    const auto alerts = ui::AlertView::visibleAlerts();
    return alerts.size() == 1 ? alerts.front() : nullptr;
}

// Same rule as onlyAlert. Tests also expect null here to show that an action offered no sheet,
// which holds only if earlier sheets were closed first.
std::shared_ptr<ui::ActionSheet> onlySheet() {
    const auto sheets = ui::ActionSheet::visibleSheets();
    return sheets.size() == 1 ? sheets.front() : nullptr;
}

class OrdersScreen : public ::testing::Test {
  protected:
    OrdersScreen() {
        ZOPScreenRegistry::shared().resetForTesting();
        // Has to come after the registry reset, so that the names open() asks for are registered
        // when a test starts.
        registerOrdersScreens();
        services::Analytics::shared().resetForTesting();
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        core::Application::shared().resetForTesting();
        // Takes tel addresses and reports success, so pressing a number in a sheet ends in
        // openedURLs(), where a test can read it.
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
    }
    // The body runs before the members are destroyed, so the stage still exists while leftovers
    // are closed. A test that stops at a failed ASSERT can leave an alert or sheet visible, and
    // the next test would then count two where it expects one.
    ~OrdersScreen() override {
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        for (const auto& sheet : ui::ActionSheet::visibleSheets()) sheet->pressButton("取消");
        ZOPScreenRegistry::shared().resetForTesting();
        core::Application::shared().resetForTesting();
    }

    // Builds the screen by name and pushes it. With no tohome the key is left out of the
    // properties, which is a different case from passing a value, and callers use the difference
    // to check both.
    std::shared_ptr<ZOPOrdersViewController> open(std::optional<std::string> tohome) {
        auto properties = nlohmann::json::object();
        if (tohome) properties["tohome"] = *tohome;
        auto screen = std::dynamic_pointer_cast<ZOPOrdersViewController>(
            ZOPScreenRegistry::shared().makeScreen("ZOPOrdersViewController", properties));
        EXPECT_NE(screen, nullptr);
        // Set explicitly, so the case does not depend on the value the screen starts with, and set
        // before the push, so the screen is already in its mode when it is shown.
        if (!tohome && screen) screen->setTohome(std::nullopt);
        return stage.push(screen);
    }
    const ZOPStandInViewController* standIn() const {
        return dynamic_cast<const ZOPStandInViewController*>(stage.top());
    }
    // Drops analytics records of other kinds and keeps the order of the rest. Callers take back()
    // as the event sent last.
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& record : services::Analytics::shared().records())
            if (record.kind == "event") names.push_back(record.name);
        return names;
    }

    // Members are built in this order and destroyed in reverse: the server is ready before the
    // stage shows a screen, and the stage goes before the server does.
    qvtest::Resident resident;
    apptest::ScriptedAPIManager api;
    qvtest::ScreenStage stage;
};

// What one value of tohome should produce. states[i] belongs to the list under tabs[i], and a
// missing state means that list has no state set.
struct Mode {
    std::optional<std::string> tohome;
    std::string title;
    std::string event;
    std::vector<std::string> tabs;
    std::vector<std::optional<std::string>> states;
    bool refundButton;
};

TEST_F(OrdersScreen, EachModeBuildsItsTabsAndEveryTabAsksForItsFirstPageAtOnce) {
    // The ongoing tab covers nine states in one comma-joined string. It is compared as text, so
    // the order of the names matters too.
    const std::string going =
        "unpay,pay,delivering,delivering2,refundreq,refunddeny,refunding,arbitrating,replenishing";
    const std::vector<Mode> modes = {
        {std::nullopt,
         "我的订单",
         "kUMMyOrder",
         {"进行中", "最近订单", "待评价"},
         {going, std::nullopt, "delivered"},
         true},
        {"",
         "我的订单",
         "kUMMyOrder",
         {"进行中", "最近订单", "待评价"},
         {going, std::nullopt, "delivered"},
         true},
        {"N", "我的消费码", "kUMMyConsumeCode", {"未消费", "已消费"}, {"pay", "consume"}, false},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.tohome.value_or("nil"));
        // The server is shared by the rounds, so its count keeps growing. Only the difference
        // belongs to this mode: 3, 3 and then 2 requests.
        const std::size_t before = api.count(kOrders);
        auto screen = open(mode.tohome);
        EXPECT_EQ(screen->title(), mode.title);
        EXPECT_EQ(events().back(), mode.event);
        EXPECT_EQ(screen->navTabBarController().titles(), mode.tabs);
        ASSERT_EQ(screen->lists().size(), mode.states.size());
        for (std::size_t i = 0; i < mode.states.size(); ++i) {
            EXPECT_EQ(screen->lists()[i]->state(), mode.states[i]);
            // The lists receive tohome exactly as the screen has it. The first two modes look the
            // same on screen but differ here.
            EXPECT_EQ(screen->lists()[i]->tohome(), mode.tohome);
        }
        // One request for each list, including those whose tab has not been chosen yet.
        EXPECT_EQ(api.count(kOrders) - before, mode.states.size());
        EXPECT_EQ(stage.shows("退款订单"), mode.refundButton);
    }
}

// The tabs keep a missing tohome as missing, but the refund list turns it into an empty one, and
// the request then carries the key.
TEST_F(OrdersScreen, TheRefundListGetsTheEmptyModeWhenTheScreenHasNone) {
    auto screen = open(std::nullopt);
    ASSERT_TRUE(stage.tap("退款订单"));
    stage.settle();
    auto* refunds = dynamic_cast<ZOPOrderTableViewController*>(stage.top());
    ASSERT_NE(refunds, nullptr);
    EXPECT_EQ(refunds->title(), "退款订单");
    EXPECT_EQ(refunds->state(), std::optional<std::string>("refunding,refunded"));
    EXPECT_EQ(refunds->tohome(), std::optional<std::string>(""));
    // The whole body is compared, so an added or missing key fails as well as a wrong value.
    // Offset 0 asks for the first page.
    EXPECT_EQ(api.calls.back().body,
              (nlohmann::json{{"offset", 0}, {"tohome", ""}, {"state", "refunding,refunded"}}));
}

TEST_F(OrdersScreen, ScrollToTopFollowsTheTabByTapAndBySwipe) {
    auto screen = open("");
    // Reads the tables afresh at each call, one flag for each list in tab order.
    auto tops = [&] {
        std::vector<bool> flags;
        for (const auto& list : screen->lists()) flags.push_back(list->tableView().scrollsToTop());
        return flags;
    };
    EXPECT_EQ(tops(), (std::vector<bool>{true, false, false}));
    auto& tabs = screen->navTabBarController();
    // The way by tap: the tab bar is told of the choice, and index 2 should end up as the one list
    // with the flag.
    tabs.itemDidSelectedWithIndex(2);
    stage.settle();
    EXPECT_EQ(screen->currentIndex(), 2);
    EXPECT_EQ(tops(), (std::vector<bool>{false, false, true}));
    // The way by swipe. A page is as wide as the main view, so an offset of one width is page 1.
    // The scroll callback is then called by hand to report the new position.
    tabs.mainView().setContentOffset(ui::Point(tabs.mainView().frame().width(), 0));
    tabs.scrollViewDidScroll(tabs.mainView());
    stage.settle();
    EXPECT_EQ(screen->currentIndex(), 1);
    EXPECT_EQ(tops(), (std::vector<bool>{false, true, false}));
    // Choosing the current tab again changes nothing, even when the tables were changed meanwhile.
    screen->lists()[0]->tableView().setScrollsToTop(true);
    screen->updateScrollToTopWithIndex(1);
    // Had the call gone through, the flags would have been rewritten to false, true, false. The
    // extra true on list 0 proves that it stopped early.
    EXPECT_EQ(tops(), (std::vector<bool>{true, true, false}));
}

TEST_F(OrdersScreen, ShowingAnOrderOpensItsDetail) {
    auto screen = open("");
    auto order = makeOrder(Shop::ToHome, "pay");
    screen->showOrder(order);
    stage.settle();
    auto* detail = dynamic_cast<ZOPOrderViewController*>(stage.top());
    ASSERT_NE(detail, nullptr);
    // Compares pointers: the detail holds the very order of the row, not a copy, so a change made
    // there shows in the list's order too.
    EXPECT_EQ(detail->order(), order);
}

TEST_F(OrdersScreen, CancellingAsksFirstAndChangesTheOrderOnlyOnSuccess) {
    auto screen = open("");
    auto order = makeOrder(Shop::ToHome, "unpay");
    screen->orderCellCancel(order);
    auto alert = onlyAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "是否取消该订单？");
    // Taken while the alert is up, so that the refusing button can be shown to send nothing.
    const std::size_t before = api.calls.size();
    alert->pressButton("否");
    EXPECT_EQ(api.calls.size(), before);

    screen->orderCellCancel(order);
    onlyAlert()->pressButton("是");
    ASSERT_EQ(api.calls.back().api, "zop.O.cancelOrder");
    EXPECT_EQ(api.calls.back().body, (nlohmann::json{{"orderId", order->id}}));
    // A failed answer must leave the order as it was. It is still "unpay" here, which lets the
    // same order be cancelled again below.
    api.failLatest("zop.O.cancelOrder");
    EXPECT_EQ(order->state, "unpay");
    screen->orderCellCancel(order);
    onlyAlert()->pressButton("是");
    // Only now does the state change, and it changes on the shared order without the list being
    // loaded again.
    api.succeedLatest("zop.O.cancelOrder", nullptr);
    EXPECT_EQ(order->state, "cancel");
}

// Receipt can be confirmed by two requests with the same dialog, HUD and follow-up. The table runs
// both through one body so that they cannot drift apart.
TEST_F(OrdersScreen, ConfirmingReceiptBySignOrByConsumeOpensTheAppraisal) {
    struct Case {
        bool sign;
        std::string api;
    };
    for (const auto& c : {Case{true, "zop.O.orderSign"}, Case{false, "zop.O.orderConsume"}}) {
        SCOPED_TRACE(c.api);
        auto screen = open("");
        // The sign round uses a flash sale order in "delivering2", the consume round a to-home
        // order in "delivering".
        auto order =
            makeOrder(c.sign ? Shop::FlashSale : Shop::ToHome, c.sign ? "delivering2" : "delivering");
        c.sign ? screen->orderCellSign(order) : screen->orderCellConsume(order);
        auto alert = onlyAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "确认收货");
        EXPECT_EQ(alert->message(), "请确保您已经收到货品,是否要确认收货");
        alert->pressButton("确定");
        EXPECT_EQ(events().back(), "kUMConfirmReceived");
        // Read between request and answer, the one moment when the loading text is due.
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "加载中...");
        ASSERT_EQ(api.calls.back().api, c.api);
        EXPECT_EQ(api.calls.back().body, (nlohmann::json{{"orderId", order->id}}));
        // The failure comes first, on the same order: the HUD goes, the state stays short of
        // "delivered", and the action can be repeated.
        api.failLatest(c.api);
        stage.settle();
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "");
        EXPECT_NE(order->state, "delivered");

        c.sign ? screen->orderCellSign(order) : screen->orderCellConsume(order);
        onlyAlert()->pressButton("确定");
        api.succeedLatest(c.api, nullptr);
        EXPECT_EQ(order->state, "delivered");
        // The appraisal is looked for only after extra time has passed, since it does not have to
        // be on top as soon as the answer arrives.
        stage.settle(0.5);
        auto* appraisal = dynamic_cast<ZOPStarRatingViewController*>(stage.top());
        ASSERT_NE(appraisal, nullptr);
        EXPECT_EQ(appraisal->order_id(), order->id);
        appraisal->deliverView().setRating(5);
        appraisal->productView().setRating(4);
        // Submits the two ratings. Nothing is sent to the server by hand here: the appraisal
        // request has to come from this call for the next line to answer it.
        appraisal->rightButton();
        api.succeedLatest("zop.O.appraiseAdd", nullptr);
        // The appraisal is opened for an order id, yet its success has to reach the order object
        // that the row holds.
        EXPECT_EQ(order->state, "userappraised") << "an accepted appraisal moves the row's order on";
        // Drops the appraisal and the list, so the next round opens its own list from the root.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

// The steward's number has to be asked from the server by order id, while the shop's number is
// read from the order's partner. Both end in a sheet whose button is the number.
TEST_F(OrdersScreen, PhonesOfferTheNumberAndNothingWithoutOne) {
    auto screen = open("");
    auto order = makeOrder(Shop::ToHome, "delivering2");
    screen->orderCellContactSteward(order);
    ASSERT_EQ(api.calls.back().api, "zop.O.ordersteward");
    EXPECT_EQ(api.calls.back().body, (nlohmann::json{{"orderId", order->id}}));
    api.succeedLatest("zop.O.ordersteward", {{"id", 3}, {"name", "王师傅"}, {"mobile", "13900001111"}});
    auto sheet = onlySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "13900001111");
    // Closed before the next step, so that the null expected below means that no new sheet came
    // up.
    sheet->pressButton("取消");

    // A steward built with no values has no number to offer, so no sheet may appear.
    screen->contactSteward(ZOPSteward());
    EXPECT_EQ(onlySheet(), nullptr);

    auto shop = makeOrder(Shop::ToHome, "delivering");
    shop->partner->rawMobile = "057188886666";
    screen->orderCellContactPartner(shop);
    ASSERT_NE(onlySheet(), nullptr);
    // Pressing the number closes the sheet and opens a tel address made from it, which the handler
    // registered in the fixture accepts.
    EXPECT_TRUE(onlySheet()->pressButton("057188886666"));
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"tel:057188886666"});
    // The same order with its number taken away: the action must now offer nothing.
    shop->partner->rawMobile.clear();
    screen->orderCellContactPartner(shop);
    EXPECT_EQ(onlySheet(), nullptr);
}

TEST_F(OrdersScreen, TheCodeTheShopAndTheLogisticsPageOpenForTheRow) {
    auto screen = open("N");
    auto code = makeOrder(Shop::AtShop, "pay");
    screen->orderCellShowConsumption(code);
    // The code is shown as a cover laid on the window, not as a pushed screen, so it is looked for
    // as the window's last subview.
    auto* cover = stage.window().subviews().empty()
                      ? nullptr
                      : dynamic_cast<ZOPBarCodeView*>(stage.window().subviews().back().get());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->barCode(), code->coupon);
    // Takes the cover away before the next row action.
    cover->cancelView();
    stage.settle();

    screen->orderCellComeToShop(code);
    stage.settle();
    ASSERT_NE(standIn(), nullptr);
    EXPECT_EQ(standIn()->className(), "ZOPPartnerViewController");
    EXPECT_EQ(standIn()->properties()["partnerId"], code->partner->id);
    // Needed because standIn() looks at the top screen: without the pop, the next check could pass
    // on the old one.
    stage.navigation().popViewController(false);
    stage.settle();

    struct Case {
        Shop shop;
        std::int64_t isExpress;
        const char* parameter;  // null: no address
    };
    // Which address the logistics page gets. A flash sale with is_express 1 uses the first
    // parameter, and with 2 it gets none. A retailer order uses the second parameter even with 0.
    // A to-home order gets none even with 1. The page opens in all four cases.
    for (const auto& c : {Case{Shop::FlashSale, 1, "logistics_vuz_url"}, Case{Shop::FlashSale, 2, nullptr},
                          Case{Shop::Retailer, 0, "logistics_yhd_url"}, Case{Shop::ToHome, 1, nullptr}}) {
        auto order = makeOrder(c.shop, "delivering2", [&](ZOPOrder& o) { o.is_express = c.isExpress; });
        screen->ordeCellExpress(order);
        stage.settle();
        ASSERT_NE(standIn(), nullptr);
        EXPECT_EQ(standIn()->className(), "ZOPWebviewController");
        // The address is the configured value with the order id appended in decimal. Without a
        // parameter the properties must be an empty object, not an empty url.
        const nlohmann::json expected =
            c.parameter ? nlohmann::json{{"url", services::Analytics::shared().configParams(c.parameter) +
                                                     std::to_string(order->id)}}
                        : nlohmann::json::object();
        EXPECT_EQ(standIn()->properties(), expected);
        stage.navigation().popViewController(false);
        stage.settle();
    }
}

TEST_F(OrdersScreen, TheWalletPaysTheRowsOrderAndItsSuccessOpensTheResultForIt) {
    auto screen = open("");
    // One decimal on purpose: the wallet's amount must come out with two, so "19.4" becomes
    // "19.40".
    auto order = makeOrder(Shop::ToHome, "unpay", [](ZOPOrder& o) { o.rawPrice = "19.4"; });
    screen->orderCellPay(order);
    auto sheet = onlySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "选择支付方式");
    sheet->pressButton("支付宝");
    auto& wallet = ZOPPayOrder::sharedInstance();
    ASSERT_NE(wallet.order(), nullptr);
    EXPECT_EQ(wallet.order()->tradeNO, order->order_md5);
    EXPECT_EQ(wallet.order()->productName, "Quilvane订单:" + order->order_md5_16());
    EXPECT_EQ(wallet.order()->amount, "19.40");
    // The wallet holds the order weakly. lock() gives it back here because the test still owns it.
    EXPECT_EQ(wallet.model().lock(), order);
    // Without the merchant's key here the wallet is not started: the failure is told.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "付款失败");

    // The start failed above, so the wallet is told by hand which trade it is waiting for. Only
    // then is the result passed in.
    wallet.awaitForTesting(order->order_md5);
    wallet.paymentResultDic({{"resultStatus", "9000"}, {"memo", ""}, {"result", ""}});
    stage.settle(0.5);
    auto* result = dynamic_cast<ZOPPaySuccessViewController*>(stage.top());
    ASSERT_NE(result, nullptr);
    // The result itself names no order. The id must come from the order the wallet remembered when
    // the row was paid.
    EXPECT_EQ(result->orderId(), order->id);
}

TEST_F(OrdersScreen, WeChatPaysAgainWithTheServersPrepayIdOrSaysTheReorderFailed) {
    auto screen = open("");
    auto order = makeOrder(Shop::ToHome, "unpay");
    screen->orderCellPay(order);
    onlySheet()->pressButton("微信支付");
    ASSERT_EQ(api.calls.back().api, "zop.O.replaceorder");
    // Paying again starts with a request to the server for this order, with "wx" naming the
    // service. The wallet gets the order only after the answer.
    EXPECT_EQ(api.calls.back().body, (nlohmann::json{{"orderId", order->id}, {"service", "wx"}}));
    api.succeedLatest("zop.O.replaceorder", {{"prepay_id", ""}, {"mch_id", "1230000109"}});
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "下单出错了");
    // After an answer that cannot be paid with, the wallet must not keep the order, or a later
    // result could be matched to it.
    EXPECT_EQ(ZOPWXPayOrder::sharedInstance().model(), nullptr);
    // Removes the failure text so that it does not carry over into the second attempt.
    stage.clearHud();

    screen->orderCellPay(order);
    onlySheet()->pressButton("微信支付");
    api.succeedLatest("zop.O.replaceorder", {{"prepay_id", "wx201410272009395522657a690389285100"},
                                             {"mch_id", "1230000109"},
                                             {"wxparam", {{"appid", "wxd930ea5d5a258f4f"}}}});
    // A usable answer hands the row's own order to the wallet, the same pointer, so that its
    // result can be tied back to it.
    EXPECT_EQ(ZOPWXPayOrder::sharedInstance().model(), order);
}

}  // namespace
