// The new resident's free delivery at the flash-sale shop ends with their first paid order, whichever form
// placed it and whichever app paid it: the cart learns of the payment from the gateway, not from the screen
// that paid (a group buy's form is gone by the time its payment comes back).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Checkout/ZOPShopCarSectionViews.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Manager/AlixPayResult.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "platform/core/Settings.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "tests/app/Checkout/support/CartStage.h"
#include "tests/app/support/ScriptedAPIManager.h"

namespace {

using checkouttest::CartStage;

// The order number the wallet's answer is matched to: walletAnswers has the pay manager await it
// before the result comes in.
constexpr const char* kTradeNo = "0123456789abcdef0123456789abcdef";
// The call that asks for the resident again; the test counts it to tell whether a payment's result
// reached the cart.
constexpr const char* kRefreshApi = "zop.u.tokenLogin";

// The pay managers, the WeChat app and the settings are shared by the whole process, so the
// fixture resets them on both sides of a test. Payments are answered by feeding results straight
// into the managers; no wallet or WeChat runs.
class NewResidentOfferTest : public CartStage {
  protected:
    NewResidentOfferTest() {
        core::Settings::shared().setForTesting({{"weChatAppId", "wx0123456789abcdef"},
                                                {"wechatMerchantKey", "192006250b4c09247ec02edce69f6a2d"}});
        services::WeChatApp::shared().resetForTesting();
        services::WeChatApp::shared().registerApp("wx0123456789abcdef", "Quilvane");
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
    }
    ~NewResidentOfferTest() override {
        // Sheets still up are cancelled and given a moment to close before the shared state behind
        // them is reset.
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        stage.settle(0.1);
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }
    // The cart's tip row for its only shop ("" when the row is not there).
    static std::string tip(ZOPShopCarViewController& screen) {
        // Reads the first shop of the cart, so the cart must hold one: begin() of an empty map
        // must not be dereferenced.
        const auto entry = ZOPSettings::sharedInstance().shopCar()->shopCarPartners().begin()->second;
        // The tip is a row on top of the items' rows. As many rows as items means that it is not
        // shown.
        if (screen.numberOfRows(screen.tableView(), 0) ==
            static_cast<std::int64_t>(entry->shopCarTeams().size()))
            return "";
        return ZOPShopCarSectionViews::tipText(*entry).string();
    }
    // Awaits the order first and then hands over the wallet's result, as if the app had come back
    // from it.
    static void walletAnswers(const char* status) {
        ZOPPayOrder::sharedInstance().awaitForTesting(kTradeNo);
        ZOPPayOrder::sharedInstance().paymentResultDic({{"ResultStatus", status}, {"memo", ""}});
    }
    // Starts a payment so that the manager has one under way, then gives it the response directly.
    // An errCode of kSuccess is paid; the test uses -2 for a cancel.
    static void weChatAnswers(int errCode) {
        ZOPWXPayOrder::sharedInstance().pay({{"mch_id", "1900000109"}, {"prepay_id", "wx2014102720093955"}});
        services::WeChatResponse response;
        response.kind = services::WeChatResponse::Kind::Pay;
        response.errCode = errCode;
        ZOPWXPayOrder::sharedInstance().handlePayResp(response);
    }

    apptest::ScriptedAPIManager server;
};

// One cart of 9.90 goes through two paid and two cancelled payments. The paid cases must refresh
// the resident and change the tip of the open cart; the cancelled ones must leave both alone.
TEST_F(NewResidentOfferTest, AnyPaidOrderEndsTheFreeFirstDeliveryInTheOpenCart) {
    struct Case {
        const char* what;
        std::function<void()> payment;
        bool paid;
    };
    const Case cases[] = {
        {"paid with the wallet", [] { walletAnswers("9000"); }, true},
        {"paid with WeChat Pay", [] { weChatAnswers(services::WeChatResponse::kSuccess); }, true},
        {"the wallet cancelled", [] { walletAnswers("6001"); }, false},
        {"WeChat Pay cancelled", [] { weChatAnswers(-2); }, false},
    };
    auto vuz = shop(1, "0", "39", 1);
    put(item(11, vuz, "9.90"), vuz, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Signed in afresh as a resident who has not paid, since a paid case before this one
        // leaves has_pay at 1.
        signIn(0);
        auto screen = stage.push(std::make_shared<ZOPShopCarViewController>());
        ASSERT_EQ(tip(*screen), "优惠:新用户首单免配送费");
        // Counted just before the payment, so that calls from the sign-in, the screen or an
        // earlier case do not count.
        const auto asked = server.count(kRefreshApi);
        // No screen waits for the result: the form that paid has gone, as a group buy's has.
        ZOPPayOrder::sharedInstance().setDelegate({});
        ZOPWXPayOrder::sharedInstance().setDelegate({});
        c.payment();
        stage.settle(0.2);
        // Checked before the server answers: the payment itself must set off the call, once when
        // paid and not at all when cancelled.
        ASSERT_EQ(server.count(kRefreshApi), asked + (c.paid ? 1 : 0)) << "the resident asked for afresh";
        if (c.paid) {
            ASSERT_TRUE(
                server.succeedLatest(kRefreshApi, {{"id", 7}, {"mobile", "13800000000"}, {"has_pay", 1}}));
            stage.settle(0.2);
        }
        EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->has_pay, c.paid ? 1 : 0);
        // Once paid, the shop's ordinary rule applies: delivery is free from 39.00, the cart holds
        // 9.90, and 39.00 − 9.90 leaves 29.10 to go.
        EXPECT_EQ(tip(*screen), c.paid ? "还差¥29.10免配送费" : "优惠:新用户首单免配送费");
        stage.navigation().popToRootViewController(false);
        stage.settle(0.2);
    }
}

}  // namespace
