// The main road of one order against the stand-in gateway, through the real screens: paying an unpaid order
// in the stand-in wallet and landing on the payment result, cancelling, confirming receipt and appraising.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPResidentRefresh.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/PaymentNotices.h"
#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/PaymentNoticeQueue.h"
#include "platform/services/WalletApp.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/Orders/support/DemoOrderIds.h"
#include "tests/support/TestRsaKey.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::kOrdersMobile;

const testsupport::TestRsaKey& merchantKey() {
    static const testsupport::TestRsaKey key;
    return key;
}

constexpr const char* kWeChatMerchantKey = "0123456789abcdef0123456789abcdef";

const testsupport::TestRsaKey& walletKey() {
    static const testsupport::TestRsaKey key;
    return key;
}

class OrderRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        registerOrdersScreens();
        gw::GatewayOptions options;
        options.walletNoticePublicKeyPem = walletKey().publicPem();
        options.wechatMerchantKey = kWeChatMerchantKey;
        resident.startGateway(options);
        ASSERT_TRUE(resident.signIn(kOrdersMobile));
        const std::string folder = resident.folder();
        ASSERT_TRUE(core::AtomicFile::write(folder + "/merchant-public.pem", merchantKey().publicPem()));
        ASSERT_TRUE(core::AtomicFile::write(folder + "/wallet-private.pem", walletKey().privatePem()));
        ASSERT_TRUE(core::AtomicFile::write(folder + "/merchant-private.pem", merchantKey().privatePem()));
        ASSERT_EQ(::chmod((folder + "/merchant-private.pem").c_str(), 0600), 0);
        const std::string gateway = resident.gateway().baseUrl();
        core::Settings::shared().setForTesting({{"smsSalt", qvtest::Resident::kSmsSalt},
                                                {"walletPublicKeyFile", folder + "/merchant-public.pem"},
                                                {"walletNoticeKeyFile", folder + "/wallet-private.pem"},
                                                {"walletMerchantKeyFile", folder + "/merchant-private.pem"},
                                                {"walletPartner", "2088000000000001"},
                                                {"walletSeller", "pay@quilvane.example"},
                                                {"walletNotifyURL", gateway + "paynotify/ali"},
                                                {"walletShowURL", "m.wallet.example"},
                                                {"wechatMerchantKey", kWeChatMerchantKey},
                                                {"wechatNotifyURL", gateway + "paynotify/wx"},
                                                {"wechatOrderQueryURL", gateway + "wxpay/orderquery"},
                                                {"weChatAppId", "wxquilvane"}});
        core::Application::shared().resetForTesting();
        // The wallet's answer reaches the application by its link; the test hands it on when it chooses.
        core::Application::shared().registerHandler("quilvane", [this](const core::Url& url) {
            walletAnswers.push_back(url.query());
            return true;
        });
        services::WalletApp::shared().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
    }
    void TearDown() override {
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        ZOPPayOrder::sharedInstance().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
        core::Application::shared().resetForTesting();
    }

    std::int64_t orderWhere(const std::string& where) {
        return ordertest::demoOrderId(resident.gateway(), where);
    }
    std::string stateOf(std::int64_t id) {
        std::string state;
        resident.gateway().withDatabase([&](gw::Database& db) {
            state = db.row("SELECT state FROM orders WHERE id = ?", {id})
                        .value_or(nlohmann::json::object())
                        .value("state", "");
        });
        return state;
    }
    std::shared_ptr<ZOPOrderViewController> openDetail(std::int64_t id) {
        auto screen = std::dynamic_pointer_cast<ZOPOrderViewController>(
            ZOPScreenRegistry::shared().makeScreen("ZOPOrderViewController", {{"orderId", id}}));
        EXPECT_NE(screen, nullptr);
        stage.push(screen);
        EXPECT_TRUE(qvtest::Resident::waitFor([&] { return screen->order() != nullptr; }));
        stage.settle();
        return screen;
    }
    static bool pressSheet(const std::string& title) {
        const auto sheets = ui::ActionSheet::visibleSheets();
        return !sheets.empty() && sheets.back()->pressButton(title);
    }
    static bool pressAlert(const std::string& title) {
        const auto alerts = ui::AlertView::visibleAlerts();
        return !alerts.empty() && alerts.back()->pressButton(title);
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    std::vector<std::string> walletAnswers;
};

TEST_F(OrderRoad, AnUnpaidOrderPaidInTheWalletLandsOnItsResult) {
    const std::int64_t id = orderWhere("state = 'unpay' AND expire_time > strftime('%s', 'now')");
    ASSERT_NE(id, 0);
    auto detail = openDetail(id);
    ASSERT_TRUE(stage.tap("付款"));
    ASSERT_TRUE(pressSheet("支付宝"));
    stage.settle(0.5);
    ASSERT_TRUE(pressSheet("确认付款")) << "the wallet's own sheet";
    // The wallet tells the gateway, then answers the application.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return stateOf(id) == "pay" && !walletAnswers.empty(); }));
    ASSERT_TRUE(ZOPPayOrder::sharedInstance().paymentResultStr(core::percentDecode(walletAnswers.front())));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*detail), "付款成功，正在处理...");
    stage.settle(0.5);
    auto* result = dynamic_cast<ZOPPaySuccessViewController*>(stage.top());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return result->order() != nullptr; }));
    stage.settle();
    EXPECT_EQ(result->order()->id, id);
    EXPECT_EQ(result->title(), "购买成功");
    EXPECT_TRUE(stage.shows("回首页抢优惠"));
    ASSERT_NE(result->order()->payokbanner, nullptr) << "the load asked for the result's banner";
}

// WeChat answers the application at once and tells the gateway on its own: the result screen, opened on the
// answer before the gateway heard of the payment, waits for it and lands on "购买成功", never on "购买失败".
TEST_F(OrderRoad, AWeChatPaymentTheGatewayHearsOfLateLandsOnItsResult) {
    const std::int64_t id = orderWhere("state = 'unpay' AND expire_time > strftime('%s', 'now')");
    ASSERT_NE(id, 0);
    const std::string prepayId = "wx20261213000000000000000042";
    resident.gateway().withDatabase([&](gw::Database& db) {
        // Ordered for the order's whole amount, as the gateway records it when it asks WeChat Pay.
        db.run(
            "INSERT INTO prepays (prepay_id, order_id, amount_cents, create_time) "
            "SELECT ?, id, CAST(ROUND(CAST(price AS REAL) * 100) AS INTEGER), 1 FROM orders WHERE id = ?",
            {prepayId, id});
    });
    std::vector<std::string> weChatAnswers;
    core::Application::shared().registerHandler("wxquilvane", [&](const core::Url& url) {
        weChatAnswers.push_back(url.string());
        return true;
    });

    auto result = std::make_shared<ZOPPaySuccessViewController>();
    result->setOrderId(id);
    stage.push(result);
    // The screen asks again on the loop's clock while the gateway answers in real time: the clock moves
    // slowly enough that no request times out on it, until `done` holds (60 s at most).
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (int step = 0; step < 3000 && !done(); ++step) {
            core::RunLoop::main().waitUntil([] { return false; }, 0.02);
            stage.advance(0.05);
        }
        return done();
    };
    const auto orderLoads = [&] {
        std::size_t loads = 0;
        for (const auto& request : resident.gateway().requests()) loads += request.api == "zop.O.order";
        return loads;
    };
    // The gateway answers that the order is unpaid; the screen asks again.
    ASSERT_TRUE(runUntil([&] { return orderLoads() >= 2; }));
    EXPECT_EQ(result->title(), ZOPOrderViewController::kTitle);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*result), texts::loading);

    // The payer confirms in WeChat, whose notice reaches the gateway now.
    ASSERT_TRUE(services::WeChatApp::shared().registerApp("wxquilvane", "Quilvane"));
    ASSERT_TRUE(services::WeChatApp::shared().sendPay(
        {"1900000109", prepayId, "nonce", "Sign=WXPay", 1767225600, "SIGN"}));
    ASSERT_TRUE(pressSheet("确认支付"));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return stateOf(id) == "pay" && !weChatAnswers.empty(); }));
    ASSERT_TRUE(runUntil([&] { return result->title() == ZOPPaySuccessViewController::kSucceededTitle; }));
    EXPECT_GE(orderLoads(), 2u);
    EXPECT_EQ(result->order()->id, id);
    EXPECT_TRUE(stage.shows("回首页抢优惠"));
}

// An order paid in its detail while the gateway was away: the wallet or WeChat Pay took the money, the
// gateway did not hear of it, and the detail still offers 付款 and 取消订单 when the gateway is back.
// Whichever the resident presses first, the gateway hears of the payment before anything else the program
// asks, the detail reads the order paid, and the order ends paid once, with no money paid back. Paying again
// is refused as the provider refuses an order paid before: the wallet says so, WeChat Pay gets no prepay for
// a paid order.
class LatePayment : public OrderRoad {
  protected:
    void SetUp() override {
        OrderRoad::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(services::WeChatApp::shared().registerApp(kWeChatAppId, "Quilvane"));
        core::Application::shared().registerHandler(kWeChatAppId, [this](const core::Url& url) {
            weChatAnswers.push_back(url.string());
            return true;
        });
    }

    // Pays the order on its detail by `method` ("支付宝", "微信支付"), the gateway stopping while the
    // provider's sheet shows; the gateway is back once the provider's notice found it away. Returns the
    // detail, which the resident still looks at.
    std::shared_ptr<ZOPOrderViewController> payWhileAway(std::int64_t id, const std::string& method) {
        auto detail = openDetail(id);
        EXPECT_TRUE(stage.tap("付款", 0));
        EXPECT_TRUE(pressSheet(method));
        const bool wallet = method == "支付宝";
        // WeChat's sheet names the amount once WeChat Pay's order query named what the prepay id is for.
        EXPECT_TRUE(qvtest::Resident::waitFor([&] {
            const auto sheets = ui::ActionSheet::visibleSheets();
            return !sheets.empty() && (wallet || sheets.back()->title().find("¥") != std::string::npos);
        }));
        const std::string address = resident.gateway().baseUrl();
        const int port = std::stoi(address.substr(address.rfind(':') + 1));
        resident.gateway().stop();
        EXPECT_TRUE(pressSheet(wallet ? "确认付款" : "确认支付"));
        EXPECT_TRUE(qvtest::Resident::waitFor([&] {
            const auto owed = services::PaymentNoticeQueue::shared().pending();
            return owed.size() == 1 && owed.front()["attempts"] != 0;
        }));
        EXPECT_TRUE(
            qvtest::Resident::waitFor([&] { return walletAnswers.size() + weChatAnswers.size() == 1; }));
        resident.gateway().start(port);
        // Nothing runs on the clock from here: the notice's next timed try does not come.
        stage.settle(0);
        EXPECT_EQ(stateOf(id), "unpay");
        EXPECT_TRUE(stage.shows("付款")) << "the detail still offers to pay";
        return detail;
    }
    // The order, as the gateway ends with it: paid by one payment, no money paid back, and the detail reads
    // it so without 付款.
    void expectPaidOnce(std::int64_t id, const ZOPOrderViewController& detail) {
        EXPECT_TRUE(qvtest::Resident::waitFor([&] {
            return detail.order() && detail.order()->orderState() == kOrderPay;
        })) << "the detail reads the order paid";
        stage.settle(0);
        EXPECT_FALSE(stage.shows("付款"));
        EXPECT_EQ(stateOf(id), "pay");
        std::vector<std::string> outcomes;
        std::int64_t refunds = 0;
        resident.gateway().withDatabase([&](gw::Database& db) {
            for (const auto& row : db.rows("SELECT outcome FROM payment_notices WHERE order_id = ?", {id}))
                outcomes.push_back(row["outcome"]);
            refunds = db.integer("SELECT COUNT(*) FROM messages WHERE order_id = ? AND title = ?",
                                 {id, std::string(gw::PaymentNotices::refundTitle)});
        });
        EXPECT_EQ(outcomes, std::vector<std::string>{"paid"});
        EXPECT_EQ(refunds, 0) << "money paid back";
    }
    // An order of the demo history waiting for its payment, paid by `method` while the gateway was away
    // (payWhileAway); the test's answers heard so far are forgotten.
    struct PaidWhileAway {
        std::int64_t id = 0;
        std::shared_ptr<ZOPOrderViewController> detail;
    };
    PaidWhileAway anOrderPaidWhileAway(const std::string& method) {
        walletAnswers.clear();
        weChatAnswers.clear();
        const std::int64_t id = orderWhere("state = 'unpay' AND expire_time > strftime('%s', 'now')");
        EXPECT_NE(id, 0);
        return {id, id != 0 ? payWhileAway(id, method) : nullptr};
    }

    static constexpr const char* kWeChatAppId = "wxquilvane";
    std::vector<std::string> weChatAnswers;
    // What the program follows from its launch on.
    core::ObserverToken latePayments = ZOPResidentRefresh::followLatePayments();
};

TEST_F(LatePayment, CancellingTheOrderFirstCannotTurnItsPaymentIntoARefund) {
    for (const std::string method : {"支付宝", "微信支付"}) {
        SCOPED_TRACE(method);
        const auto [id, detail] = anOrderPaidWhileAway(method);
        ASSERT_TRUE(detail);
        // The first thing the program asks of the gateway once it is back.
        ASSERT_TRUE(stage.tap("取消订单"));
        ASSERT_TRUE(pressAlert("是"));
        expectPaidOnce(id, *detail);
        stage.navigation().popToRootViewController(false);
    }
}

TEST_F(LatePayment, PayingAgainIsRefusedAndThePaymentMadeCounts) {
    for (const std::string method : {"支付宝", "微信支付"}) {
        SCOPED_TRACE(method);
        const auto [id, detail] = anOrderPaidWhileAway(method);
        ASSERT_TRUE(detail);
        ASSERT_TRUE(stage.tap("付款"));
        ASSERT_TRUE(pressSheet(method));
        if (method == "支付宝") {
            EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty())
                << "the wallet shows no sheet for a paid order";
            ASSERT_TRUE(qvtest::Resident::waitFor([&] { return walletAnswers.size() == 2; }));
            ASSERT_TRUE(
                ZOPPayOrder::sharedInstance().paymentResultStr(core::percentDecode(walletAnswers.back())));
            EXPECT_EQ(qvtest::ScreenStage::hudText(*detail), "订单已支付，请勿重复付款");
        }
        expectPaidOnce(id, *detail);
        EXPECT_EQ(walletAnswers.size() + weChatAnswers.size(), method == "支付宝" ? 2u : 1u);
        stage.navigation().popToRootViewController(false);
    }
}

TEST_F(OrderRoad, AnUnpaidOrderIsCancelled) {
    const std::int64_t id = orderWhere("state = 'unpay' AND expire_time > strftime('%s', 'now')");
    ASSERT_NE(id, 0);
    auto detail = openDetail(id);
    ASSERT_TRUE(stage.tap("取消订单"));
    ASSERT_TRUE(pressAlert("是"));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return detail->order()->state == "cancel"; }));
    stage.settle();
    EXPECT_EQ(stateOf(id), "cancel");
    EXPECT_TRUE(detail->foot()->isHidden());
    EXPECT_FALSE(stage.shows("取消订单"));
}

TEST_F(OrderRoad, AReceivedOrderIsConfirmedThenAppraised) {
    const std::int64_t id = orderWhere("vuz = 1 AND state = 'delivering2'");
    ASSERT_NE(id, 0);
    auto detail = openDetail(id);
    ASSERT_TRUE(stage.tap("确认收货"));
    ASSERT_TRUE(pressAlert("确定"));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return detail->order()->state == "delivered"; }));
    stage.settle(0.5);
    EXPECT_EQ(stateOf(id), "delivered");
    auto* appraisal = dynamic_cast<ZOPStarRatingViewController*>(stage.top());
    ASSERT_NE(appraisal, nullptr) << "the appraisal opens right after the receipt";
    for (auto* row : {&appraisal->deliverView(), &appraisal->productView()}) {
        const ui::Point star = row->ratingControl().convertPointTo(ui::Point(200, 15), nullptr);
        ASSERT_TRUE(host::TestDriver::tapAt(stage.window(), star));
    }
    stage.settle();
    ASSERT_TRUE(stage.tap("提交", 0));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return detail->order()->state == "userappraised"; }));
    stage.settle(1.0);
    EXPECT_EQ(stage.top(), detail.get());
    EXPECT_EQ(stateOf(id), "userappraised");
    EXPECT_EQ(detail->foot()->currentTitle(), "已评价");
    EXPECT_FALSE(detail->foot()->isEnabled());
}

}  // namespace
