/*
 * Pays orders and signs in through the wallet and WeChat as the application would, and checks the
 * answers that come back. A request goes to WalletApp or WeChatApp, a button of the action sheet
 * is pressed, and the answer arrives as a URL at a handler registered with Application or, for the
 * wallet, in a callback. The later tests add a loopback merchant server that holds its answer to a
 * payment notice, which makes the order of notice and answer visible. Providers, settings, notice
 * queue and paid trades are shared objects, so they are reset between tests or cases.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/services/PaidTrades.h"
#include "platform/services/PaymentNoticeQueue.h"
#include "platform/services/WalletApp.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Window.h"
#include "tests/support/TestRsaKey.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

using core::RunLoop;
using namespace services;

// A merchant key pair made for the test; signs order strings the way the application does.
class Merchant {
  public:
    std::string publicPem() const { return key_.publicPem(); }
    // The signature covers the order text exactly as given, so a change to the order has to be
    // made before signing. Base64 can contain "+", "/" and "=", which is why it is percent-encoded
    // before it goes between the quotes.
    std::string sign(const std::string& order) const {
        return order + "&sign=\"" +
               core::percentEncode(key_.signSha1Base64(order), core::UrlCharset::Unreserved) +
               "\"&sign_type=\"RSA\"";
    }

  private:
    testsupport::TestRsaKey key_;
};

// Also the URL scheme under which the application's handler for WeChat's answers is registered.
constexpr const char* kWeChatAppId = "wx0123456789abcdef";

// The merchant's trade of the orders paid: the wallet's out_trade_no, and what WeChat Pay's order query names
// for any prepay id.
const std::string kTrade = "0123456789abcdef0123456789abcdef";
// Still unsigned. The tests search this text for the amount and for the notify address and replace
// them, so both must stay as they are written here.
const std::string kOrder =
    R"(partner="2088000000000000"&seller_id="pay@quilvane.example"&out_trade_no="0123456789abcdef0123456789abcdef")"
    R"(&subject="Quilvane订单:89ABCDEF01234567"&body="Quilvane订单:89ABCDEF01234567"&total_fee="12.50")"
    R"(&notify_url="https://example.invalid/notify"&service="mobile.securitypay.pay"&payment_type="1")"
    R"(&_input_charset="utf-8"&it_b_pay="15m"&show_url="m.example.invalid")";

// The merchant's server: takes payment notices at /notify and holds each answer back until answer(); WeChat
// Pay's order query at /query names 2500 fen for any prepay id.
class MerchantServer {
  public:
    MerchantServer() {
        loopback_.server().Post(
            "/notify", [this](const httplib::Request& request, httplib::Response& response) {
                // Runs on a thread of the server while the test runs on its own, hence the lock
                // around the count and the bodies.
                std::unique_lock lock(mutex_);
                ++notices_;
                // Stored under the same lock as the count and before the wait, so a test that sees
                // the count go up also finds the body.
                bodies_.push_back(request.body);
                // The test waits on the main loop, which looks again once woken.
                RunLoop::main().post([] {});
                // Waiting gives the mutex back, so notices(), bodies() and answer() work while a
                // notice is held. Once a status is set the condition is true at once, and later
                // notices are answered without being held.
                changed_.wait(lock, [this] { return status_ != 0; });
                response.status = status_;
                // In the provider's form: the wallet's "success", WeChat Pay's return code.
                response.set_content(request.get_header_value("Content-Type").find("xml") != std::string::npos
                                         ? "<xml><return_code><![CDATA[SUCCESS]]></return_code></xml>"
                                         : "success",
                                     "text/plain");
            });
        loopback_.server().Get("/query", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<xml><return_code>SUCCESS</return_code><out_trade_no><![CDATA[" + kTrade +
                                     "]]></out_trade_no><total_fee>2500</total_fee></xml>",
                                 "text/xml");
        });
        // Both routes are in place before the server starts to take requests.
        loopback_.start();
    }
    // Lets go a notice still held when a test ends early; its handler would otherwise go on
    // waiting for a status while the server is being destroyed.
    ~MerchantServer() { answer(500); }
    std::string url(const std::string& path) const { return loopback_.origin() + path; }
    int notices() {
        std::lock_guard lock(mutex_);
        return notices_;
    }
    // Returns a copy, which stays valid when another notice arrives after the lock is released.
    std::vector<std::string> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    // Answers the notices held and those to come with `status`.
    void answer(int status) {
        {
            // The status changes under the mutex, so a handler cannot check it, find 0 and then
            // miss the wake-up that follows.
            std::lock_guard lock(mutex_);
            status_ = status;
        }
        changed_.notify_all();
    }

  private:
    // Guards notices_, bodies_ and status_, which the server's threads and the test share.
    std::mutex mutex_;
    std::condition_variable changed_;
    int notices_ = 0;
    std::vector<std::string> bodies_;
    // The HTTP status to answer with; 0 means that none is chosen yet and notices are held.
    int status_ = 0;
    // Declared last and so destroyed first, while the mutex, the condition and the lists its
    // handlers use still exist.
    qvtest::LoopbackServer loopback_;
};

class PaymentAppsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        const std::string keyFile = core::DataFolder::file("wallet-public.pem");
        // The wallet gets the merchant's public key through a file named in the settings, and
        // checks the signature of an order with it.
        ASSERT_TRUE(core::AtomicFile::write(keyFile, merchant().publicPem()));
        core::Settings::shared().setForTesting({{"walletPublicKeyFile", keyFile}});
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("quilvane", [this](const core::Url& url) {
            // Records the URL and reports it as handled, which makes the wallet answer by URL and
            // not through its callback.
            opened.push_back(url.string());
            return true;
        });
        WalletApp::shared().resetForTesting();
        WeChatApp::shared().resetForTesting();
        PaymentNoticeQueue::shared().resetForTesting();
    }
    void TearDown() override {
        PaymentNoticeQueue::shared().resetForTesting();
        // A test that stopped early can leave a sheet open. It is cancelled and the loop run while
        // the fixture's handlers are still registered, so the answer does not turn up in the next
        // test.
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        RunLoop::main().runUntilIdle();
        core::Application::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }
    static const Merchant& merchant() {
        // One key pair serves the whole program run, so the public key written in SetUp belongs to
        // the signatures made in the tests.
        static const Merchant shared;
        return shared;
    }
    // The wallet's answer in the last "safepay" URL.
    nlohmann::json lastSafepayMemo() const {
        // Needs at least one recorded URL; the tests check the size of `opened` before they call
        // this.
        const auto url = core::Url::parse(opened.back());
        EXPECT_TRUE(url);
        EXPECT_EQ(url->host(), "safepay");
        // The query as a whole is percent-encoded JSON. The status, the text and the result sit in
        // its "memo" object.
        return nlohmann::json::parse(*core::percentDecode(url->query()))["memo"];
    }
    // The wallet with the key it signs its notices with, and WeChat registered, both answering through the
    // application's links; returns the file of the wallet's key.
    std::string notifyingProviders() {
        // Made once and kept, like the merchant's key; the file is written again for each test
        // that asks for it.
        static const testsupport::TestRsaKey walletKey;
        const std::string walletKeyFile = core::DataFolder::file("wallet-private.pem");
        EXPECT_TRUE(core::AtomicFile::write(walletKeyFile, walletKey.privatePem()));
        // WeChat's URLs go into the same list as the wallet's, so a test can count answers without
        // regard to the provider.
        core::Application::shared().registerHandler(kWeChatAppId, [this](const core::Url& url) {
            opened.push_back(url.string());
            return true;
        });
        EXPECT_TRUE(WeChatApp::shared().registerApp(kWeChatAppId, "Quilvane"));
        return walletKeyFile;
    }
    // Records a failure unless exactly one sheet is visible. With none it returns null, which the
    // caller has to check before pressing a button.
    std::shared_ptr<ui::ActionSheet> onlySheet() const {
        const auto sheets = ui::ActionSheet::visibleSheets();
        EXPECT_EQ(sheets.size(), 1u);
        return sheets.empty() ? nullptr : sheets.front();
    }

    std::shared_ptr<ui::Window> window;
    // The URLs the application was opened with, oldest first.
    std::vector<std::string> opened;
};

TEST_F(PaymentAppsTest, ConfirmedWalletPaymentAnswersThroughTheApplicationUrl) {
    bool callbackCalled = false;
    WalletApp::shared().payOrder(merchant().sign(kOrder), "quilvane",
                                 [&](const auto&) { callbackCalled = true; });
    const auto sheet = onlySheet();
    ASSERT_TRUE(sheet);
    EXPECT_NE(sheet->title().find("¥12.50"), std::string::npos);
    EXPECT_NE(sheet->title().find("Quilvane订单:89ABCDEF01234567"), std::string::npos);
    EXPECT_TRUE(sheet->pressButton("确认付款"));
    // The press alone is not enough: the answer is looked for after the main loop has run what is
    // pending.
    RunLoop::main().runPending();

    ASSERT_EQ(opened.size(), 1u);
    const auto memo = lastSafepayMemo();
    EXPECT_EQ(memo["ResultStatus"], "9000");
    EXPECT_NE(memo["result"].get<std::string>().find("success=\"true\""), std::string::npos);
    EXPECT_FALSE(callbackCalled) << "an application that handles its scheme hears by URL";
    EXPECT_EQ(WalletApp::shared().payments().back().fields.at("total_fee"), "12.50");
}

TEST_F(PaymentAppsTest, WalletOutcomes) {
    struct Case {
        const char* what;
        std::string order;
        // The title of the button to press. Null stands for an order refused before the payer is
        // asked, so no sheet may show.
        const char* press;  // nullptr: no sheet may show
        const char* status;
    };
    const std::string signedOrder = merchant().sign(kOrder);
    std::string tampered = signedOrder;
    // The amount changes after signing while the old signature stays, so the two no longer match.
    // "12.50" and "00.01" both have five characters, which keeps the rest of the text in place.
    tampered.replace(tampered.find("12.50"), 5, "00.01");
    const std::vector<Case> cases = {
        {"cancelled", signedOrder, "取消", WalletApp::kCancelled},
        {"tampered amount", tampered, nullptr, WalletApp::kFailed},
        {"unsigned", kOrder, nullptr, WalletApp::kFailed},
        {"garbage", "not an order", nullptr, WalletApp::kFailed},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty list, so the one URL expected below is the answer to this
        // case.
        opened.clear();
        WalletApp::shared().payOrder(c.order, "quilvane", {});
        if (c.press) {
            ASSERT_TRUE(onlySheet()) << c.what;
            onlySheet()->pressButton(c.press);
        } else {
            EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty()) << c.what;
        }
        RunLoop::main().runPending();
        // A refused order is answered as well, and once, like a cancelled one.
        ASSERT_EQ(opened.size(), 1u) << c.what;
        EXPECT_EQ(lastSafepayMemo()["ResultStatus"], c.status) << c.what;
    }
}

TEST_F(PaymentAppsTest, WalletAnswersThroughTheCallbackWhenTheSchemeIsNotHandled) {
    // Without a handler for the scheme the answer cannot go by URL, which leaves the callback.
    core::Application::shared().unregisterHandler("quilvane");
    nlohmann::json result;
    WalletApp::shared().payOrder(merchant().sign(kOrder), "quilvane",
                                 [&](const nlohmann::json& r) { result = r; });
    onlySheet()->pressButton("确认付款");
    RunLoop::main().runPending();
    // The callback receives the fields directly; the "memo" object around them belongs to the URL
    // form.
    EXPECT_EQ(result["ResultStatus"], "9000");
}

TEST_F(PaymentAppsTest, WeChatAnswersEachRequestThroughItsUrl) {
    const std::string appId = "wx0123456789abcdef";
    auto& wechat = WeChatApp::shared();
    // Refused without an answer, so it adds nothing to `responses`, yet it is counted among the
    // requests at the end.
    EXPECT_FALSE(wechat.sendPay({})) << "not registered yet";
    ASSERT_TRUE(wechat.registerApp(appId, "Quilvane"));
    std::vector<WeChatResponse> responses;
    // The application's part of the round trip: WeChat opens this URL, and handleOpenURL turns it
    // back into a response for the callback.
    core::Application::shared().registerHandler(appId, [&](const core::Url& url) {
        return wechat.handleOpenURL(url, [&](const WeChatResponse& r) { responses.push_back(r); });
    });

    ASSERT_TRUE(wechat.sendPay({"1900000109", "wx2017", "5K0396OCTXHJ62AT2741OO8KYDGX76KZ", "Sign=WXPay",
                                1412000000, "C380BEC2BFD727A4B6845133519F3AD6"}));
    onlySheet()->pressButton("确认支付");
    RunLoop::main().runPending();
    // Without the device's WeChat account or the application's secret, the sign-in is denied.
    ASSERT_TRUE(wechat.sendAuth({"snsapi_userinfo", "device-41"}));
    onlySheet()->pressButton("确认登录");
    RunLoop::main().runPending();
    // Supplies the account and the secret that the sign-in before lacked. The secret is also the
    // key of the HMAC checked below.
    core::Settings::shared().setForTesting({{"wechatOpenId", "oDevice42"}, {"wechatAppSecret", "s3cret"}});
    ASSERT_TRUE(wechat.sendAuth({"snsapi_userinfo", "device-42"}));
    onlySheet()->pressButton("确认登录");
    RunLoop::main().runPending();
    ASSERT_TRUE(wechat.sendShare(
        {"标题", "描述", "", "https://example.invalid/p", "WECHAT_TAG_JUMP_SHOWRANK_ZOP", 1}));
    onlySheet()->pressButton("取消");
    RunLoop::main().runPending();

    // One answer for each accepted request, in the order sent: the payment, the denied sign-in,
    // the granted one and the cancelled share.
    ASSERT_EQ(responses.size(), 4u);
    EXPECT_EQ(responses[0].kind, WeChatResponse::Kind::Pay);
    EXPECT_EQ(responses[0].errCode, WeChatResponse::kSuccess);
    EXPECT_EQ(responses[1].kind, WeChatResponse::Kind::Auth);
    EXPECT_EQ(responses[1].errCode, WeChatResponse::kAuthDenied);
    EXPECT_EQ(responses[1].state, "device-41");
    EXPECT_TRUE(responses[1].code.empty());
    EXPECT_EQ(responses[2].kind, WeChatResponse::Kind::Auth);
    EXPECT_EQ(responses[2].errCode, WeChatResponse::kSuccess);
    EXPECT_EQ(responses[2].state, "device-42");
    // "<nonce>.<openid>.<HMAC-SHA256 of the two under the secret>".
    const std::string& code = responses[2].code;
    // 32 characters of nonce, a dot, the 9 of "oDevice42", a dot and 64 hex digits make 107.
    ASSERT_EQ(code.size(), 32u + 1 + 9 + 1 + 64) << code;
    // From position 32 come the dot, nine characters and the dot, 11 in all.
    EXPECT_EQ(code.substr(32, 11), ".oDevice42.");
    // The signed part is the first 32 + 1 + 9 = 42 characters. Position 42 holds the second dot,
    // so the digest starts at 43.
    EXPECT_EQ(code.substr(43), core::hmacSha256Hex("s3cret", code.substr(0, 42)));
    EXPECT_EQ(responses[3].kind, WeChatResponse::Kind::Share);
    EXPECT_EQ(responses[3].errCode, WeChatResponse::kUserCancelled);
    ASSERT_EQ(wechat.requests().size(), 5u) << "the refused first request is seen too";
    // Index 0 is the refused request, so the payment is at 1 and the share, sent last, at 4.
    EXPECT_EQ(wechat.requests()[1]["prepayId"], "wx2017");
    EXPECT_EQ(wechat.requests()[4]["scene"], 1);

    core::Settings::shared().setForTesting({{"wechatInstalled", false}});
    EXPECT_FALSE(wechat.sendPay({})) << "WeChat missing";
    // The scheme is the application's own and not the registered id, so WeChat does not take the
    // URL.
    EXPECT_FALSE(wechat.handleOpenURL(*core::Url::parse("quilvane://order?id=1"), {}));
}

// A confirmed payment goes back to the application only once the merchant's server answered its notice: the
// application then asks that server about the order, which must be paid there by then. A notice the server
// did not take changes nothing in the answer (the payer has paid); it is kept and goes again after a wait,
// the same notice, until the server takes it.
TEST_F(PaymentAppsTest, APaymentGoesBackOnceTheMerchantAnsweredItsNotice) {
    struct Case {
        const char* what;
        bool wechat;
        int merchantStatus;
    };
    const Case cases[] = {
        {"wallet, notice taken", false, 200},
        {"wallet, notice refused", false, 500},
        {"WeChat, notice taken", true, 200},
        {"WeChat, notice refused", true, 500},
    };
    const std::string walletKeyFile = notifyingProviders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        PaidTrades::shared().resetForTesting();  // each case pays an order of its own
        // A new server for each case starts with no notices and with its answer held back.
        MerchantServer server;
        // Kept from the present settings and put into the new ones, since the wallet needs the
        // merchant's key in every case.
        const auto publicKeyFile = core::Settings::shared().json("walletPublicKeyFile");
        core::Settings::shared().setForTesting({{"walletPublicKeyFile", publicKeyFile},
                                                {"walletNoticeKeyFile", walletKeyFile},
                                                {"wechatNotifyURL", server.url("/notify")},
                                                {"wechatOrderQueryURL", server.url("/query")},
                                                {"wechatMerchantKey", "merchant-key"}});
        if (c.wechat) {
            ASSERT_TRUE(
                WeChatApp::shared().sendPay({"1900000109", "wx2017", "nonce", "Sign=WXPay", 1, "SIGN"}));
            ASSERT_TRUE(onlySheet());
            onlySheet()->pressButton("确认支付");
        } else {
            std::string order = kOrder;
            order.replace(order.find("https://example.invalid/notify"), 30, server.url("/notify"));
            WalletApp::shared().payOrder(merchant().sign(order), "quilvane", {});
            ASSERT_TRUE(onlySheet());
            onlySheet()->pressButton("确认付款");
        }
        // Waits until the notice has reached the server, where its handler now holds it. Running
        // the loop once more then gives a premature answer its chance to show up.
        ASSERT_TRUE(RunLoop::main().waitUntil([&] { return server.notices() == 1; }, 30.0));
        RunLoop::main().runPending();
        EXPECT_TRUE(opened.empty()) << "the application heard of the payment before the merchant's answer";

        server.answer(c.merchantStatus);
        ASSERT_TRUE(RunLoop::main().waitUntil([&] { return !opened.empty(); }, 30.0));
        ASSERT_EQ(opened.size(), 1u);
        if (c.wechat) {
            EXPECT_EQ(core::Url::parse(opened.back())->queryValue("ret"), "0");
        } else {
            // The status is paid even where the merchant answered 500: the refusal concerns the
            // notice, not the payment.
            EXPECT_EQ(lastSafepayMemo()["ResultStatus"], WalletApp::kPaid);
        }
        const bool taken = c.merchantStatus == 200;
        // A notice that was taken leaves the queue; a refused one stays as the single entry.
        ASSERT_EQ(PaymentNoticeQueue::shared().pending().size(), taken ? 0u : 1u);
        if (taken) continue;
        // From here on the server accepts at once. Advancing the clock by the wait that follows
        // one failed try makes the notice due again.
        server.answer(200);
        RunLoop::main().advance(PaymentNoticeQueue::waitAfter(1));
        ASSERT_TRUE(
            RunLoop::main().waitUntil([&] { return PaymentNoticeQueue::shared().pending().empty(); }, 30.0));
        // One notice that was refused and one that was taken.
        EXPECT_EQ(server.notices(), 2);
        const auto bodies = server.bodies();
        ASSERT_EQ(bodies.size(), 2u);
        EXPECT_EQ(bodies[1], bodies[0]) << "the notice that goes again is the same";
        EXPECT_EQ(opened.size(), 1u) << "the application hears of a payment once";
    }
}

// Neither service takes a second payment of an order it was paid for, though the merchant has not taken the
// notice of the first yet: the wallet answers 5000 at once, with its memo and without its sheet; WeChat Pay,
// asked under another prepay id of the order, answers -1 once confirmed. The notice still owed goes at once,
// before the answer, and the merchant hears of one payment.
TEST_F(PaymentAppsTest, AnOrderPaidBeforeIsNotPaidAgainAndItsNoticeGoesAtOnce) {
    const std::string walletKeyFile = notifyingProviders();
    // Read once before the loop, because the settings are replaced in each round.
    const auto publicKeyFile = core::Settings::shared().json("walletPublicKeyFile");
    for (const bool wechat : {false, true}) {
        SCOPED_TRACE(wechat ? "WeChat Pay" : "wallet");
        opened.clear();
        PaidTrades::shared().resetForTesting();
        MerchantServer server;
        core::Settings::shared().setForTesting({{"walletPublicKeyFile", publicKeyFile},
                                                {"walletNoticeKeyFile", walletKeyFile},
                                                {"wechatNotifyURL", server.url("/notify")},
                                                {"wechatOrderQueryURL", server.url("/query")},
                                                {"wechatMerchantKey", "merchant-key"}});
        std::string order = kOrder;
        // Changed once and used for both payments, so the second one carries the same trade number
        // as the first.
        order.replace(order.find("https://example.invalid/notify"), 30, server.url("/notify"));
        // Presses the button itself only for WeChat, whose sheet appears for both payments. The
        // wallet shows none the second time, so its button is pressed outside. The prepay id
        // matters to WeChat alone.
        const auto pay = [&](const char* prepayId) {
            if (wechat) {
                ASSERT_TRUE(
                    WeChatApp::shared().sendPay({"1900000109", prepayId, "nonce", "Sign=WXPay", 1, "SIGN"}));
                ASSERT_TRUE(onlySheet());
                onlySheet()->pressButton("确认支付");
            } else {
                WalletApp::shared().payOrder(merchant().sign(order), "quilvane", {});
            }
        };
        pay("wx2017");
        if (!wechat) onlySheet()->pressButton("确认付款");
        ASSERT_TRUE(RunLoop::main().waitUntil([&] { return server.notices() == 1; }, 30.0));
        server.answer(500);  // the merchant does not take it
        ASSERT_TRUE(RunLoop::main().waitUntil([&] { return opened.size() == 1; }, 30.0));
        ASSERT_EQ(PaymentNoticeQueue::shared().pending().size(), 1u);
        // Set before the second payment, so the notice still owed is accepted as soon as it
        // arrives.
        server.answer(200);

        pay("wx2018");
        if (!wechat) EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty()) << "the wallet shows no sheet";
        // The list was not cleared after the first payment, so the second answer makes it two and
        // is the last entry.
        ASSERT_TRUE(RunLoop::main().waitUntil([&] { return opened.size() == 2; }, 30.0));
        if (wechat) {
            EXPECT_EQ(core::Url::parse(opened.back())->queryValue("ret"), "-1");
        } else {
            // Compares the whole object, so the result has to be present and empty as well.
            EXPECT_EQ(lastSafepayMemo(),
                      (nlohmann::json{
                          {"ResultStatus", "5000"}, {"memo", "订单已支付，请勿重复付款"}, {"result", ""}}));
        }
        EXPECT_TRUE(PaymentNoticeQueue::shared().pending().empty())
            << "the notice owed went before the answer";
        const auto bodies = server.bodies();
        // The two are the notice refused with 500 and the same one sent again. A notice for the
        // second payment would make three.
        ASSERT_EQ(bodies.size(), 2u) << "no notice of a second payment";
        EXPECT_EQ(bodies[1], bodies[0]);
    }
}

}  // namespace
