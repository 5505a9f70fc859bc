// The neighbour group buy against the stand-in gateway, through the real form and the payment stand-ins:
// the demo resident opens a group and pays in the wallet's sheet, then joins the neighbour's collecting group
// from its link and pays in WeChat's sheet; the gateway hears both payments and the form lands on the
// order's detail each time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "gateway/lib/Database.h"
#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/Goods/support/GroupFormStage.h"
#include "tests/support/TestRsaKey.h"

namespace {

using Form = ZOPGroupPlaceOrderViewController;

// One value goes to both the gateway's options and the app's settings, so the two ends of the
// WeChat payment agree on the key.
constexpr const char* kMerchantKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kWeChatAppId = "wx0123456789abcdef";
// The id the link carries and the groupbuy_id expected in the order's row. The leader of this
// group collects for the others, so the form offers the switch that adopts the leader's address
// and time.
constexpr std::int64_t kLeaderGroup = 2;
// The address id the form shows once the switch is on, and the express_id the gateway must store
// for the joined order.
constexpr std::int64_t kLeaderAddress = 5;
constexpr std::int64_t kOtherGroup = 3;  // the neighbour's group of the same buy that does not collect

// The real form, payment code and gateway run together here, and the fixture supplies the keys,
// addresses and application links they share. Its helpers are chained in the order of a purchase:
// pickFirstSlot before the order is sent, confirmSheet once the payment sheet is up,
// expectPaidAndLanded after that. A failed ASSERT inside a helper leaves that helper but not the
// test's body.
class GroupBuyRoad : public goodstest::GroupFormStage {
  protected:
    // The gateway has to run before the settings are made, because the notice and query addresses
    // are built from its base URL. A fatal failure here keeps the test's body from running, while
    // TearDown still does.
    void SetUp() override {
        gw::GatewayOptions options;
        // The gateway gets the public half of the wallet's pair and the notice key file holds the
        // private half, so both must come from the same wallet() object.
        options.walletNoticePublicKeyPem = wallet().publicPem();
        options.wechatMerchantKey = kMerchantKey;
        resident.startGateway(options);
        ASSERT_TRUE(resident.signIn());
        const std::string folder = resident.folder();
        ASSERT_TRUE(core::AtomicFile::write(folder + "/merchant-public.pem", merchant().publicPem()));
        ASSERT_TRUE(core::AtomicFile::write(folder + "/wallet-private.pem", wallet().privatePem()));
        ASSERT_TRUE(core::AtomicFile::write(folder + "/merchant-private.pem", merchant().privatePem()));
        // Mode 0600 leaves the merchant's private key readable and writable by its owner alone.
        ASSERT_EQ(::chmod((folder + "/merchant-private.pem").c_str(), 0600), 0);
        const std::string base = resident.gateway().baseUrl();
        // The key files are already on disk when the settings name them. The notice paths are
        // joined to the base without a slash, so baseUrl() has to end in one.
        core::Settings::shared().setForTesting({{"smsSalt", qvtest::Resident::kSmsSalt},
                                                {"walletPartner", "2088000000000001"},
                                                {"walletSeller", "pay@quilvane.example"},
                                                {"walletMerchantKeyFile", folder + "/merchant-private.pem"},
                                                {"walletPublicKeyFile", folder + "/merchant-public.pem"},
                                                {"walletNoticeKeyFile", folder + "/wallet-private.pem"},
                                                {"walletNotifyURL", base + "paynotify/ali"},
                                                {"walletGroupBuyNotifyURL", base + "paynotify/aliGB"},
                                                {"walletShowURL", "m.wallet.example"},
                                                {"weChatAppId", kWeChatAppId},
                                                {"wechatMerchantKey", kMerchantKey},
                                                {"wechatNotifyURL", base + "paynotify/wx"},
                                                {"wechatOrderQueryURL", base + "wxpay/orderquery"}});
        core::Application::shared().resetForTesting();
        // WeChat answers by opening the application's link, which the application hands back to it.
        core::Application::shared().registerHandler(kWeChatAppId, [](const core::Url& url) {
            // The result of handleOpenURL goes back to the application, and the decoded response
            // goes on to the payment order, which carries the form forward.
            return services::WeChatApp::shared().handleOpenURL(
                url, [](const services::WeChatResponse& response) {
                    ZOPWXPayOrder::sharedInstance().handlePayResp(response);
                });
        });
        services::WeChatApp::shared().resetForTesting();
        ASSERT_TRUE(services::WeChatApp::shared().registerApp(kWeChatAppId, "Quilvane"));
    }
    // Both singletons outlive the fixture, so they are reset here as well as in SetUp, and the
    // registrations made for this test do not reach the next one.
    void TearDown() override {
        core::Application::shared().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
    }
    // A function-local static is built once, so the files, the settings and the gateway's options
    // see the same pair on each call.
    static const testsupport::TestRsaKey& merchant() {
        static const testsupport::TestRsaKey key;
        return key;
    }
    static const testsupport::TestRsaKey& wallet() {
        static const testsupport::TestRsaKey key;
        return key;
    }
    // Reads the order as the gateway stored it, not as the form believes it to be. A missing row
    // becomes an empty object, so value("state", "") yields "" instead of throwing, and a polling
    // wait can simply try again.
    nlohmann::json orderRow(std::int64_t id) {
        nlohmann::json row;
        // The lambda fills a local by reference, so this relies on withDatabase running it before
        // it returns.
        resident.gateway().withDatabase([&](gw::Database& db) {
            row = db.row("SELECT * FROM orders WHERE id = ?", {id}).value_or(nlohmann::json::object());
        });
        return row;
    }
    // Presses the payment sheet's confirm button.
    void confirmSheet() {
        // Exactly one sheet may be up: none would make front() invalid, and two would leave it
        // open which payment is confirmed.
        const auto sheets = ui::ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        sheets.front()->pressButtonAtIndex(0);
    }
    // Picks the first slot in the form's sheet, once the slots have come (a tap before opens no sheet).
    void pickFirstSlot(Form& form) {
        // The slots come from a request of their own, after the form is already on the screen.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !form.vuzExpectTime().empty(); }));
        // Section 2 is the visit time. The row is chosen through the table's delegate method, and
        // time is then advanced so the sheet can appear.
        form.didSelectRow(form.tableView(), {2, 0});
        stage.advance(0.3);
        auto* sheet = host::TestDriver::find<ZOPSelectDateView>(stage.window());
        ASSERT_NE(sheet, nullptr);
        sheet->didSelectItem(sheet->collectionView(), {0, 0});
        stage.advance(0.5);
        // A start time of 0 means no slot is chosen, so a nonzero one proves the sheet reported
        // back to the form.
        ASSERT_NE(form.expecttime(), 0);
    }
    // Waits for the paid order and the order's detail the form lands on.
    void expectPaidAndLanded(const std::shared_ptr<Form>& form) {
        // Zero would mean that no order was made, and the waits below would then look for a row
        // that cannot match.
        const std::int64_t id = form->orderId();
        ASSERT_NE(id, 0);
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return orderRow(id).value("state", "") == "pay"; }));
        // The form leaves the stack first, which puts the root on top for a moment. The detail
        // follows, so the second's advance must come before the cast.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return stage.top() == stage.root().get(); }));
        stage.advance(1.0);
        // The order's detail is represented by a general screen that carries a class name and
        // properties, so those are what can be compared.
        auto* detail = dynamic_cast<ZOPStandInViewController*>(stage.top());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->className(), "ZOPOrderViewController");
        EXPECT_EQ(detail->properties()["orderId"], id);
        // The next purchase starts from the root again, as the wait for the root above expects.
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
};

// Four visits in a row share one resident and one gateway, and their order matters: the last is
// refused because the second has already joined the same group.
TEST_F(GroupBuyRoad, OpenAGroupInTheWalletThenJoinTheCollectingGroupInWeChat) {
    // The resident's address outside the courier cover, so a visit time is chosen.
    std::optional<std::vector<ZOPExpress>> addresses;
    // A failed answer becomes an empty list, so the wait ends at once and the check on the chosen
    // address below reports the failure.
    resident.api().expressesWithPartner_id(0, 0, 0, 0, 20, [&](const auto& list, const auto&) {
        addresses = list.value_or(std::vector<ZOPExpress>{});
    });
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return addresses.has_value(); }));
    for (const auto& address : *addresses) {
        // Addresses with is_express 0 are visited in person and need a slot. If several match, the
        // last one in the list stays.
        if (address.poiInfo.is_express == 0) ZOPSettings::sharedInstance().setExpress(address);
    }
    ASSERT_TRUE(ZOPSettings::sharedInstance().express());
    std::optional<ZOPGroupSetting> setting;
    resident.api().groupBuySetting(1, [&](const auto& model, const auto&) { setting = model; });
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return setting.has_value(); }));

    auto opening = std::make_shared<Form>();
    // The form gets its own shared copy, so the local setting and the form do not depend on one
    // another.
    opening->setGroupSetting(std::make_shared<ZOPGroupSetting>(*setting));
    stage.push(opening);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return opening->express().has_value(); }));
    stage.settle(0.5);
    pickFirstSlot(*opening);
    // Section 4 holds the ways to pay: row 0 is the wallet, row 1 is WeChat.
    opening->didSelectRow(opening->tableView(), {4, 0});
    ASSERT_TRUE(host::TestDriver::tap(opening->bottomButton()));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !ui::ActionSheet::visibleSheets().empty(); }));
    // The order already exists, unpaid, when the sheet appears, so the later "pay" can come from
    // the payment alone.
    EXPECT_EQ(orderRow(opening->orderId()).value("state", ""), "unpay");
    confirmSheet();
    expectPaidAndLanded(opening);

    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://placeorder?id=" + std::to_string(kLeaderGroup));
    stage.settle(0.5);
    // The cast gives null if the link opened some other screen, which the assertion below turns
    // into a clear failure.
    auto joining =
        std::dynamic_pointer_cast<Form>(stage.navigation().topViewController()->shared_from_this());
    ASSERT_TRUE(joining);
    // The group's detail and the address arrive separately, and the switch needs both: one address
    // to adopt and one to go back to.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return joining->isJoinedGroup() && joining->express(); }));
    stage.settle(0.5);
    EXPECT_EQ(joining->groupDetail()->expressInfo->name, "团长");
    // Setting the switch in code does not send its event, as in UIKit, so the event is sent by
    // hand to run the form's handler.
    joining->swich()->setOn(true);
    joining->swich()->sendActionsForControlEvents(ui::ValueChanged);
    // Switching on can bring up the tip, which is taken away before the button is tapped.
    joining->remove();
    EXPECT_EQ(joining->express()->id, kLeaderAddress);
    joining->didSelectRow(joining->tableView(), {4, 1});
    ASSERT_TRUE(host::TestDriver::tap(joining->bottomButton()));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !ui::ActionSheet::visibleSheets().empty(); }));
    confirmSheet();
    expectPaidAndLanded(joining);
    // The stored row proves that the group, the leader's address and the payment service reached
    // the gateway, not just the screen.
    const auto joined = orderRow(joining->orderId());
    EXPECT_EQ(joined.value("groupbuy_id", 0), kLeaderGroup);
    EXPECT_EQ(joined.value("express_id", 0), kLeaderAddress) << "to the leader's door";
    EXPECT_EQ(joined.value("service", ""), "wx");

    // A third box of apples the same day, joining the neighbour's other group: the group states its own rules
    // only, so the flash-sale shop's daily limit of the apples does not keep the resident out.
    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://placeorder?id=" + std::to_string(kOtherGroup));
    stage.settle(0.5);
    auto third = std::dynamic_pointer_cast<Form>(stage.navigation().topViewController()->shared_from_this());
    ASSERT_TRUE(third);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return third->isJoinedGroup() && third->express(); }));
    stage.settle(0.5);
    // This leader does not collect, so no time is adopted and the resident's own slot has to be
    // picked.
    pickFirstSlot(*third);
    ASSERT_TRUE(host::TestDriver::tap(third->bottomButton()));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !ui::ActionSheet::visibleSheets().empty(); }))
        << "the window's notice reads \"" << stage.notice() << '"';
    confirmSheet();
    expectPaidAndLanded(third);

    // The collecting group a second time (its leader's address and slot taken again): refused, and the
    // reason stays on the screen until it is read.
    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://placeorder?id=" + std::to_string(kLeaderGroup));
    stage.settle(0.5);
    auto again = std::dynamic_pointer_cast<Form>(stage.navigation().topViewController()->shared_from_this());
    ASSERT_TRUE(again);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return again->isJoinedGroup() && again->express(); }));
    stage.settle(0.5);
    again->swich()->setOn(true);
    again->swich()->sendActionsForControlEvents(ui::ValueChanged);
    again->remove();
    ASSERT_TRUE(host::TestDriver::tap(again->bottomButton()));
    // The refusal must come as an alert in the place where the earlier visits got a payment sheet.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !ui::AlertView::visibleAlerts().empty(); }));
    // Two more seconds pass before the alert is read, so a message that fades by itself would fail
    // here.
    stage.settle(2.0);
    const auto refusal = ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(refusal->title(), Form::kRefusedTitle);
    EXPECT_EQ(refusal->message(), "您已参加过该团");
    EXPECT_TRUE(refusal->pressButton(texts::ok));
    stage.settle(0.5);
    // After the refusal the form can be used again: the button is enabled, no order id is kept and
    // no payment was started.
    EXPECT_TRUE(again->bottomButton().isEnabled());
    EXPECT_EQ(again->orderId(), 0);
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
}

}  // namespace
