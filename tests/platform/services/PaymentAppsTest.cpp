#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/services/WalletApp.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Window.h"
#include "tests/support/TestRsaKey.h"

namespace {

using core::RunLoop;
using namespace services;

// A merchant key pair made for the test; signs order strings the way the application does.
class Merchant {
  public:
    std::string publicPem() const { return key_.publicPem(); }
    std::string sign(const std::string& order) const {
        return order + "&sign=\"" +
               core::percentEncode(key_.signSha1Base64(order), core::UrlCharset::Unreserved) +
               "\"&sign_type=\"RSA\"";
    }

  private:
    testsupport::TestRsaKey key_;
};

const std::string kOrder =
    R"(partner="2088000000000000"&seller_id="pay@quilvane.example"&out_trade_no="0123456789abcdef0123456789abcdef")"
    R"(&subject="Quilvane订单:89ABCDEF01234567"&body="Quilvane订单:89ABCDEF01234567"&total_fee="12.50")"
    R"(&notify_url="https://example.invalid/notify"&service="mobile.securitypay.pay"&payment_type="1")"
    R"(&_input_charset="utf-8"&it_b_pay="15m"&show_url="m.example.invalid")";

class PaymentAppsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        const std::string keyFile = core::DataFolder::file("wallet-public.pem");
        ASSERT_TRUE(core::AtomicFile::write(keyFile, merchant().publicPem()));
        core::Settings::shared().setForTesting({{"walletPublicKeyFile", keyFile}});
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("quilvane", [this](const core::Url& url) {
            opened.push_back(url.string());
            return true;
        });
        WalletApp::shared().resetForTesting();
        WeChatApp::shared().resetForTesting();
    }
    void TearDown() override {
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        RunLoop::main().runUntilIdle();
        core::Application::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }
    static const Merchant& merchant() {
        static const Merchant shared;
        return shared;
    }
    // The wallet's answer in the last "safepay" URL.
    nlohmann::json lastSafepayMemo() const {
        const auto url = core::Url::parse(opened.back());
        EXPECT_TRUE(url);
        EXPECT_EQ(url->host(), "safepay");
        return nlohmann::json::parse(*core::percentDecode(url->query()))["memo"];
    }
    std::shared_ptr<ui::ActionSheet> onlySheet() const {
        const auto sheets = ui::ActionSheet::visibleSheets();
        EXPECT_EQ(sheets.size(), 1u);
        return sheets.empty() ? nullptr : sheets.front();
    }

    std::shared_ptr<ui::Window> window;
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
        const char* press;  // nullptr: no sheet may show
        const char* status;
    };
    const std::string signedOrder = merchant().sign(kOrder);
    std::string tampered = signedOrder;
    tampered.replace(tampered.find("12.50"), 5, "00.01");
    const std::vector<Case> cases = {
        {"cancelled", signedOrder, "取消", WalletApp::kCancelled},
        {"tampered amount", tampered, nullptr, WalletApp::kFailed},
        {"unsigned", kOrder, nullptr, WalletApp::kFailed},
        {"garbage", "not an order", nullptr, WalletApp::kFailed},
    };
    for (const auto& c : cases) {
        opened.clear();
        WalletApp::shared().payOrder(c.order, "quilvane", {});
        if (c.press) {
            ASSERT_TRUE(onlySheet()) << c.what;
            onlySheet()->pressButton(c.press);
        } else {
            EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty()) << c.what;
        }
        RunLoop::main().runPending();
        ASSERT_EQ(opened.size(), 1u) << c.what;
        EXPECT_EQ(lastSafepayMemo()["ResultStatus"], c.status) << c.what;
    }
}

TEST_F(PaymentAppsTest, WalletAnswersThroughTheCallbackWhenTheSchemeIsNotHandled) {
    core::Application::shared().unregisterHandler("quilvane");
    nlohmann::json result;
    WalletApp::shared().payOrder(merchant().sign(kOrder), "quilvane",
                                 [&](const nlohmann::json& r) { result = r; });
    onlySheet()->pressButton("确认付款");
    RunLoop::main().runPending();
    EXPECT_EQ(result["ResultStatus"], "9000");
}

TEST_F(PaymentAppsTest, WeChatAnswersEachRequestThroughItsUrl) {
    const std::string appId = "wx0123456789abcdef";
    auto& wechat = WeChatApp::shared();
    EXPECT_FALSE(wechat.sendPay({})) << "not registered yet";
    ASSERT_TRUE(wechat.registerApp(appId, "Quilvane"));
    std::vector<WeChatResponse> responses;
    core::Application::shared().registerHandler(appId, [&](const core::Url& url) {
        return wechat.handleOpenURL(url, [&](const WeChatResponse& r) { responses.push_back(r); });
    });

    ASSERT_TRUE(wechat.sendPay({"1900000109", "wx2017", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS", "Sign=WXPay",
                                1412000000, "C380BEC2BFD727A4B6845133519F3AD6"}));
    onlySheet()->pressButton("确认支付");
    RunLoop::main().runPending();
    // Without the device's WeChat account or the application's secret, the sign-in is denied.
    ASSERT_TRUE(wechat.sendAuth({"snsapi_userinfo", "device-41"}));
    onlySheet()->pressButton("确认登录");
    RunLoop::main().runPending();
    core::Settings::shared().setForTesting({{"wechatOpenId", "oDevice42"}, {"wechatAppSecret", "s3cret"}});
    ASSERT_TRUE(wechat.sendAuth({"snsapi_userinfo", "device-42"}));
    onlySheet()->pressButton("确认登录");
    RunLoop::main().runPending();
    ASSERT_TRUE(wechat.sendShare(
        {"标题", "描述", "", "https://example.invalid/p", "WECHAT_TAG_JUMP_SHOWRANK_ZOP", 1}));
    onlySheet()->pressButton("取消");
    RunLoop::main().runPending();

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
    ASSERT_EQ(code.size(), 32u + 1 + 9 + 1 + 64) << code;
    EXPECT_EQ(code.substr(32, 11), ".oDevice42.");
    EXPECT_EQ(code.substr(43), core::hmacSha256Hex("s3cret", code.substr(0, 42)));
    EXPECT_EQ(responses[3].kind, WeChatResponse::Kind::Share);
    EXPECT_EQ(responses[3].errCode, WeChatResponse::kUserCancelled);
    ASSERT_EQ(wechat.requests().size(), 5u) << "the refused first request is seen too";
    EXPECT_EQ(wechat.requests()[1]["prepayId"], "wx2017");
    EXPECT_EQ(wechat.requests()[4]["scene"], 1);

    core::Settings::shared().setForTesting({{"wechatInstalled", false}});
    EXPECT_FALSE(wechat.sendPay({})) << "WeChat missing";
    EXPECT_FALSE(wechat.handleOpenURL(*core::Url::parse("quilvane://order?id=1"), {}));
}

}  // namespace
