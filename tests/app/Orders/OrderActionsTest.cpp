/*
 * Drives the order detail screen's actions against a scripted server, and checks the order rules
 * directly in two plain tests. In the usual path a test builds an order, open() pushes the detail
 * and answers its load, and the test then presses a button or calls an action and answers the
 * request that went out. What it checks is the HUD, the order's state, the analytics events and
 * the screen on top of the stack. The wallets, alerts, sheets, settings and application are shared
 * by the process, so the fixture puts them back after each test. Tests that loop over cases pop to
 * the root between them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPSteward.h"
#include "app/Model/ZOPTeam.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPAfterSaleViewController.h"
#include "app/Orders/ZOPComplaintViewController.h"
#include "app/Orders/ZOPOrderRules.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "app/Orders/ZOPRefundViewController.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// The last of the visible alerts, or null when none is up, so a test can also check that nothing
// was asked.
std::shared_ptr<ui::AlertView> shownAlert() {
    const auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

std::shared_ptr<ui::ActionSheet> shownSheet() {
    const auto sheets = ui::ActionSheet::visibleSheets();
    return sheets.empty() ? nullptr : sheets.back();
}

// Reads the titles by index with the cancel button included, so an expected list ends with 取消.
std::vector<std::string> sheetTitles(const ui::ActionSheet& sheet) {
    std::vector<std::string> titles;
    for (std::int64_t i = 0; i < sheet.numberOfButtons(); ++i) titles.push_back(sheet.buttonTitleAtIndex(i));
    return titles;
}

// A HUD object can exist without being seen, so it counts only when it has a superview and is not
// hidden. No key window, no HUD and an unseen HUD all give "".
std::string windowHud() {
    ui::Window* window = ui::Window::keyWindow();
    auto hud = window ? getExistHUD(*window) : nullptr;
    return hud && hud->superview() != nullptr && !hud->isHidden() ? hud->labelText() : "";
}

// The analytics events counted since `from` records.
std::vector<std::string> eventsSince(std::size_t from) {
    // `from` is an index into the records of every kind, and the filter for events comes after it;
    // a mark made by counting events alone would start at the wrong place.
    std::vector<std::string> names;
    const auto& records = services::Analytics::shared().records();
    for (std::size_t i = from; i < records.size(); ++i) {
        if (records[i].kind == "event") names.push_back(records[i].name);
    }
    return names;
}

// Taken just before an action and handed to eventsSince(). The records are shared and keep
// growing, so without a mark the events of earlier cases would be counted too.
std::size_t eventMark() {
    return services::Analytics::shared().records().size();
}

class OrderActions : public ::testing::Test {
  protected:
    OrderActions() {
        registerOrdersScreens();
        core::Application::shared().resetForTesting();
        // Answers true for any tel link, so calls end here and the tests read them back from
        // openedURLs().
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
    }
    ~OrderActions() override {
        // A failed ASSERT can end a test with an alert or a sheet still up, and the next test's
        // shownAlert() or shownSheet() would then find it. The stage and the server still exist at
        // this point, since members are destroyed after this body.
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // Sheets are closed through their own cancel button, so none of their actions is started
        // here.
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        core::Application::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }

    // The detail of an order the server answers with as it is.
    std::shared_ptr<ZOPOrderViewController> open(const std::shared_ptr<ZOPOrder>& order) {
        // The order is set before the push, and the load that follows is answered with the same
        // order's JSON, so the screen ends up showing what the test built. The expectation fails
        // if the push sent no such request.
        auto screen = std::make_shared<ZOPOrderViewController>();
        screen->setOrder(order);
        stage.push(screen);
        EXPECT_TRUE(server.succeedLatest("zop.O.order", order->toJSON()));
        stage.settle();
        return screen;
    }
    // The screen pushed above `screen` as the stand-in of another subsystem's screen.
    ZOPStandInViewController* pushedStandIn() { return dynamic_cast<ZOPStandInViewController*>(stage.top()); }
    // The order form pushed above the detail, by its class name, with the order it holds.
    struct PushedForm {
        std::string className;
        std::shared_ptr<ZOPOrder> order;
    };
    PushedForm pushedForm() {
        if (auto* refund = dynamic_cast<ZOPRefundViewController*>(stage.top()))
            return {ZOPRefundViewController::kClassName, refund->order()};
        if (auto* complaint = dynamic_cast<ZOPComplaintViewController*>(stage.top()))
            return {ZOPComplaintViewController::kClassName, complaint->order()};
        if (auto* afterSale = dynamic_cast<ZOPAfterSaleViewController*>(stage.top()))
            return {ZOPAfterSaleViewController::kClassName, afterSale->order()};
        return {};
    }

    // The declaration order matters: members are destroyed in reverse, so the stage goes first,
    // while the server and the resident still exist.
    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
};

TEST(OrderRules, ConfirmingReceiptFitsTheKindAndState) {
    struct Case {
        Shop shop;
        std::string state;
        std::string followUpState;  // "" for none
        bool vuz, toHome;
    };
    // Flash-sale and group-buy orders can only be signed the one way, to-home and retailer orders
    // only the other, and no row expects both. A "replenishing" flash-sale order is judged by its
    // follow-up order: "delivering2" there allows signing, while "delivering" or no follow-up at
    // all does not.
    const std::vector<Case> cases{
        {Shop::FlashSale, "delivering2", "", true, false},
        {Shop::FlashSale, "arbitrating", "", true, false},
        {Shop::FlashSale, "replenishing", "delivering2", true, false},
        {Shop::FlashSale, "replenishing", "delivering", false, false},
        {Shop::FlashSale, "replenishing", "", false, false},
        {Shop::FlashSale, "delivering", "", false, false},
        {Shop::FlashSale, "refundreq", "", false, false},
        {Shop::GroupBuy, "delivering2", "", true, false},
        {Shop::ToHome, "delivering", "", false, true},
        {Shop::ToHome, "refundreq", "", false, true},
        {Shop::ToHome, "refunddeny", "", false, true},
        {Shop::ToHome, "arbitrating", "", false, true},
        {Shop::ToHome, "delivering2", "", false, false},
        {Shop::ToHome, "pay", "", false, false},
        {Shop::Retailer, "delivering", "", false, true},
        {Shop::AtShop, "delivering", "", false, false},
        {Shop::AtShop, "arbitrating", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ordertest::nameOf(c.shop) + "/" + c.state + "/" + c.followUpState);
        auto order = makeOrder(c.shop, c.state);
        // A follow-up is added just where the row names one, so the row with "replenishing" and ""
        // tests an order that has none.
        if (!c.followUpState.empty()) ordertest::addFollowUp(*order, c.followUpState);
        EXPECT_EQ(ZOPOrderRules::signsVUZ(*order), c.vuz);
        EXPECT_EQ(ZOPOrderRules::signsToHome(*order), c.toHome);
    }
}

TEST(OrderRules, LogisticsPagesOfCourierAndRetailerOrdersOnly) {
    // The page addresses are not built in: they come from the online parameters, which are read
    // from a file whose path stands in the settings.
    const std::string path = core::DataFolder::file("order-rules-parameters.json");
    std::ofstream(path) << nlohmann::json{{"logistics_vuz_url", "https://w.example/vuz?id="},
                                          {"logistics_yhd_url", "https://w.example/yhd?id="}}
                               .dump();
    // The path must be in the settings before updateOnlineConfig() runs, or the parameters would
    // be read without these addresses.
    core::Settings::shared().setForTesting({{"analyticsParametersFile", path}});
    services::Analytics::shared().updateOnlineConfig();
    struct Case {
        Shop shop;
        std::int64_t isExpress;
        std::string prefix;  // "" for no address
    };
    // A flash-sale order has a page when is_express is 1 and none when it is 0. A retailer order
    // has its page either way, and a to-home order has none even with is_express at 1.
    for (const Case& c : std::vector<Case>{{Shop::FlashSale, 1, "https://w.example/vuz?id="},
                                           {Shop::FlashSale, 0, ""},
                                           {Shop::GroupBuy, 1, "https://w.example/vuz?id="},
                                           {Shop::Retailer, 0, "https://w.example/yhd?id="},
                                           {Shop::Retailer, 1, "https://w.example/yhd?id="},
                                           {Shop::ToHome, 1, ""},
                                           {Shop::AtShop, 0, ""}}) {
        SCOPED_TRACE(ordertest::nameOf(c.shop) + std::to_string(c.isExpress));
        auto order = makeOrder(c.shop, "delivering2", [&](ZOPOrder& o) { o.is_express = c.isExpress; });
        const auto url = ZOPOrderRules::logisticsURL(*order);
        if (c.prefix.empty()) {
            EXPECT_FALSE(url.has_value());
        } else {
            // The address is the prefix followed by the order's id, so an id of 42 would end in
            // "?id=42". value_or turns a missing address into a failed comparison instead of a
            // throw.
            EXPECT_EQ(url.value_or(""), c.prefix + std::to_string(order->id));
        }
    }
    // Analytics is shared, so it is made to read its parameters again under empty settings before
    // other tests run.
    core::Settings::shared().setForTesting(nlohmann::json::object());
    services::Analytics::shared().updateOnlineConfig();
}

TEST_F(OrderActions, TheBarButtonActsByItsTag) {
    struct Case {
        Shop shop;
        std::string state;
        std::int64_t tag;
        std::string expect;  // "alert:<title>", "sheet:<title>", "appraisal" or "nothing"
    };
    // Tags 1 and 2 both ask to confirm receipt, 1 for a to-home order and 2 for a flash-sale one;
    // 3 opens the appraisal and 4 offers the ways to pay. The rows that expect "nothing" use an
    // unknown tag, or a known one that does not fit the order's kind or state.
    const std::vector<Case> cases{
        {Shop::ToHome, "delivering", 1, "alert:确认收货"},
        {Shop::FlashSale, "delivering2", 2, "alert:确认收货"},
        {Shop::ToHome, "delivered", 3, "appraisal"},
        {Shop::ToHome, "unpay", 4, "sheet:选择支付方式"},
        {Shop::ToHome, "delivering", 0, "nothing"},
        {Shop::ToHome, "delivering", 7, "nothing"},
        {Shop::FlashSale, "delivering2", 1, "nothing"},  // a to-home confirm does not fit a flash-sale order
        {Shop::ToHome, "delivering", 2, "nothing"},
        {Shop::ToHome, "pay", 3, "nothing"},  // only state 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ordertest::nameOf(c.shop) + "/" + c.state + "/" + std::to_string(c.tag));
        auto screen = open(makeOrder(c.shop, c.state));
        // The tag is set by hand once the order has loaded, replacing the screen's own choice.
        // That makes it possible to try pairs of tag and order that the screen would not offer.
        screen->foot()->setTag(c.tag);
        const std::size_t mark = eventMark();
        screen->footTap();
        stage.settle();
        const auto alert = shownAlert();
        const auto sheet = shownSheet();
        // rfind with position 0 tests for a prefix. "alert:" and "sheet:" are both six characters
        // long, so substr(6) leaves the expected title in either branch.
        if (c.expect.rfind("alert:", 0) == 0) {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), c.expect.substr(6));
            EXPECT_EQ(alert->message(), "请确保您已经收到货品,是否要确认收货");
            // The alert has to go before the next case, or shownAlert() would find it there and a
            // "nothing" row would fail.
            alert->pressButton("取消");
        } else if (c.expect.rfind("sheet:", 0) == 0) {
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->title(), c.expect.substr(6));
            EXPECT_EQ(sheetTitles(*sheet), (std::vector<std::string>{"支付宝", "微信支付", "取消"}));
            sheet->pressButton("取消");
        } else if (c.expect == "appraisal") {
            auto* appraisal = dynamic_cast<ZOPStarRatingViewController*>(stage.top());
            ASSERT_NE(appraisal, nullptr);
            EXPECT_EQ(appraisal->order_id(), screen->order()->id);
            EXPECT_EQ(eventsSince(mark), std::vector<std::string>{"kUMEstimateOrder"});
        } else {
            EXPECT_EQ(alert, nullptr);
            EXPECT_EQ(sheet, nullptr);
            EXPECT_EQ(stage.top(), screen.get());
        }
        stage.settle();
        // Takes away the detail, and the appraisal if one was pushed, so the next case starts from
        // the root again.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(OrderActions, CancellingAsksFirstAndEndsWithNoButtons) {
    auto screen = open(makeOrder(Shop::ToHome, "unpay"));
    // open() has already sent a request, so the check for 否 compares with this count and not with
    // zero.
    const std::size_t before = server.calls.size();
    screen->cancelOrder();
    auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "是否取消该订单？");
    alert->pressButton("否");
    stage.settle();
    EXPECT_EQ(server.calls.size(), before) << "否 sends nothing";
    screen->cancelOrder();
    shownAlert()->pressButton("是");
    // Read before the server answers, since the text changes to 已取消 with the answer.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "取消中...");
    ASSERT_EQ(server.calls.back().api, "zop.O.cancelOrder");
    EXPECT_EQ(server.calls.back().body["orderId"], screen->order()->id);
    // The answer carries no order, so the cancelled state checked below is set by the app itself
    // and not read from the server.
    server.succeedLatest("zop.O.cancelOrder", nullptr);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "已取消");
    stage.settle();
    EXPECT_EQ(screen->order()->orderState(), 6);
    EXPECT_TRUE(screen->foot()->isHidden());
    EXPECT_TRUE(screen->leftButton()->isHidden());
    for (const auto& item : screen->navigationItem().rightBarButtonItems()) {
        // An item may be null, or its custom view may be something other than a button; the cast
        // gives null in both cases and the item is passed over.
        auto* button = dynamic_cast<ui::Button*>(item ? item->customView().get() : nullptr);
        if (button) EXPECT_EQ(button->currentTitle(), "");
    }
}

TEST_F(OrderActions, AFailedActionOnlyRemovesTheHud) {
    auto screen = open(makeOrder(Shop::FlashSale, "delivering2"));
    screen->signVUZ();
    shownAlert()->pressButton("确定");
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "加载中...");
    ASSERT_TRUE(server.failLatest("zop.O.orderSign"));
    stage.settle();
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "");
    // The state must not move ahead of the server: after a failure the order can still be
    // confirmed, and no appraisal opens.
    EXPECT_EQ(screen->order()->state, "delivering2");
    EXPECT_EQ(stage.top(), screen.get()) << "no appraisal";
}

TEST_F(OrderActions, ConfirmingReceiptSignsTheOrderItselfThenOpensTheAppraisal) {
    struct Case {
        Shop shop;
        std::string state;
        std::string api;
    };
    // The order's kind decides the request: orderSign for flash-sale orders and orderConsume for
    // to-home ones, whatever state allowed the signing.
    for (const Case& c : std::vector<Case>{{Shop::FlashSale, "arbitrating", "zop.O.orderSign"},
                                           {Shop::FlashSale, "replenishing", "zop.O.orderSign"},
                                           {Shop::ToHome, "refunddeny", "zop.O.orderConsume"}}) {
        SCOPED_TRACE(c.state);
        auto order = makeOrder(c.shop, c.state);
        // A "replenishing" order can be signed only while its follow-up is in "delivering2", so
        // without this line footTap() would raise no alert.
        if (c.state == "replenishing") ordertest::addFollowUp(*order, "delivering2");
        auto screen = open(order);
        const std::size_t mark = eventMark();
        screen->footTap();
        ASSERT_NE(shownAlert(), nullptr);
        shownAlert()->pressButton("确定");
        // The event is counted on pressing 确定, before the server has answered.
        EXPECT_EQ(eventsSince(mark), std::vector<std::string>{"kUMConfirmReceived"});
        ASSERT_EQ(server.calls.back().api, c.api);
        EXPECT_EQ(server.calls.back().body["orderId"], screen->order()->id) << "not the follow-up order";
        server.succeedLatest(c.api, nullptr);
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "已确认");
        stage.settle();
        // The server sent no data with its answer, so "delivered" comes from the app's own change
        // to the order.
        EXPECT_EQ(screen->order()->state, "delivered");
        auto* appraisal = dynamic_cast<ZOPStarRatingViewController*>(stage.top());
        ASSERT_NE(appraisal, nullptr);
        EXPECT_EQ(appraisal->order_id(), screen->order()->id);
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(OrderActions, AnAcceptedAppraisalLeavesADisabledAppraisedButton) {
    auto screen = open(makeOrder(Shop::ToHome, "delivered"));
    ASSERT_EQ(screen->foot()->currentTitle(), "评价");
    screen->footTap();
    stage.settle();
    auto* appraisal = dynamic_cast<ZOPStarRatingViewController*>(stage.top());
    ASSERT_NE(appraisal, nullptr);
    // Both ratings are set before the form is sent, as the resident would do by tapping the stars.
    appraisal->deliverView().setRating(5);
    appraisal->productView().setRating(4);
    appraisal->rightButton();
    ASSERT_TRUE(server.succeedLatest("zop.O.appraiseAdd", nullptr));
    // Nothing here pops the appraisal: once accepted it has to leave by itself and uncover the
    // detail.
    stage.settle(1.0);
    EXPECT_EQ(stage.top(), screen.get());
    // The detail was not loaded again, so it must have learned of the appraisal from the app.
    EXPECT_EQ(screen->order()->state, "userappraised");
    EXPECT_EQ(screen->foot()->currentTitle(), "已评价");
    EXPECT_FALSE(screen->foot()->isEnabled());
}

TEST_F(OrderActions, TheWalletIsHandedTheOrderAndItsOutcomeIsShown) {
    // The digest and the raw price are what the wallet order is made from, so both get known
    // values here.
    auto order = makeOrder(Shop::ToHome, "unpay", [](ZOPOrder& o) {
        o.order_md5 = "0123456789abcdef0123456789abcdef";
        o.rawPrice = "36.5";
    });
    auto screen = open(order);
    screen->pay();
    shownSheet()->pressButton("支付宝");
    // No merchant key in the settings: the wallet order is made but not signed, so it fails at once.
    const auto wallet = ZOPPayOrder::sharedInstance().order();
    ASSERT_NE(wallet, nullptr);
    // The trade number is the whole digest. The product name takes 16 characters from the ninth
    // on, in capitals: after "01234567" come "89abcdef" and "01234567", giving 89ABCDEF01234567.
    EXPECT_EQ(wallet->tradeNO, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(wallet->productName, "Quilvane订单:89ABCDEF01234567");
    EXPECT_EQ(wallet->productDescription, wallet->productName);
    // The amount is written with two decimals, so a raw "36.5" becomes "36.50".
    EXPECT_EQ(wallet->amount, "36.50");
    EXPECT_EQ(wallet->itBPay, "15m");
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "付款失败");

    // The answers the wallet can give, by their texts; the paid order is the one handed over, even after a
    // state notice replaced the screen's copy.
    const std::int64_t paidId = screen->order()->id;
    // The state is set on a copy, and after settle() the screen holds another object than `order`.
    // From here on the paid order can be recognised by its id but not by its pointer.
    ZOPOrder replaced = *screen->order();
    replaced.zop_setState("unpay");
    stage.settle();
    ASSERT_NE(screen->order().get(), order.get());
    // An answer with a memo shows the memo. The next one has status 4000 and no memo, so the
    // general 付款失败 appears instead, and 9000 counts as paid.
    ZOPPayOrder::sharedInstance().paymentResult(
        AlixPayResult::fromJson({{"resultStatus", "6001"}, {"memo", "用户中途取消"}}));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "用户中途取消");
    ZOPPayOrder::sharedInstance().paymentResult(AlixPayResult::fromJson({{"resultStatus", "4000"}}));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "付款失败");
    ZOPPayOrder::sharedInstance().paymentResult(AlixPayResult::fromJson({{"resultStatus", "9000"}}));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "付款成功，正在处理...");
    stage.settle();
    EXPECT_NE(stage.top(), screen.get());
    ASSERT_NE(stage.top(), nullptr);
    EXPECT_NE(dynamic_cast<ZOPPaySuccessViewController*>(stage.top()), nullptr);
    // The result screen is itself a kind of ZOPOrderViewController, so its id can be read through
    // this cast. A reference cast throws when the type is wrong, which is why the top screen is
    // checked first.
    EXPECT_EQ(dynamic_cast<ZOPOrderViewController&>(*stage.top()).orderId(), paidId);
}

TEST_F(OrderActions, WeChatIsOpenedOnlyWithUsablePrepayData) {
    struct Case {
        std::string name;
        bool fail;
        nlohmann::json data;
        bool opened;
    };
    // A request can succeed and still bring nothing to pay with: a missing, null or empty
    // prepay_id must end like a failed request, with 下单出错了 and no order handed over.
    const std::vector<Case> cases{
        {"missing", false, {{"mch_id", "1900000109"}}, false},
        {"null", false, {{"prepay_id", nullptr}, {"mch_id", "1900000109"}}, false},
        {"empty", false, {{"prepay_id", ""}, {"mch_id", "1900000109"}}, false},
        {"failed", true, nullptr, false},
        {"usable",
         false,
         {{"prepay_id", "wx42"}, {"mch_id", "1900000109"}, {"wxparam", {{"sign", "x"}}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The WeChat object is shared, so a model left by an earlier case could be mistaken for
        // one set in this case.
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        auto screen = open(makeOrder(Shop::FlashSale, "unpay"));
        screen->pay();
        shownSheet()->pressButton("微信支付");
        ASSERT_EQ(server.calls.back().api, "zop.O.replaceorder");
        EXPECT_EQ(server.calls.back().body["service"], "wx");
        if (c.fail) {
            server.failLatest("zop.O.replaceorder");
        } else {
            server.succeedLatest("zop.O.replaceorder", c.data);
        }
        // Compares two truths: the error text must be there exactly when WeChat was not opened. In
        // the usable case any other text passes.
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen) == "下单出错了", !c.opened);
        // A comparison of pointers: when opened, the model is the very order the screen holds and
        // not an equal copy.
        EXPECT_EQ(ZOPWXPayOrder::sharedInstance().model() == screen->order(), c.opened);
        stage.clearHud();
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
    // The members of "wxparam" are lifted to the top level and the outer fields are laid over
    // them, so the outer "wx42" replaces the inner "old" and mch_id is kept beside them.
    const auto fields = ZOPWXPayOrder::prepayParams(
        {{"prepay_id", "wx42"}, {"mch_id", "1900000109"}, {"wxparam", {{"sign", "x"}, {"prepay_id", "old"}}}},
        "prepay_id");
    // Must stop the test here, since the next line dereferences the result.
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, (nlohmann::json{{"sign", "x"}, {"prepay_id", "wx42"}, {"mch_id", "1900000109"}}));
}

TEST_F(OrderActions, WeChatOutcomesGoToTheKeyWindowOrTheResultScreen) {
    auto order = makeOrder(Shop::FlashSale, "unpay");
    auto screen = open(order);
    auto& weChat = ZOPWXPayOrder::sharedInstance();
    // The delegate and the model are set by hand because this test goes straight to the outcomes,
    // without pay() and its prepay request.
    weChat.setDelegate(
        std::dynamic_pointer_cast<ZOPWXPayOrderDelegate>(std::shared_ptr<ZOPOrderViewController>(screen)));
    weChat.setModel(order);
    screen->wxpayFailed(weChat);
    // A failure is shown on the key window, whereas the success below has its HUD on the detail
    // screen itself.
    EXPECT_EQ(windowHud(), weChat.errMsg());
    screen->wxpaySuccess(weChat);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "付款成功，正在处理...");
    stage.settle();
    ASSERT_NE(stage.top(), screen.get());
    EXPECT_EQ(dynamic_cast<ZOPOrderViewController&>(*stage.top()).orderId(), order->id);
}

TEST_F(OrderActions, TheShopSheetCallsAndFindsTheShop) {
    struct Case {
        std::string phone;
        std::string call;  // the link opened, "" for none
    };
    // Only digits end up in the link in these cases: "0571-8888 6666" loses its dash and space,
    // and "123;rm -rf" keeps just 123. A number without any digit opens nothing.
    for (const Case& c : std::vector<Case>{{"0571-8888 6666", "tel:057188886666"},
                                           {"", ""},
                                           {"请到店咨询", ""},
                                           {"123;rm -rf", "tel:123"}}) {
        SCOPED_TRACE(c.phone);
        auto order = makeOrder(Shop::ToHome, "delivering", [&](ZOPOrder& o) {
            o.partner->rawMobile = c.phone;
            o.partner->address = "文一西路 1 号";
            o.partner->lati = 30.2741;
            o.partner->longi = 120.15515;
        });
        auto screen = open(order);
        // Resetting drops the links opened by earlier cases, and the handler is registered again
        // afterwards so that it is in place for this one.
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
        const std::size_t mark = eventMark();
        screen->orderCellContactPartner(*order);
        auto sheet = shownSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), "");
        // The first button shows the number as the shop wrote it, even when it is empty or cannot
        // be dialled.
        EXPECT_EQ(sheetTitles(*sheet), (std::vector<std::string>{c.phone, "店铺地址", "取消"}));
        // Pressed by index, because its title changes with the case and may be empty.
        sheet->pressButtonAtIndex(0);
        const auto opened = core::Application::shared().openedURLs();
        if (c.call.empty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{c.call});
        }
        // The first sheet ended with the press above, so the shop is asked for again; this is why
        // kUMContactStore is expected twice.
        screen->orderCellContactPartner(*order);
        shownSheet()->pressButton("店铺地址");
        stage.settle();
        auto* map = pushedStandIn();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->className(), "MapViewController");
        EXPECT_EQ(map->properties()["mapType"], 1);
        // The coordinates are passed on as text with eight decimals: 30.2741 becomes "30.27410000"
        // and 120.15515 becomes "120.15515000".
        EXPECT_EQ(map->properties()["navDic"], (nlohmann::json{{"address", "文一西路 1 号"},
                                                               {"city", "杭州市"},
                                                               {"from_map_type", "google"},
                                                               {"google_lat", "30.27410000"},
                                                               {"google_lng", "120.15515000"},
                                                               {"region", "翠苑鲜果铺"}}));
        const std::vector<std::string> events = eventsSince(mark);
        // A number that can be dialled gives four events in this order. Otherwise the call event
        // is left out and three remain, though the button was pressed all the same.
        std::vector<std::string> expected{"kUMContactStore"};
        if (!c.call.empty()) expected.push_back("kUMContactStoreToCall");
        expected.push_back("kUMContactStore");
        expected.push_back("kUMContactStoreToApproach");
        EXPECT_EQ(events, expected);
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(OrderActions, ServiceAndStewardNumbersAreOfferedOnlyWhenDialable) {
    // The same number serves twice in each round, first as the order's service number and then as
    // the steward's, since both must follow the same rule.
    for (const std::string& number : {std::string("400-820-8820"), std::string(""), std::string("无")}) {
        SCOPED_TRACE(number);
        auto order = makeOrder(Shop::ToHome, "delivering", [&](ZOPOrder& o) { o.service_mobile = number; });
        auto screen = open(order);
        screen->orderCellContactService(*order);
        const bool dialable = number == "400-820-8820";
        // Unlike the shop's sheet, which still has an address to offer, this one does not appear
        // at all when the number cannot be dialled.
        ASSERT_EQ(shownSheet() != nullptr, dialable);
        if (dialable) {
            EXPECT_EQ(sheetTitles(*shownSheet()), (std::vector<std::string>{number, "取消"}));
            shownSheet()->pressButtonAtIndex(0);
            EXPECT_EQ(core::Application::shared().openedURLs().back(), "tel:4008208820");
        }
        // The steward's number is not in the order: it is asked from the server, and the sheet can
        // come only after the answer.
        screen->orderCellContactSteward(*order);
        ASSERT_EQ(server.calls.back().api, "zop.O.ordersteward");
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "") << "no HUD";
        server.succeedLatest("zop.O.ordersteward", {{"id", 3}, {"name", "王管家"}, {"mobile", number}});
        EXPECT_EQ(shownSheet() != nullptr, dialable);
        // Closes the steward's sheet, or the next round would find it where none is expected.
        if (dialable) shownSheet()->pressButton("取消");
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(OrderActions, InterventionIsAskedThenTakenWithEmptyTexts) {
    auto order = makeOrder(Shop::ToHome, "refunddeny");
    auto screen = open(order);
    screen->orderCellIntervention(*order);
    auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "确认申请");
    EXPECT_EQ(alert->message(), "");
    alert->pressButton("确定");
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "") << "no loading HUD";
    ASSERT_EQ(server.calls.back().api, "zop.O.orderarbitrate");
    // No form is filled in for this request, so the reason goes out as 0 and the description and
    // image as empty strings rather than being left out.
    const auto& body = server.calls.back().body;
    EXPECT_EQ(body["orderId"], order->id);
    EXPECT_EQ(body["reason"], 0);
    EXPECT_EQ(body["desc"], "");
    EXPECT_EQ(body["image"], "");
    // The answer is empty, so the new state and the changed button below come from the app and not
    // from a reloaded order.
    server.succeedLatest("zop.O.orderarbitrate", nullptr);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "平台已受理");
    stage.settle();
    EXPECT_EQ(screen->order()->orderState(), 12);
    EXPECT_EQ(screen->foot()->currentTitle(), "确认收货") << "the bar follows the new state";
}

TEST_F(OrderActions, RowsOpenTheirScreens) {
    struct Case {
        std::string name;
        Shop shop;
        // Takes the screen and the order it holds after loading; the lambdas in the table are
        // generic so that each can ignore what it does not need.
        std::function<void(ZOPOrderViewController&, const ZOPOrder&)> act;
        std::string screen;  // "" for nothing pushed
        // Receives the pushed screen's properties as JSON. It is empty where the class name alone
        // is enough.
        std::function<void(const nlohmann::json&)> check;
    };
    const auto team = std::make_shared<ZOPTeam>();
    team->id = 701;
    team->title = "土鸡蛋 10枚装";
    const std::vector<Case> cases{
        {"shop", Shop::ToHome, [](auto& s, auto& o) { s.orderCellShowPartner(o); },
         "ZOPPartnerViewController", [](const nlohmann::json& p) { EXPECT_EQ(p["partner"]["id"], 31); }},
        {"flash-sale shop", Shop::FlashSale, [](auto& s, auto& o) { s.orderCellShowVUZ(o); },
         "ZOPFBITeamsViewController", nullptr},
        {"refund", Shop::ToHome, [](auto& s, auto& o) { s.orderCellRefund(o); }, "ZOPRefundViewController",
         [](const nlohmann::json& p) { EXPECT_EQ(p["order"]["state"], "delivering"); }},
        {"after-sale", Shop::FlashSale, [](auto& s, auto& o) { s.orderCellAfterSale(o); },
         "ZOPAfterSaleViewController", [](const nlohmann::json& p) { EXPECT_TRUE(p["order"].is_object()); }},
        {"complaint", Shop::ToHome, [](auto& s, auto& o) { s.orderCellComplaintShop(o); },
         "ZOPComplaintViewController",
         [](const nlohmann::json& p) { EXPECT_EQ(p["order"]["partner"]["id"], 31); }},
        {"item", Shop::ToHome, [team](auto& s, auto&) { s.orderTeamViewWithTeam(team); },
         "ZOPTeamViewController", [](const nlohmann::json& p) { EXPECT_EQ(p["team"]["id"], 701); }},
        {"group-buy item with a setting", Shop::GroupBuy,
         [team](auto& s, auto&) {
             // Set on the order the screen holds, since that is the one read when the item is
             // opened. With a setting of 12 the group page opens for group 12; in the next case,
             // without one, nothing is pushed.
             s.order()->setting_id = 12;
             s.orderTeamViewWithTeam(team);
         },
         "ZOPTeamGroupViewController", [](const nlohmann::json& p) { EXPECT_EQ(p["groupId"], 12); }},
        {"group-buy item without a setting", Shop::GroupBuy,
         [team](auto& s, auto&) { s.orderTeamViewWithTeam(team); }, "", nullptr},
        {"logistics without an address", Shop::ToHome, [](auto& s, auto& o) { s.orderCellExpress(o); },
         "ZOPWebviewController", [](const nlohmann::json& p) { EXPECT_EQ(p["url"], ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = makeOrder(c.shop, "delivering");
        auto screen = open(order);
        c.act(*screen, *screen->order());
        stage.settle();
        if (c.screen.empty()) {
            EXPECT_EQ(stage.top(), screen.get());
        } else {
            if (const auto form = pushedForm(); form.order) {
                // The order forms are this subsystem's own screens: they hold the order they were given.
                EXPECT_EQ(form.className, c.screen);
                // Cases given nullptr have an empty function here, and calling that would throw.
                if (c.check) c.check(nlohmann::json{{"order", form.order->toJSON()}});
            } else {
                auto* pushed = pushedStandIn();
                ASSERT_NE(pushed, nullptr);
                EXPECT_EQ(pushed->className(), c.screen);
                if (c.check) c.check(pushed->properties());
            }
        }
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(OrderActions, TheCouponShareAsksTheServerOnce) {
    auto order = makeOrder(Shop::FlashSale, "delivering2", [](ZOPOrder& o) { o.shareHongBao = 1; });
    auto screen = open(order);
    // The button for sharing the coupon is visible for this order, which has shareHongBao at 1.
    ASSERT_FALSE(screen->leftButton()->isHidden());
    screen->sendHongBao();
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "处理中...");
    ASSERT_EQ(server.count("zop.m.shareHongbao"), 1u);
    EXPECT_EQ(server.calls.back().body["orderId"], order->id);
    server.succeedLatest("zop.m.shareHongbao", {{"title", "分享红包"}, {"url", "https://w.example/h"}});
    stage.settle();
    // The answer is kept on the screen as shareModel(), and it is what lets the second tap do
    // without a request.
    ASSERT_NE(screen->shareModel(), nullptr);
    EXPECT_EQ(screen->shareModel()->title, "分享红包");
    screen->sendHongBao();
    // count() covers all calls of the test so far, so 1 means the second sendHongBao() added none.
    EXPECT_EQ(server.count("zop.m.shareHongbao"), 1u) << "the model is kept";
}

}  // namespace
