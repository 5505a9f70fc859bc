// Paying in the wallet's and WeChat's sheets end to end: the stand-ins notify the stand-in gateway, which
// checks the signature and marks the order paid.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPResidentRefresh.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPUser.h"
#include "gateway/lib/Database.h"
#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/net/TrustedAuthorities.h"
#include "platform/services/PaymentNoticeQueue.h"
#include "platform/services/WalletApp.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "tests/app/Manager/support/StandInGateway.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRsaKey.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::WalletApp;
using services::WeChatApp;

// The gateway's options and the client's settings both take this value, so both ends hold the same
// WeChat merchant key. The WeChat hand-over test also searches the log for it.
constexpr const char* kMerchantKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kWeChatAppId = "wx0123456789abcdef";

// What the hand-overs tell the paying screen, each call recorded.
class PayOutcomes : public ZOPPayOrderDelegate, public ZOPWXPayOrderDelegate {
  public:
    void paySuccess(ZOPPayOrder&) override { seen.push_back("paid"); }
    void payFailed(ZOPPayOrder&) override { seen.push_back("failed"); }
    void wxpaySuccess(ZOPWXPayOrder&) override { seen.push_back("paid"); }
    // WeChat's failure is recorded by its text, which lets the test tell a cancelled payment
    // (付款已取消) from some other failure; the wallet's failure is recorded as a plain word.
    void wxpayFailed(ZOPWXPayOrder& payOrder) override { seen.push_back(payOrder.errMsg()); }
    std::vector<std::string> seen;
};

// Two key pairs are in play. The merchant's signs the order handed to the wallet, and the wallet's
// signs the notice sent to the gateway. SetUp gives each side the half it needs, so a test that
// swaps one file breaks just that link.
class PaymentNotice : public clienttest::StandInGateway {
  protected:
    // The order matters: the base class goes first because folder and options() are used right
    // after it, the restart puts the keys in, and the settings follow because they take addresses
    // and the CA path from the gateway as it then runs.
    void SetUp() override {
        StandInGateway::SetUp();
        gw::GatewayOptions withKeys = options();
        withKeys.walletNoticePublicKeyPem = wallet().publicPem();
        withKeys.wechatMerchantKey = kMerchantKey;
        restart(withKeys);
        ASSERT_TRUE(core::AtomicFile::write(folder + "/merchant-public.pem", merchant().publicPem()));
        ASSERT_TRUE(core::AtomicFile::write(folder + "/wallet-private.pem", wallet().privatePem()));
        ASSERT_TRUE(core::AtomicFile::write(folder + "/merchant-private.pem", merchant().privatePem()));
        ASSERT_EQ(::chmod((folder + "/merchant-private.pem").c_str(), 0600), 0);
        // The deployment's settings file, as ./x run writes it.
        core::Settings::shared().setForTesting(
            {{"gatewayURL", gateway->baseUrl()},
             {"gatewayCA", gateway->caPemPath()},
             {"walletPublicKeyFile", folder + "/merchant-public.pem"},
             {"walletNoticeKeyFile", folder + "/wallet-private.pem"},
             {"wechatMerchantKey", kMerchantKey},
             {"wechatNotifyURL", gateway->baseUrl() + "paynotify/wx"},
             {"wechatOrderQueryURL", gateway->baseUrl() + "wxpay/orderquery"},
             {"walletPartner", "2088000000000001"},
             {"walletSeller", "pay@quilvane.example"},
             {"walletMerchantKeyFile", folder + "/merchant-private.pem"},
             {"walletNotifyURL", gateway->baseUrl() + "paynotify/ali"},
             {"walletShowURL", "m.wallet.example"},
             {"weChatAppId", kWeChatAppId}});
        net::TrustedAuthorities::shared().reset();
        core::Application::shared().resetForTesting();
        // These defaults accept the link back and drop it, which is enough for tests that watch
        // the gateway alone. The hand-over tests register handlers that pass the answer on.
        core::Application::shared().registerHandler("quilvane", [](const core::Url&) { return true; });
        core::Application::shared().registerHandler("wxquilvane", [](const core::Url&) { return true; });
        WalletApp::shared().resetForTesting();
        WeChatApp::shared().resetForTesting();
    }
    // Sheets a test left open are cancelled and the loop drained first, while handlers, settings
    // and gateway still exist for whatever the cancellation sets off; the base class shuts down
    // last.
    void TearDown() override {
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        core::RunLoop::main().runUntilIdle();
        core::Application::shared().resetForTesting();
        WeChatApp::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
        net::TrustedAuthorities::shared().reset();
        StandInGateway::TearDown();
    }
    // Made on first use and then shared by the tests of this program, so the half given to one
    // side and the half written to disk belong together. merchant() and wallet() hold separate
    // keys.
    static const testsupport::TestRsaKey& merchant() {
        static const testsupport::TestRsaKey key;
        return key;
    }
    static const testsupport::TestRsaKey& wallet() {
        static const testsupport::TestRsaKey key;
        return key;
    }
    // An unpaid order of the demo resident at the noodle shop, 25.00; returns its id.
    std::int64_t unpaidOrder(const std::string& service) {
        std::int64_t id = 0;
        gateway->withDatabase([&](gw::Database& db) {
            // order_md5 is 30 fixed characters plus 01 for wx or 02 for another service, 32 in
            // all; some tests below write the 02 form out by hand. A second order of the same
            // service in one test would repeat it.
            db.run(
                "INSERT INTO orders (user_id, partner_id, order_md5, state, price, tohome, service, "
                "expire_time, pay_deadline, create_time) VALUES (1, 2, ?, 'unpay', '25.00', 'Y', ?, ?, ?, ?)",
                {std::string("0123456789abcdef0123456789abcd") + (service == "wx" ? "01" : "02"), service,
                 std::int64_t{4000000000}, std::int64_t{4000000000}, std::int64_t{1}});
            id = db.lastInsertId();
        });
        return id;
    }
    std::string stateOf(std::int64_t id) {
        std::string state;
        gateway->withDatabase([&](gw::Database& db) {
            // A missing row yields an empty string, which equals neither pay nor unpay, so a
            // comparison fails instead of throwing.
            state = db.row("SELECT state FROM orders WHERE id = ?", {id})
                        .value_or(nlohmann::json::object())
                        .value("state", "");
        });
        return state;
    }
    // Button 0 is the confirming one. A failed ASSERT returns from this helper only, not from the
    // calling test, which then runs on into its own wait.
    void pressConfirm() {
        const auto sheets = ui::ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        sheets.front()->pressButtonAtIndex(0);
    }
    // The signed wallet order string the application hands the wallet at checkout.
    std::string walletOrder(const std::string& tradeNo, const std::string& notifyUrl) {
        // The signature covers these characters exactly, so the order of the fields, the quotes
        // and the separators are all part of what is signed. total_fee matches the 25.00 that
        // unpaidOrder stores.
        const std::string order =
            "partner=\"2088000000000000\"&seller_id=\"pay@quilvane.example\"&out_trade_no=\"" + tradeNo +
            "\"&subject=\"Quilvane订单\"&body=\"Quilvane订单\"&total_fee=\"25.00\"" + "&notify_url=\"" +
            notifyUrl + "\"&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"" +
            "&it_b_pay=\"15m\"&show_url=\"m.example.invalid\"";
        // Base64 can contain +, / and =, which have meanings of their own in parameter text, so
        // the signature is percent-encoded. sign and sign_type are added after signing and are not
        // covered by it.
        return order + "&sign=\"" +
               core::percentEncode(merchant().signSha1Base64(order), core::UrlCharset::Unreserved) +
               "\"&sign_type=\"RSA\"";
    }

    // Starts a payment with `start`, cancels it in the sheet, then starts it again and confirms with
    // `confirm`; returns what the screen heard, once both answers arrived and the order was paid.
    std::vector<std::string> cancelThenConfirm(std::int64_t id, const std::function<void()>& start,
                                               const char* confirm, const PayOutcomes& outcomes) {
        const auto press = [&](const char* button) {
            start();
            const auto sheets = ui::ActionSheet::visibleSheets();
            EXPECT_EQ(sheets.size(), 1u);
            if (!sheets.empty()) sheets.front()->pressButton(button);
        };
        press("取消");
        // The cancelled answer must have come in before the payment is started again, or the two
        // attempts would overlap. The caller passes in an empty record, so the first entry is that
        // answer.
        EXPECT_TRUE(core::RunLoop::main().waitUntil([&] { return !outcomes.seen.empty(); }, 30.0));
        EXPECT_EQ(stateOf(id), "unpay");
        press(confirm);
        // The gateway's record changes through the provider's notice, while the screen hears
        // through the link back. The test assumes no order between them and waits for each on its
        // own.
        EXPECT_TRUE(core::RunLoop::main().waitUntil([&] { return stateOf(id) == "pay"; }, 30.0));
        EXPECT_TRUE(core::RunLoop::main().waitUntil([&] { return outcomes.seen.size() >= 2; }, 30.0));
        // Gives a surplus answer the chance to arrive, so that one reported twice shows up as a
        // third entry in the result.
        core::RunLoop::main().runUntilIdle();
        return outcomes.seen;
    }

    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(PaymentNotice, ConfirmingInTheWalletSheetPaysTheOrder) {
    const std::int64_t id = unpaidOrder("alipay");
    std::string tradeNo;
    gateway->withDatabase([&](gw::Database& db) {
        tradeNo = (*db.row("SELECT order_md5 FROM orders WHERE id = ?", {id}))["order_md5"];
    });
    WalletApp::shared().payOrder(walletOrder(tradeNo, gateway->baseUrl() + "paynotify/ali"), "quilvane", {});
    EXPECT_EQ(stateOf(id), "unpay") << "nothing is paid before the payer confirms";
    pressConfirm();
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return stateOf(id) == "pay"; }, 30.0));
    auto requests = gateway->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().api, "paynotify/ali");
    EXPECT_EQ(requests.back().code, 200);
}

TEST_F(PaymentNotice, CancellingTheWalletSheetSendsNoNotice) {
    const std::int64_t id = unpaidOrder("alipay");
    WalletApp::shared().payOrder(
        walletOrder("0123456789abcdef0123456789abcd02", gateway->baseUrl() + "paynotify/ali"), "quilvane",
        {});
    const auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    sheets.front()->pressButtonAtIndex(sheets.front()->cancelButtonIndex());
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(stateOf(id), "unpay");
    // The unpaid state alone would not prove silence, since a refused notice leaves the order
    // unpaid too.
    for (const auto& request : gateway->requests()) EXPECT_NE(request.api, "paynotify/ali");
}

TEST_F(PaymentNotice, ConfirmingInTheWeChatSheetPaysTheOrderOfThePrepayId) {
    const std::int64_t id = unpaidOrder("wx");
    std::string prepayId = "wx0123456789abcdef0123456789";
    gateway->withDatabase([&](gw::Database& db) {
        // This row links the prepay id to the order; its 2500 cents are the 25.00 of the order and
        // the ¥25.00 awaited in the sheet's title.
        db.run("INSERT INTO prepays (prepay_id, order_id, amount_cents, create_time) VALUES (?, ?, 2500, 1)",
               {prepayId, id});
    });
    ASSERT_TRUE(WeChatApp::shared().registerApp("wxquilvane", "Quilvane"));
    ASSERT_TRUE(
        WeChatApp::shared().sendPay({"1900000109", prepayId, "nonce", "Sign=WXPay", 1767225600, "SIGN"}));
    // The sheet names what WeChat Pay holds the prepay id for, as the payer confirms it.
    const auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The sheet opens with the bare title and gains the amount on a second line later, so the test
    // waits for the title to change before comparing it.
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return sheets.front()->title() != "微信支付"; }, 30.0));
    EXPECT_EQ(sheets.front()->title(), "微信支付\n¥25.00");
    pressConfirm();
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return stateOf(id) == "pay"; }, 30.0));
}

TEST_F(PaymentNotice, AWalletWhoseKeyTheGatewayDoesNotKnowPaysNothing) {
    // A fresh pair replaces the private half while the gateway keeps the public half from SetUp,
    // so the notice's signature cannot match. The order itself is still signed by the merchant, so
    // the sheet opens as usual.
    testsupport::TestRsaKey stranger;
    ASSERT_TRUE(core::AtomicFile::write(folder + "/wallet-private.pem", stranger.privatePem()));
    const std::int64_t id = unpaidOrder("alipay");
    WalletApp::shared().payOrder(
        walletOrder("0123456789abcdef0123456789abcd02", gateway->baseUrl() + "paynotify/ali"), "quilvane",
        {});
    pressConfirm();
    // There is no change of state to wait for here, so the arrival of the notice itself is
    // awaited; checking earlier would find the order unpaid for the wrong reason.
    ASSERT_TRUE(core::RunLoop::main().waitUntil(
        [&] {
            for (const auto& request : gateway->requests())
                if (request.api == "paynotify/ali") return true;
            return false;
        },
        30.0));
    EXPECT_EQ(gateway->requests().back().code, 410);
    EXPECT_EQ(stateOf(id), "unpay");
}

// A first order paid while the gateway was away: once the gateway takes the wallet's notice, the program
// reads the resident again, who has paid now (no more free first delivery), as after a payment it heard of.
TEST_F(PaymentNotice, APaymentTheGatewayHearsOfLateReadsTheResidentAgain) {
    const core::ObserverToken following = ZOPResidentRefresh::followLatePayments();  // as the program does
    ASSERT_TRUE(resident.signIn());
    // Changed after signing in, so the client picks up the zero through the login below. Starting
    // from 0 is what makes the 1 at the end proof of a new read.
    gateway->withDatabase([](gw::Database& db) { db.run("UPDATE users SET has_pay = 0 WHERE id = 1"); });
    bool read = false;
    resident.api().autologinWithBlock([&](const auto&, const auto&) { read = true; });
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return read; }));
    ASSERT_EQ(ZOPSettings::sharedInstance().currentUser()->has_pay, 0) << "a resident who never paid";

    const std::int64_t id = unpaidOrder("alipay");
    std::string tradeNo;
    gateway->withDatabase([&](gw::Database& db) {
        tradeNo = (*db.row("SELECT order_md5 FROM orders WHERE id = ?", {id}))["order_md5"];
    });
    // The address is kept because the order names it, and the gateway must return on the same
    // port. std::stoi stops at the first character that is no digit, so an address ending in
    // :8443/ gives 8443.
    const std::string address = gateway->baseUrl();
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    gateway->stop();
    WalletApp::shared().payOrder(walletOrder(tradeNo, address + "paynotify/ali"), "quilvane", {});
    pressConfirm();
    // The gateway may return only after one try has failed. Started sooner, it could take the
    // first try, and the late path would go untested.
    ASSERT_TRUE(core::RunLoop::main().waitUntil(
        [] {
            const auto owed = services::PaymentNoticeQueue::shared().pending();
            return owed.size() == 1 && owed.front()["attempts"] != 0;
        },
        30.0));
    gateway->start(port);
    // The notice's next try.
    core::RunLoop::main().advance(services::PaymentNoticeQueue::waitAfter(1));
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return stateOf(id) == "pay"; }, 30.0));
    // The test makes no login call of its own after the payment, so the 1 has to come from the
    // refresh that followLatePayments set up.
    EXPECT_TRUE(core::RunLoop::main().waitUntil(
        [] { return ZOPSettings::sharedInstance().currentUser()->has_pay == 1; }, 30.0));
}

// The application's hand-overs: each sheet cancelled and then confirmed for a gateway order; each answer
// reaches the screen once, the confirmed one marks the order paid, and no key material reaches the log.
TEST_F(PaymentNotice, WalletHandOverCancelsThenPaysAGatewayOrder) {
    testsupport::LogCapture log;
    const std::int64_t id = unpaidOrder("alipay");
    std::string tradeNo;
    gateway->withDatabase([&](gw::Database& db) {
        tradeNo = (*db.row("SELECT order_md5 FROM orders WHERE id = ?", {id}))["order_md5"];
    });
    // The wallet comes back through the application's link, as the application delegate passes it on.
    core::Application::shared().registerHandler("quilvane", [](const core::Url& url) {
        // The result sits in the query and is decoded as a whole before it is handed over. Links
        // with another host are accepted but not passed on.
        if (url.host() == "safepay")
            ZOPPayOrder::sharedInstance().paymentResultStr(core::percentDecode(url.query()));
        return true;
    });
    auto outcomes = std::make_shared<PayOutcomes>();
    auto& payOrder = ZOPPayOrder::sharedInstance();
    payOrder.resetForTesting();
    payOrder.setDelegate(outcomes);
    const auto pay = [&] {
        auto order = std::make_shared<Order>();
        order->tradeNO = tradeNo;
        order->productName = Order::productNameForOrderMd5(tradeNo);
        order->productDescription = order->productName;
        order->amount = "25.00";
        payOrder.payOrder(order);
    };
    EXPECT_EQ(cancelThenConfirm(id, pay, "确认付款", *outcomes),
              (std::vector<std::string>{"failed", "paid"}));
    EXPECT_FALSE(payOrder.isPending());

    const std::string written = log.text();
    const std::string pem = merchant().privatePem();
    // A PEM's first line is its header; the 64 characters after it are the first line of key data,
    // which a logged key would contain.
    const std::string keyLine = pem.substr(pem.find('\n') + 1, 64);
    EXPECT_EQ(written.find(keyLine), std::string::npos) << "the private key";
    EXPECT_EQ(written.find("sign=\""), std::string::npos) << "the signed order";
    payOrder.resetForTesting();
}

TEST_F(PaymentNotice, WeChatHandOverCancelsThenPaysAGatewayOrder) {
    testsupport::LogCapture log;
    const std::int64_t id = unpaidOrder("wx");
    const std::string prepayId = "wx0123456789abcdef0123456789";
    gateway->withDatabase([&](gw::Database& db) {
        db.run("INSERT INTO prepays (prepay_id, order_id, amount_cents, create_time) VALUES (?, ?, 2500, 1)",
               {prepayId, id});
    });
    ASSERT_TRUE(WeChatApp::shared().registerApp(kWeChatAppId, "Quilvane"));
    core::Application::shared().registerHandler(kWeChatAppId, [](const core::Url& url) {
        return WeChatApp::shared().handleOpenURL(url, [](const services::WeChatResponse& response) {
            ZOPWXPayOrder::sharedInstance().handlePayResp(response);
        });
    });
    auto outcomes = std::make_shared<PayOutcomes>();
    auto& payOrder = ZOPWXPayOrder::sharedInstance();
    payOrder.resetForTesting();
    payOrder.setDelegate(outcomes);
    const auto pay = [&] { payOrder.pay({{"mch_id", "1900000109"}, {"prepay_id", prepayId}}); };
    EXPECT_EQ(cancelThenConfirm(id, pay, "确认支付", *outcomes),
              (std::vector<std::string>{"付款已取消", "paid"}));
    EXPECT_FALSE(payOrder.isPending());

    const std::string written = log.text();
    // WeChat's signing text ends in key= followed by the merchant key, so finding either string
    // would mean that the text to be signed was logged.
    EXPECT_EQ(written.find(kMerchantKey), std::string::npos) << "the merchant key";
    EXPECT_EQ(written.find("key="), std::string::npos) << "the signed text";
    payOrder.resetForTesting();
}

// The two providers' sheets as the hand-overs open them.
class Shots : public PaymentNotice {};

TEST_F(Shots, ManagerPaymentSheets) {
    stage.window().setBackgroundColor(ui::Color::white());
    // Layout runs before the shot so that the sheet is in its final place. Cancelling and draining
    // afterwards leaves the window free for the next provider's sheet.
    const auto shoot = [&](const char* name) {
        stage.window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        core::RunLoop::main().runUntilIdle();
    };
    auto order = std::make_shared<Order>();
    order->tradeNO = "0123456789abcdef0123456789abcdef";
    order->productName = Order::productNameForOrderMd5(*order->tradeNO);
    order->productDescription = order->productName;
    order->amount = "25.00";
    ZOPPayOrder::sharedInstance().payOrder(order);
    shoot("manager_wallet_sheet");
    ASSERT_TRUE(WeChatApp::shared().registerApp(kWeChatAppId, "Quilvane"));
    ZOPWXPayOrder::sharedInstance().pay({{"mch_id", "1900000109"}, {"prepay_id", "wx0123456789abcdef"}});
    shoot("manager_wechat_pay_sheet");
    ZOPPayOrder::sharedInstance().resetForTesting();
    ZOPWXPayOrder::sharedInstance().resetForTesting();
}

}  // namespace
