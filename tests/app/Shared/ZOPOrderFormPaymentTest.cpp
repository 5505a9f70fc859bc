// The payment of an order placed from an order form: the pay method kept, the placing answer, the hand-over
// to the wallet or to WeChat Pay, what the resident is told of the result and how a form is left after it.
#include "app/Shared/ZOPOrderFormPayment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;
using services::WeChatApp;

constexpr const char* kDigest = "0123456789abcdef0123456789abcdef";
constexpr const char* kAppId = "wx0123456789abcdef";

// A form that records what it is told.
class RecordingForm : public ZOPOrderFormPaymentDelegate {
  public:
    // Returns references into the shared pointers below, so they are valid only while this form,
    // or another holder of the same pointers, is alive.
    ui::View& paymentFormView() override { return *view; }
    ui::Button& paymentConfirmButton() override { return *button; }
    std::string walletAmount() const override { return "12.30"; }
    // Starts out as nullopt, which makes the payment fall back to the configured address. A test
    // sets notifyURL to override that.
    std::optional<std::string> walletNotifyURL() const override { return notifyURL; }
    void paySuccess() override { outcomes.push_back("paid"); }
    void payFailed() override { outcomes.push_back("unpaid"); }

    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 600));
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>(ui::Rect(225, 550, 150, 50));
    std::optional<std::string> notifyURL;
    // Kept in order and compared as a whole vector, so an outcome reported twice fails as surely
    // as a wrong one.
    std::vector<std::string> outcomes;
};

// Joins a recording form to a real payment object, with the wallet and WeChat singletons reset
// around each test. The tests play the server by passing answers to placed, and play the payment
// apps by feeding results into the singletons.
class OrderFormPayment : public ::testing::Test {
  protected:
    OrderFormPayment() {
        stage.window().addSubview(form->view);
        form->view->addSubview(form->button);
        payment->setDelegate(form);
        resetApps();
        // The pay method is kept in user defaults, so a value left from elsewhere would break the
        // check that the wallet comes first when none was sent.
        core::UserDefaults::standard().remove(ZOPOrderFormTexts::kPayStyleKey);
        // The walletNotifyURL given here is what the wallet order is expected to carry when the
        // form names no address.
        core::Settings::shared().setForTesting({{"walletNotifyURL", "https://127.0.0.1:9/paynotify/ali"},
                                                {"weChatAppId", kAppId},
                                                {"wechatMerchantKey", "192006250b4c09247ec02edce69f6a2d"}});
        WeChatApp::shared().registerApp(kAppId, "Quilvane");
    }
    ~OrderFormPayment() override {
        // Action sheets still showing are closed through their cancel button and the stage is
        // settled, before the singletons they may report to are reset.
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        stage.settle(0.5);
        resetApps();
        core::UserDefaults::standard().remove(ZOPOrderFormTexts::kPayStyleKey);
        core::Settings::shared().setForTesting(Json::object());
        // The screen size is a process-wide override, and the leaving test ends with it still set.
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // The three are shared instances, so an order, request or delegate from one case would
    // otherwise be seen by the next. The table tests call this between rows as well.
    static void resetApps() {
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        WeChatApp::shared().resetForTesting();
    }
    // Yields "" for a HUD that is missing, detached or hidden. Form and window are read separately
    // because success is told on one and failure on the other.
    static std::string hudOf(const ui::View& view) {
        auto hud = getExistHUD(view);
        return hud && hud->superview() != nullptr && !hud->isHidden() ? hud->labelText() : "";
    }
    std::string formHud() const { return hudOf(*form->view); }
    std::string windowHud() { return hudOf(stage.window()); }
    // Clears both places, since a row that expects "" would otherwise find the text of the row
    // before.
    void clearHuds() {
        hudCleanUp(*form->view, false);
        hudCleanUp(stage.window(), false);
    }
    // Places an order of the digest with the pay method; returns whether the answer placed it.
    bool place(std::int64_t service, const Json& data = {{"order_md5", kDigest}, {"id", 78}}) {
        // Keeps the order a form follows: choose the method, announce the placing, then hand over
        // the answer. The service must be set first because willPlace stores it and placed uses it
        // to pick the wallet (0) or WeChat Pay (1).
        payment->setService(service);
        payment->willPlace();
        return payment->placed({{"code", 0}, {"data", data}}, std::nullopt);
    }

    qvtest::ScreenStage stage;
    std::shared_ptr<RecordingForm> form = std::make_shared<RecordingForm>();
    std::shared_ptr<ZOPOrderFormPayment> payment = std::make_shared<ZOPOrderFormPayment>();
};

TEST_F(OrderFormPayment, ThePayMethodSentIsTheNextFormsFirst) {
    payment->restoreService();
    EXPECT_EQ(payment->service(), 0) << "the wallet when none was sent";
    payment->setService(1);
    // Choosing a method without placing an order must leave the stored preference alone; it is
    // willPlace that writes it.
    EXPECT_FALSE(core::UserDefaults::standard().object(ZOPOrderFormTexts::kPayStyleKey))
        << "choosing keeps nothing";
    payment->willPlace();
    EXPECT_FALSE(form->button->isEnabled()) << "no second tap while placing";
    EXPECT_EQ(formHud(), ZOPOrderFormTexts::kPlacingText);
    // Reads by the literal key instead of kPayStyleKey, so renaming the constant's value, which
    // would lose the choice already stored on a device, fails here.
    EXPECT_EQ(core::UserDefaults::standard().integer("ZOPOrderPayStyle"), 1);

    // A new object shares nothing with the first except user defaults, so the 1 it restores must
    // have been stored there.
    auto next = std::make_shared<ZOPOrderFormPayment>();
    next->restoreService();
    EXPECT_EQ(next->service(), 1);
}

// A code of 0 is not enough for an order to count as placed: the data must hold order_md5 as
// non-empty text. Missing, empty and numeric digests all end like an answer with no data, while a
// server error leaves no text on the form.
TEST_F(OrderFormPayment, AnswersThatPlaceNoOrderGiveTheButtonBack) {
    struct Case {
        const char* name;
        Json answer;
        ZOPNetAPIManager::Error error;
        const char* hud;
    };
    const std::vector<Case> cases = {
        {"refused", nullptr, ZOPError::server(514, {{"code", 514}}), ""},
        {"no data", {{"code", 0}}, std::nullopt, texts::orderFailed},
        {"no digest", {{"code", 0}, {"data", {{"id", 78}}}}, std::nullopt, texts::orderFailed},
        {"an empty digest",
         {{"code", 0}, {"data", {{"id", 78}, {"order_md5", ""}}}},
         std::nullopt,
         texts::orderFailed},
        {"a digest that is no text",
         {{"code", 0}, {"data", {{"id", 78}, {"order_md5", 5}}}},
         std::nullopt,
         texts::orderFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Disables the button and puts up the placing text again for each row, so the checks below
        // show that placed undoes both.
        payment->willPlace();
        EXPECT_FALSE(payment->placed(c.answer, c.error));
        EXPECT_TRUE(form->button->isEnabled());
        EXPECT_EQ(formHud(), c.hud);
        // Stays 0 even in the rows whose answer has an id of 78, so an id without a valid digest
        // is not taken over.
        EXPECT_EQ(payment->orderId(), 0);
        EXPECT_EQ(payment->orderMd5(), "");
        EXPECT_FALSE(ZOPPayOrder::sharedInstance().order()) << "no wallet order";
        EXPECT_TRUE(WeChatApp::shared().requests().empty());
        // Neither delegate call is made, because with no order there is nothing that could be paid
        // or unpaid.
        EXPECT_TRUE(form->outcomes.empty());
        clearHuds();
    }
}

TEST_F(OrderFormPayment, TheWalletOrderCarriesTheDigestTheFormsAmountAndItsNotifyAddress) {
    struct Case {
        const char* name;
        // Three states matter: nullopt falls back to the configured address, a text replaces it,
        // and an empty text sends no address at all.
        std::optional<std::string> formsAddress;
        std::optional<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"the deployment's", std::nullopt, "https://127.0.0.1:9/paynotify/ali"},
        {"the form's own", "https://127.0.0.1:9/paynotify/aliGB", "https://127.0.0.1:9/paynotify/aliGB"},
        {"the form's, empty: none", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->notifyURL = c.formsAddress;
        // The id is given as text here, while the default data of place uses a number; both must
        // come out as the integer 78.
        ASSERT_TRUE(place(0, {{"order_md5", kDigest}, {"id", "78"}}));
        EXPECT_EQ(payment->orderMd5(), kDigest);
        EXPECT_EQ(payment->orderId(), 78) << "a decimal text is read too";
        EXPECT_TRUE(form->button->isEnabled());
        const auto order = ZOPPayOrder::sharedInstance().order();
        ASSERT_TRUE(order);
        EXPECT_EQ(order->tradeNO, kDigest);
        // The suffix is the middle 16 characters of the digest in upper case. Skipping the first 8
        // of 0123456789abcdef0123456789abcdef leaves 89abcdef01234567 as the next 16.
        EXPECT_EQ(order->productName, "Quilvane订单:89ABCDEF01234567");
        EXPECT_EQ(order->amount, "12.30");
        EXPECT_EQ(order->notifyURL, c.sent);
        // The wallet holds its delegate weakly, hence the lock. The payment object itself, not the
        // form, receives the result and passes it on.
        EXPECT_EQ(ZOPPayOrder::sharedInstance().delegate().lock(), payment);
        EXPECT_TRUE(WeChatApp::shared().requests().empty());
        resetApps();
        clearHuds();
    }
}

TEST_F(OrderFormPayment, WeChatPayTakesThePrepayRequestOrTheOrderIsUnpaid) {
    // A complete answer, with the prepay id, merchant id and app id, leads to exactly one WeChat
    // request and no wallet order.
    ASSERT_TRUE(place(1, {{"order_md5", kDigest},
                          {"id", 78},
                          {"wx_prepay_id", "wx1"},
                          {"mch_id", "1900000109"},
                          {"wxparam", {{"appid", kAppId}}}}));
    ASSERT_EQ(WeChatApp::shared().requests().size(), 1u);
    EXPECT_EQ(WeChatApp::shared().requests()[0]["prepayId"], "wx1");
    EXPECT_EQ(ZOPWXPayOrder::sharedInstance().delegate().lock(), payment);
    EXPECT_FALSE(ZOPPayOrder::sharedInstance().order()) << "not the wallet";
    // Handing over to WeChat settles nothing. The form hears an outcome only once a response comes
    // back.
    EXPECT_TRUE(form->outcomes.empty()) << "waiting for WeChat";

    struct Case {
        const char* name;
        // The outer optional separates a key that is absent from one that is present with a JSON
        // null, since both must be handled.
        std::optional<Json> prepayId;  // nothing: not in the answer
    };
    for (const auto& c : {Case{"no prepay id", std::nullopt}, Case{"a null prepay id", Json(nullptr)},
                          Case{"an empty prepay id", Json("")}}) {
        SCOPED_TRACE(c.name);
        resetApps();
        form->outcomes.clear();
        Json data = {{"order_md5", kDigest}, {"id", 79}};
        if (c.prepayId) data["wx_prepay_id"] = *c.prepayId;
        // placed answers whether the order exists, not whether it can be paid. It returns true and
        // keeps id 79, yet reports payFailed at once because no payment can start without a prepay
        // id.
        EXPECT_TRUE(place(1, data)) << "the order is placed all the same";
        EXPECT_EQ(payment->orderId(), 79);
        EXPECT_EQ(formHud(), texts::orderFailed);
        EXPECT_EQ(form->outcomes, std::vector<std::string>{"unpaid"});
        EXPECT_TRUE(WeChatApp::shared().requests().empty());
        clearHuds();
    }
}

// Success is shown on the form and failure on the window, and each row checks that the other place
// stays empty. The wallet's own memo is preferred as the reason, with texts::payFailed used when
// there is none.
TEST_F(OrderFormPayment, PaidOrdersSayItOnTheFormFailuresTheirReasonOnTheWindow) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        const char* formText;
        const char* windowText;
        const char* outcome;
    };
    // Puts the singleton into its waiting state and then feeds it a response, which stands in for
    // the real app's reply without opening WeChat.
    const auto weChat = [](int errCode) {
        ZOPWXPayOrder::sharedInstance().awaitForTesting();
        services::WeChatResponse response;
        response.errCode = errCode;
        ZOPWXPayOrder::sharedInstance().handlePayResp(response);
    };
    // The wallet counterpart: it waits for the order with this digest, then receives a result
    // dictionary. A resultStatus of "9000" counts as paid, while 6001 and 4000 count as unpaid.
    const auto wallet = [](const Json& result) {
        ZOPPayOrder::sharedInstance().awaitForTesting(kDigest);
        ZOPPayOrder::sharedInstance().paymentResultDic(result);
    };
    const std::vector<Case> cases = {
        {"the wallet paid",
         [&] {
             wallet({{"resultStatus", "9000"}});
         },
         texts::paidProcessing, "", "paid"},
        {"WeChat paid", [&] { weChat(services::WeChatResponse::kSuccess); }, texts::paidProcessing, "",
         "paid"},
        {"the wallet with a memo",
         [&] {
             wallet({{"resultStatus", "6001"}, {"memo", "用户中途取消"}});
         },
         "", "用户中途取消", "unpaid"},
        {"the wallet without a memo",
         [&] {
             wallet({{"resultStatus", "4000"}});
         },
         "", texts::payFailed, "unpaid"},
        {"WeChat cancelled", [&] { weChat(services::WeChatResponse::kUserCancelled); }, "",
         ZOPWXPayOrder::kCancelledText, "unpaid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->outcomes.clear();
        // These rows skip place, which is what normally hands the payment object to the wallet or
        // to WeChat, so it is set as delegate by hand.
        ZOPPayOrder::sharedInstance().setDelegate(payment);
        ZOPWXPayOrder::sharedInstance().setDelegate(payment);
        c.answer();
        EXPECT_EQ(formHud(), c.formText);
        EXPECT_EQ(windowHud(), c.windowText);
        EXPECT_EQ(form->outcomes, std::vector<std::string>{c.outcome});
        clearHuds();
    }
}

TEST_F(OrderFormPayment, AResultAfterTheFormHasGoneIsDropped) {
    ZOPPayOrder::sharedInstance().setDelegate(payment);
    form->view->removeFromSuperview();
    // Holds the view beyond the form, so that it can still be searched for a HUD after the form is
    // destroyed.
    auto view = form->view;
    // Relies on the payment object not owning its delegate: this drops the form, while the payment
    // lives on in the fixture and still receives the result. It must then say nothing on either
    // the view or the window.
    form.reset();
    ZOPPayOrder::sharedInstance().paymentResult(std::nullopt);
    EXPECT_EQ(windowHud(), "");
    EXPECT_EQ(hudOf(*view), "");
}

// The delay depends on the screen height: below 568 the follow-up waits 2.0 seconds, from 568 up
// it waits 0.8. Heights 567 and 568 pin both sides of that limit.
TEST_F(OrderFormPayment, LeavingPopsAtOnceAndGoesOnLaterOnSmallScreens) {
    struct Case {
        double screenHeight;
        double delay;
    };
    for (const auto& c : {Case{480, 2.0}, Case{567, 2.0}, Case{568, 0.8}, Case{667, 0.8}}) {
        SCOPED_TRACE(c.screenHeight);
        ui::Screen::setSizeForTesting(ui::Size{320, c.screenHeight});
        // Gives each round something to pop, so that finding the root on top afterwards is a real
        // change.
        stage.push(std::make_shared<ui::ViewController>());
        int ran = 0;
        ZOPOrderFormPayment::leaveThen(&stage.navigation(), [&ran] { ++ran; });
        EXPECT_EQ(stage.top(), stage.root().get()) << "popped to the root at once";
        // The two steps bracket the delay: for 2.0 seconds the callback must not have run at 1.95
        // and must have run once by 2.05.
        stage.advance(c.delay - 0.05);
        EXPECT_EQ(ran, 0);
        stage.advance(0.1);
        EXPECT_EQ(ran, 1);
    }
    int ran = 0;
    ZOPOrderFormPayment::leaveThen(nullptr, [&ran] { ++ran; });
    // Longer than either delay, so the check holds whichever one applies at the height left by the
    // loop.
    stage.advance(2.1);
    EXPECT_EQ(ran, 1) << "without a stack it still goes on";
}

}  // namespace
