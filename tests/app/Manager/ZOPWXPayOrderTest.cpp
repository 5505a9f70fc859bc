// The WeChat Pay hand-over: the signed request with a known nonce and clock, the nonce's form, the failure
// texts, and which responses are taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Manager/ZOPWXPayOrder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::WeChatApp;
using services::WeChatResponse;

constexpr const char* kAppId = "wx0123456789abcdef";
constexpr const char* kMerchantKey = "192006250b4c09247ec02edce69f6a2d";
constexpr const char* kPrepayId = "wx201410272009395522657a690389285100";

// Keeps both outcomes in one list, so a test can check their order and number. A failure is
// recorded by its text, read during the callback, so the text must already be set when the
// delegate is told.
class Outcomes : public ZOPWXPayOrderDelegate {
  public:
    void wxpaySuccess(ZOPWXPayOrder&) override { seen.push_back("paid"); }
    void wxpayFailed(ZOPWXPayOrder& payOrder) override { seen.push_back(payOrder.errMsg()); }
    std::vector<std::string> seen;
};

class WXPayOrder : public ::testing::Test {
  protected:
    // Puts the app id and merchant key in the settings and registers the app before any payment,
    // since a send without the key fails. The pay order is a shared instance, so it is reset
    // before the delegate is set.
    void SetUp() override {
        core::Settings::shared().setForTesting(
            {{"weChatAppId", kAppId}, {"wechatMerchantKey", kMerchantKey}});
        WeChatApp::shared().resetForTesting();
        WeChatApp::shared().registerApp(kAppId, "Quilvane");
        payOrder().resetForTesting();
        payOrder().setDelegate(outcomes);
    }
    void TearDown() override {
        // Cancels any sheet a test left on screen, then drains the loop so that work it started
        // ends before the shared objects are reset.
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        core::RunLoop::main().runUntilIdle();
        payOrder().resetForTesting();
        WeChatApp::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }
    static ZOPWXPayOrder& payOrder() { return ZOPWXPayOrder::sharedInstance(); }
    // Holds the two fields a send cannot do without; the test for missing data leaves out one or
    // both.
    static nlohmann::json prepay() { return {{"mch_id", "1900000109"}, {"prepay_id", kPrepayId}}; }
    static WeChatResponse response(int errCode) {
        WeChatResponse r;
        r.kind = WeChatResponse::Kind::Pay;
        r.errCode = errCode;
        return r;
    }
    // Sends one payment and answers it with `errCode`.
    void payAndAnswer(int errCode) {
        payOrder().pay(prepay());
        payOrder().handlePayResp(response(errCode));
    }

    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(WXPayOrder, RequestIsSignedOverTheSortedPairsAndTheMerchantKey) {
    // The nonce and the time are both part of the signed text, so they must be fixed before pay
    // for the expected signature to be repeatable.
    payOrder().setNonceSourceForTesting([] { return std::string("5k8264iltkch16cq2502si8znmtm67vs"); });
    payOrder().setClockForTesting([] { return 1412000000.9; });
    payOrder().pay(prepay());
    ASSERT_EQ(WeChatApp::shared().requests().size(), 1u);
    const auto& request = WeChatApp::shared().requests()[0];
    EXPECT_EQ(request["partnerId"], "1900000109");
    EXPECT_EQ(request["prepayId"], kPrepayId);
    EXPECT_EQ(request["nonceStr"], "5k8264iltkch16cq2502si8znmtm67vs");
    EXPECT_EQ(request["package"], "Sign=WXPay");
    EXPECT_EQ(request["timeStamp"], 1412000000u) << "whole seconds, cut toward zero";
    // MD5 of
    // "appid=...&noncestr=...&package=Sign=WXPay&partnerid=...&prepayid=...&timestamp=1412000000&key=...".
    EXPECT_EQ(request["sign"], "BA786BE47299E574F21BFD12F4642418");
    // Sending alone settles nothing: the payment stays pending until a response is handled.
    EXPECT_TRUE(payOrder().isPending());
}

TEST_F(WXPayOrder, KeysSortWithNumbersByValue) {
    const ZOPWXPayOrder::NumericLess less;
    EXPECT_TRUE(less("appid", "noncestr"));
    EXPECT_TRUE(less("prepayid", "timestamp"));
    // Compared as text, a10 would come first because 1 sorts before 9; here the digit runs count
    // as the numbers 9 and 10. The last check, a key against itself, must be false, as the
    // standard library demands of an ordering.
    EXPECT_TRUE(less("a9", "a10"));
    EXPECT_FALSE(less("a10", "a9"));
    EXPECT_TRUE(less("a", "ab"));
    EXPECT_FALSE(less("ab", "ab"));
}

TEST_F(WXPayOrder, EachRequestHasAFreshNonceFromTheSecureSource) {
    // No nonce source is set here, so the default one is used. The second payment is sent although
    // the first is still unanswered.
    payOrder().pay(prepay());
    payOrder().pay(prepay());
    ASSERT_EQ(WeChatApp::shared().requests().size(), 2u);
    const std::string first = WeChatApp::shared().requests()[0]["nonceStr"];
    const std::string second = WeChatApp::shared().requests()[1]["nonceStr"];
    for (const auto& nonce : {first, second}) {
        // Thirty-two hex digits stand for 16 bytes, written in lower case.
        EXPECT_EQ(nonce.size(), 32u);
        EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;
    }
    EXPECT_NE(first, second);
}

TEST_F(WXPayOrder, FailureTextFollowsTheLatestPaymentsResponse) {
    EXPECT_EQ(payOrder().errMsg(), "付款失败，请检查是否安装微信") << "before any response";
    payAndAnswer(WeChatResponse::kUserCancelled);
    payAndAnswer(-1);
    payAndAnswer(WeChatResponse::kSuccess);
    // A send that fails after those answers speaks of itself, not of the earlier payment.
    core::Settings::shared().setForTesting(
        {{"weChatAppId", kAppId}, {"wechatMerchantKey", kMerchantKey}, {"wechatInstalled", false}});
    payOrder().pay(prepay());
    // The last text equals the one given before any response, so a new payment forgets the earlier
    // answer. Without that, the failure would be described by the success before it.
    EXPECT_EQ(outcomes->seen,
              (std::vector<std::string>{"付款已取消", "付款失败", "paid", "付款失败，请检查是否安装微信"}));
    EXPECT_FALSE(payOrder().isPending());
}

TEST_F(WXPayOrder, MissingPrepayDataOrKeySendsNothing) {
    const nlohmann::json withoutPrepay = {{"mch_id", "1900000109"}};
    const nlohmann::json withoutPartner = {{"prepay_id", kPrepayId}};
    for (const auto& params : {withoutPrepay, withoutPartner, nlohmann::json::object()}) {
        payOrder().pay(params);
    }
    // Leaves the merchant key out of the replaced settings, so even complete prepay data cannot be
    // signed. Together with the three incomplete inputs above this makes the four failures
    // expected below.
    core::Settings::shared().setForTesting({{"weChatAppId", kAppId}});
    payOrder().pay(prepay());
    EXPECT_TRUE(WeChatApp::shared().requests().empty());
    EXPECT_EQ(outcomes->seen, std::vector<std::string>(4, "付款失败，请检查是否安装微信"));
}

TEST_F(WXPayOrder, OnlyAWaitingPaymentTakesAResponseAndOnlyOnce) {
    payOrder().handlePayResp(response(0));
    EXPECT_TRUE(outcomes->seen.empty()) << "nothing waits";
    payOrder().pay(prepay());
    payOrder().handlePayResp(response(0));
    // The first response ended the wait, so this cancellation is ignored: no second outcome is
    // reported, and the stored response keeps code 0.
    payOrder().handlePayResp(response(-2));
    EXPECT_EQ(outcomes->seen, std::vector<std::string>{"paid"});
    EXPECT_EQ(payOrder().resp()->errCode, 0);
}

TEST_F(WXPayOrder, ModelIsHeldStrongly) {
    auto attached = std::make_shared<int>(7);
    std::weak_ptr<int> watch = attached;
    payOrder().setModel(attached);
    // Once the local pointer is gone, the pay order is the one owner left, so the watch tells
    // whether it holds the model. Setting null releases it.
    attached.reset();
    EXPECT_FALSE(watch.expired());
    payOrder().setModel(nullptr);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
