// Placing a group-buy order from its form: the checks in their order, the bodies of opening and joining, the
// answers, the wallet's order and what follows a paid or failed payment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GroupFormStage.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/TestRsaKey.h"

namespace {

using goodstest::GroupFormStage;
using Form = ZOPGroupPlaceOrderViewController;
using Json = nlohmann::json;

// Drives the group-buy order form against a scripted server and reads back what it sends, shows
// and hands to the payment managers. A test opens the form by group setting or by group id,
// answers its address, slot and detail requests, picks a slot and taps the bottom button. The
// recorded request body is then compared, or the placing call is answered and a payment result is
// fed in by hand. User defaults, settings, the device clock and the payment managers are shared by
// the whole process, so rows in a table reset what they depend on and leave the form before the
// next one opens.
constexpr const char* kAddressApi = "zop.c.getDefaultExpress";
constexpr const char* kSlotsApi = "zop.o.getDeliveryTime";
constexpr const char* kDetailApi = "zop.g.getGroupBuyDetail";
constexpr const char* kPlaceApi = "zop.g.placeOrder";
constexpr std::int64_t kCourierStart = 1772755200;  // 2026-03-06 08:00 in China
constexpr const char* kDigest = "0123456789abcdef0123456789abcdef";

// The saved payment style lives in the process-wide user defaults. It is removed both before and
// after each test, so a choice saved by one test can't preselect the payment row in the next.
class GroupPlacing : public GroupFormStage {
  protected:
    GroupPlacing() { core::UserDefaults::standard().remove(Form::kPayStyleKey); }
    ~GroupPlacing() override {
        core::UserDefaults::standard().remove(Form::kPayStyleKey);
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // Answers the latest call to the given API, then lets the stage run for half a second so the
    // form has handled the data before the caller goes on. The result tells whether there was a
    // call to answer.
    bool answer(const std::string& api, const Json& data) {
        const bool answered = server.succeedLatest(api, data);
        stage.settle(0.5);
        return answered;
    }
    // Opens the form for a new group. A null address stands for a resident without one. The
    // address is answered before the slots, and both are in place by the time the form is
    // returned, so a test can confirm right away.
    std::shared_ptr<Form> opening(const Json& address, const std::string& price = "29.90",
                                  std::int64_t supportExpress = 1) {
        Json setting = settingJson(price);
        setting["teamInfo"]["support_express"] = supportExpress;
        auto form = openWithSetting(setting);
        answer(kAddressApi, address);
        // One slot from 10:00 to 11:00 is enough here, because tests pass the chosen time straight
        // to the picker's callback instead of scrolling the sheet.
        answer(kSlotsApi, Json::array({{{"id", 1}, {"start_time", "10:00"}, {"end_time", "11:00"}}}));
        return form;
    }
    // Opens the form for joining group 2. Unlike opening, this path also needs the group's detail
    // answered, and `collecting` goes into that answer. The resident's own address has id 9.
    std::shared_ptr<Form> joining(std::int64_t collecting) {
        auto form = openWithGroupId("2");
        answer(kAddressApi, addressJson(9));
        answer(kSlotsApi, Json::array({{{"id", 1}, {"start_time", "10:00"}, {"end_time", "11:00"}}}));
        answer(kDetailApi, groupJson(collecting));
        return form;
    }
    // Puts the device clock back at kNow and picks a slot beginning `seconds` after the server's now.
    static void chooseSlot(Form& form, std::int64_t seconds) {
        core::RunLoop::main().setEpochSeconds(static_cast<double>(kNow));
        // The stored server time is an offset from the device clock, not a moment. With an offset
        // of 600 and `seconds` of 1740, the slot begins at kNow + 2340 and ends an hour later.
        const std::int64_t begin = kNow + ZOPSettings::sharedInstance().serverTime() + seconds;
        form.pickerViewDoneWithBeginDate(static_cast<double>(begin), static_cast<double>(begin + 3600), 0);
    }
    void confirm(Form& form) {
        // A fatal assertion leaves just this helper, not the test that called it, so a missed tap
        // is reported here and the caller's later expectations still run.
        ASSERT_TRUE(host::TestDriver::tap(form.bottomButton()));
        stage.settle(0.2);
    }
    std::size_t placings() const { return server.count(kPlaceApi); }
    // Walks the calls backwards to find the newest placing. The result refers into the recorded
    // calls, so copy it before changing it or before the list changes. With no placing recorded it
    // is a JSON null.
    const Json& lastBody() const {
        for (auto it = server.calls.rbegin(); it != server.calls.rend(); ++it) {
            if (it->api == kPlaceApi) return it->body;
        }
        static const Json none;
        return none;
    }
    // Takes every HUD away, the key window's too.
    void clearHuds() {
        stage.clearHud();
        if (auto hud = getExistHUD(stage.window())) hud->removeFromSuperview();
    }
    // Brings the stage back to its root between table rows. The HUDs go first, the pop is not
    // animated, and the second of settling lets leftover work of the old form finish before
    // another one opens.
    void leave() {
        clearHuds();
        stage.navigation().popToRootViewController(false);
        stage.settle(1.0);
    }
    // The merchant's signing key, so the wallet takes orders and waits for their answer.
    static void installWalletKey(const std::string& groupBuyNotifyURL) {
        // Built once, on the first call, and reused by later tests, so the private and public
        // files written below belong to the same key pair.
        static const testsupport::TestRsaKey key;
        const std::string file = core::DataFolder::path() + "/merchant-private.pem";
        ASSERT_TRUE(core::AtomicFile::write(file, key.privatePem()));
        // Owner-only access, as is usual for a private key file. The public half written next gets
        // no such restriction.
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        const std::string publicFile = core::DataFolder::path() + "/wallet-public.pem";
        ASSERT_TRUE(core::AtomicFile::write(publicFile, key.publicPem()));
        // The ordinary and the group-buy notify addresses differ on purpose: an order that carried
        // the ordinary one would be caught by the test that compares the address.
        core::Settings::shared().setForTesting({{"walletPartner", "2088000000000001"},
                                                {"walletSeller", "pay@quilvane.example"},
                                                {"walletMerchantKeyFile", file},
                                                {"walletPublicKeyFile", publicFile},
                                                {"walletNotifyURL", "https://127.0.0.1:9/paynotify/ali"},
                                                {"walletGroupBuyNotifyURL", groupBuyNotifyURL}});
    }

    apptest::ScriptedAPIManager server;
};

TEST_F(GroupPlacing, TheChecksRunInOrderAndTheFirstFailureEndsTheTap) {
    // One row is one tap on a freshly opened form. At most one placing is expected, and
    // `sentBegin` doubles as the switch for the sending expectations: any value but zero means the
    // order went out with that start time.
    struct Case {
        const char* name;
        bool signedIn;
        Json address;
        std::int64_t supportExpress;
        std::int64_t slot;        // seconds after the server's now; -1: none chosen
        std::int64_t serverTime;  // the server's clock ahead of the device's
        const char* viewText;     // the form's HUD
        const char* windowText;   // the key window's HUD
        bool sheet;
        std::int64_t sentBegin;  // 0: nothing sent
    };
    const Json door = addressJson(9);
    const Json courier = addressJson(9, 1);
    // A start must lie at least 1740 seconds, 29 minutes, after the server's now, so 1740 passes
    // and 1739 doesn't. A courier point uses its own day's start and ignores the chosen slot. Its
    // last two rows move the server clock instead: an offset of kCourierStart - kNow - 1740 puts
    // the server's now exactly 1740 seconds before that start.
    const std::vector<Case> cases = {
        {"signed out", false, door, 1, 3600, 0, "", "", false, 0},
        {"no address", true, nullptr, 1, 3600, 0, "", "", false, 0},
        {"courier point, item without courier", true, courier, 0, 3600, 0, Form::kCourierOnlyText, "", false,
         0},
        {"courier point: its end day's 08:00", true, courier, 1, 3600, 0, "", "", false, kCourierStart},
        {"no time", true, door, 1, -1, 0, "", Form::kChooseTimeText, true, 0},
        {"1740 s ahead", true, door, 1, 1740, 0, "", "", false, kNow + 1740},
        {"1739 s ahead", true, door, 1, 1739, 0, "", Form::kChooseAgainText, true, 0},
        {"1740 s ahead of a server 600 s ahead", true, door, 1, 1740, 600, "", "", false, kNow + 600 + 1740},
        {"courier day 1740 s ahead", true, courier, 1, -1, kCourierStart - kNow - 1740, "", "", false,
         kCourierStart},
        {"courier day 1739 s ahead", true, courier, 1, -1, kCourierStart - kNow - 1739, "",
         Form::kCourierDayPassedText, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The user and the clock offset outlive a row, so each row starts signed out and sets both
        // again. The recorded logins are emptied for the same reason.
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        if (c.signedIn) signIn();
        ZOPSettings::sharedInstance().setServerTime(c.serverTime);
        logins.clear();
        auto form = opening(c.address, "29.90", c.supportExpress);
        if (c.slot >= 0) chooseSlot(*form, c.slot);
        // Opening the form settles the stage, which can move the clock, and rows without a slot
        // skip the reset in chooseSlot. The limits are tested to the second, so the clock is put
        // back right before the tap.
        core::RunLoop::main().setEpochSeconds(static_cast<double>(kNow));
        // Calls pile up over the rows of this table, so the number of placings is compared with
        // the count taken before the tap.
        const std::size_t before = placings();
        confirm(*form);
        EXPECT_EQ(logins.size(), c.signedIn ? 0u : 1u);
        EXPECT_EQ(!ui::AlertView::visibleAlerts().empty(), c.address.is_null());
        if (c.address.is_null()) EXPECT_EQ(alert()->message(), Form::kNoAddressText);
        // The placing call is still unanswered at this point, so a row that sent its order shows
        // the progress text on the form itself. Refusals about time appear on the key window
        // instead.
        EXPECT_EQ(qvtest::ScreenStage::hudText(*form),
                  c.sentBegin != 0 ? ZOPOrderFormTexts::kPlacingText : c.viewText);
        EXPECT_EQ(windowHud(), c.windowText);
        EXPECT_EQ(host::TestDriver::find<ZOPSelectDateView>(stage.window()) != nullptr, c.sheet);
        EXPECT_EQ(placings() - before, c.sentBegin != 0 ? 1u : 0u);
        if (c.sentBegin != 0) {
            EXPECT_EQ(lastBody()["expect_time"], c.sentBegin);
            // A courier delivery spans 50400 seconds, 14 hours, from 08:00 to 22:00 in China. A
            // chosen slot keeps the hour that chooseSlot gave it.
            const std::int64_t length = c.address == courier ? 50400 : 3600;
            EXPECT_EQ(lastBody()["expect_end_time"], c.sentBegin + length);
            EXPECT_FALSE(form->bottomButton().isEnabled()) << "disabled while placing";
        }
        for (const auto& shown : ui::AlertView::visibleAlerts())
            shown->dismissWithClickedButtonIndex(0, false);
        // A sheet left in the window would be found by the next row, which may expect none.
        if (auto* sheet = host::TestDriver::find<ZOPSelectDateView>(stage.window())) sheet->hide();
        leave();
    }
}

TEST_F(GroupPlacing, TheNoAddressAlertAddsAnAddressForThisOrder) {
    signIn();
    auto form = opening(nullptr);
    confirm(*form);
    // Picks the alert's add button. The test then needs a different screen on top and no order
    // sent, so adding an address doesn't place the order by itself.
    answerAlert("添加");
    EXPECT_NE(stage.top(), form.get()) << "the new-address form";
    EXPECT_EQ(placings(), 0u);
}

TEST_F(GroupPlacing, BodiesOfOpeningAndJoining) {
    // `service` is both the payment row to select and the number expected in the user defaults: 0
    // goes out as "alipay" and 1 as "wx".
    struct Case {
        const char* name;
        bool join;
        bool collect;
        std::int64_t service;
        Json expected;
    };
    // Opening sends group id 0 with the setting's id, joining sends 2 with the same setting id.
    // The address is the resident's own, 9, except when joining with collection, where the
    // leader's, 5, replaces it. Collecting while opening keeps 9.
    const std::vector<Case> cases = {
        {"opening in the wallet",
         false,
         false,
         0,
         {{"groupBuyId", 0},
          {"groupBuySettingId", 1},
          {"is_collection", 0},
          {"service", "alipay"},
          {"express_id", 9}}},
        {"opening collecting, in WeChat",
         false,
         true,
         1,
         {{"groupBuyId", 0},
          {"groupBuySettingId", 1},
          {"is_collection", 1},
          {"service", "wx"},
          {"express_id", 9}}},
        {"joining at the leader's",
         true,
         true,
         1,
         {{"groupBuyId", 2},
          {"groupBuySettingId", 1},
          {"is_collection", 1},
          {"service", "wx"},
          {"express_id", 5}}},
        {"joining at home",
         true,
         false,
         0,
         {{"groupBuyId", 2},
          {"groupBuySettingId", 1},
          {"is_collection", 0},
          {"service", "alipay"},
          {"express_id", 9}}},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.join ? joining(1) : opening(addressJson(9));
        form->didSelectRow(form->tableView(), {4, c.service});
        if (c.collect) {
            form->swich()->setOn(true);
            // The control event is sent by hand after the switch is set, so that the form's
            // handler for a changed value runs as it would for a finger.
            form->swich()->sendActionsForControlEvents(ui::ValueChanged);
            form->remove();
        }
        // Joining with collection needs no picked time: the order goes out without one and its
        // body still holds both time keys. Elsewhere 7200 seconds is well past the 1740-second
        // limit.
        if (!(c.join && c.collect)) chooseSlot(*form, 7200);
        confirm(*form);
        ASSERT_EQ(placings(), 1u);
        Json sent = lastBody();
        // These values depend on the clock or the device, so just their presence is checked.
        // Taking them out of the copy allows the rest to be compared as a whole, which also
        // catches a missing or an additional key.
        for (const char* key : {"expect_time", "expect_end_time", "udid", "blackBox"}) {
            EXPECT_TRUE(sent.contains(key)) << key;
            sent.erase(key);
        }
        EXPECT_EQ(sent, c.expected);
        EXPECT_EQ(core::UserDefaults::standard().integer(Form::kPayStyleKey), c.service)
            << "saved on sending";
        // The scripted failure comes back with the message read from the alert below. The payment
        // style was written before this answer, and the refusal must not undo it.
        server.failLatest(kPlaceApi);
        stage.settle(0.5);
        // The refusal stays until it is read, not only as the passing toast.
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title(), Form::kRefusedTitle);
        EXPECT_EQ(alert()->message(), "服务器忙");
        answerAlert(texts::ok);
        EXPECT_TRUE(form->bottomButton().isEnabled()) << "enabled again after the failure";
        EXPECT_EQ(core::UserDefaults::standard().integer(Form::kPayStyleKey), c.service)
            << "kept when refused";
        // Emptied so that the next row can again expect exactly one placing.
        server.calls.clear();
        leave();
    }
}

TEST_F(GroupPlacing, EveryConfirmThatPassesPlacesANewOrderAndAnAddressWithoutIdIsSent) {
    signIn();
    // An address whose id is 0 still counts as an address: the check passes and the zero is sent
    // as it is, not left out.
    auto form = opening(addressJson(0));
    chooseSlot(*form, 7200);
    confirm(*form);
    EXPECT_EQ(lastBody()["express_id"], 0);
    answer(kPlaceApi, {{"order_md5", kDigest}, {"id", 78}, {"url", "quilvane://order?id=78"}});
    // An empty payment result is delivered and the HUDs are taken away, so the second tap meets
    // the form as the resident would find it after coming back from paying.
    ZOPPayOrder::sharedInstance().paymentResult(std::nullopt);
    clearHuds();
    confirm(*form);
    EXPECT_EQ(placings(), 2u) << "no guard against a second order";
}

TEST_F(GroupPlacing, AnswersWithoutADigestOrAPrepayIdOpenNoPayment) {
    struct Case {
        const char* name;
        std::int64_t service;
        Json data;
    };
    // The first two rows lack a usable digest. The others have one and choose WeChat, but their
    // prepay id is missing, null or empty, and these are three separate JSON shapes that must all
    // end in the same failure.
    const std::vector<Case> cases = {
        {"no digest", 0, {{"id", 78}, {"url", "quilvane://order?id=78"}}},
        {"an empty digest", 1, {{"order_md5", ""}, {"id", 78}}},
        {"no prepay id", 1, {{"order_md5", kDigest}, {"id", 78}, {"url", "quilvane://order?id=78"}}},
        {"a null prepay id", 1, {{"order_md5", kDigest}, {"id", 78}, {"wx_prepay_id", nullptr}}},
        {"an empty prepay id", 1, {{"order_md5", kDigest}, {"id", 78}, {"wx_prepay_id", ""}}},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = opening(addressJson(9));
        form->didSelectRow(form->tableView(), {4, c.service});
        chooseSlot(*form, 7200);
        confirm(*form);
        answer(kPlaceApi, c.data);
        EXPECT_EQ(qvtest::ScreenStage::hudText(*form), texts::orderFailed);
        EXPECT_TRUE(form->bottomButton().isEnabled());
        EXPECT_FALSE(ZOPPayOrder::sharedInstance().isPending());
        EXPECT_FALSE(ZOPWXPayOrder::sharedInstance().isPending());
        // The link is kept even from an answer that opens no payment, and is empty when the answer
        // has none.
        EXPECT_EQ(form->url(), c.data.value("url", ""));
        // The order id is taken over just when the digest is there: 78 stays unread in the first
        // two rows, while the rows failing on the prepay id have already stored it.
        EXPECT_EQ(form->orderId(),
                  c.data.contains("order_md5") && !c.data["order_md5"].get<std::string>().empty() ? 78 : 0);
        leave();
    }
}

TEST_F(GroupPlacing, TheWalletOrderCarriesTheGroupBuyNotifyAddressTheNumberAndOneUnitsPrice) {
    installWalletKey("https://127.0.0.1:9/paynotify/aliGB");
    signIn();
    // Single precision can't hold this price: near 1.2 million its steps are 0.125, so 1234567.89
    // would turn into 1234567.875. Both the label and the wallet's amount must keep the cents.
    auto form = opening(addressJson(9), "1234567.89");
    EXPECT_EQ(form->bottomLabel().text(), "¥1234567.89") << "no single-precision rounding";
    chooseSlot(*form, 7200);
    confirm(*form);
    answer(kPlaceApi, {{"order_md5", kDigest}, {"id", 78}, {"url", "quilvane://order?id=78"}});
    const auto order = ZOPPayOrder::sharedInstance().order();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->notifyURL, "https://127.0.0.1:9/paynotify/aliGB");
    // The wallet gets the full 32-character digest as trade number, while the name shown to the
    // payer holds the short form.
    EXPECT_EQ(order->tradeNO, kDigest);
    EXPECT_EQ(order->productName, "Quilvane订单:89ABCDEF01234567");
    EXPECT_EQ(order->productDescription, order->productName);
    EXPECT_EQ(order->amount, "1234567.89");
    EXPECT_TRUE(ZOPPayOrder::sharedInstance().isPending());
    EXPECT_EQ(form->orderMd5(), kDigest);
    EXPECT_EQ(form->orderId(), 78);

    // A 32-character digest is cut to its middle 16 characters, positions 8 to 23 counted from
    // zero, in upper case. Other lengths, here 3 and 33, come back unchanged, with their case
    // kept.
    const std::pair<std::string, std::string> numbers[] = {
        {kDigest, "89ABCDEF01234567"},
        {"abc", "abc"},
        {std::string(kDigest) + "0", std::string(kDigest) + "0"}};
    for (const auto& [digest, number] : numbers) EXPECT_EQ(Form::order_md5_16WithTradeNO(digest), number);
}

TEST_F(GroupPlacing, AnHttpNotifyAddressIsNotHandedToTheWallet) {
    installWalletKey("http://127.0.0.1:9/paynotify/aliGB");
    signIn();
    auto form = opening(addressJson(9));
    chooseSlot(*form, 7200);
    confirm(*form);
    answer(kPlaceApi, {{"order_md5", kDigest}, {"id", 78}});
    // The order still reaches the wallet. Only its notify address is left out, and the scheme is
    // what decides, since the same address with https is passed on in the test above.
    ASSERT_TRUE(ZOPPayOrder::sharedInstance().order());
    EXPECT_FALSE(ZOPPayOrder::sharedInstance().order()->notifyURL);
}

TEST_F(GroupPlacing, AfterPayingTheStackPopsAndTheLinkOpensLater) {
    signIn();
    auto form = opening(addressJson(9));
    chooseSlot(*form, 7200);
    confirm(*form);
    answer(kPlaceApi, {{"order_md5", kDigest}, {"id", 78}, {"url", "quilvane://order?id=78"}});
    // The result is handed directly to the payment manager, so no wallet has to run. Status 9000
    // is the paid one.
    ZOPPayOrder::sharedInstance().paymentResult(AlixPayResult::fromJson({{"resultStatus", "9000"}}));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*form), texts::paidProcessing);
    EXPECT_EQ(stage.top(), stage.root().get()) << "popped to the root at once";
    // The order screen must not come with the pop but after a delay: nothing yet at 0.75 seconds,
    // open by 0.85. Changing the form's delay means moving both steps.
    stage.advance(0.75);
    EXPECT_EQ(stage.top(), stage.root().get());
    stage.advance(0.1);
    auto* detail = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->className(), "ZOPOrderViewController");
    EXPECT_EQ(detail->properties()["orderId"], 78);
}

TEST_F(GroupPlacing, AFailedPaymentLeavesTheResidentOnTheForm) {
    signIn();
    auto form = opening(addressJson(9));
    chooseSlot(*form, 7200);
    confirm(*form);
    answer(kPlaceApi, {{"order_md5", kDigest}, {"id", 78}, {"url", "quilvane://order?id=78"}});
    // The placing left its own HUD behind. Without this, the text read at the end could be an
    // older one.
    clearHuds();
    // Puts the manager into waiting for this digest, so that the failure dictionary is taken as
    // the answer to a payment in progress. Its memo is what the resident gets to read.
    ZOPPayOrder::sharedInstance().awaitForTesting(kDigest);
    ZOPPayOrder::sharedInstance().paymentResultDic({{"resultStatus", "6001"}, {"memo", "用户中途取消"}});
    stage.settle(0.1);
    EXPECT_EQ(windowHud(), "用户中途取消");
    EXPECT_EQ(stage.top(), form.get()) << "the resident stays on the form";
    EXPECT_TRUE(form->bottomButton().isEnabled());
}

}  // namespace
