// The buying road inside the application's shell against the stand-in gateway: a deal of the home tab into
// the cart, the cart, the order confirmation, "确认", the wallet's sheet and the payment result.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "app/App/AppDelegate.h"
#include "app/App/ZOPComposition.h"
#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPTeam.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Shared/ZOPHomeNineNineView.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "gateway/lib/Database.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/WalletApp.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/ShellFixture.h"
#include "tests/support/TestRsaKey.h"

namespace {

class BuyingRoad : public shelltest::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ZOPPayOrder::sharedInstance().resetForTesting();
        services::WalletApp::shared().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        // The launch's registration with WeChat, which this fixture's outside services only record.
        services::WeChatApp::shared().registerApp(kWeChatId, ZOPWXPayOrder::kDescription);
        core::UserDefaults::standard().remove(ZOPPlaceOrderViewController::kPayStyleKey);
        // The merchant's keys and accounts, as the deployment's settings file names them.
        static const testsupport::TestRsaKey key;
        const std::string privateFile = core::DataFolder::path() + "/merchant-private.pem";
        const std::string publicFile = core::DataFolder::path() + "/merchant-public.pem";
        ASSERT_TRUE(core::AtomicFile::write(privateFile, key.privatePem()));
        ASSERT_EQ(::chmod(privateFile.c_str(), 0600), 0);
        ASSERT_TRUE(core::AtomicFile::write(publicFile, key.publicPem()));
        nlohmann::json values = nlohmann::json::object();
        for (const char* name : {"gatewayURL", "gatewayCA", "appKey", "appSecret", "smsSalt",
                                 AppDelegate::kMapApiKeySetting, AppDelegate::kAnalyticsKeySetting,
                                 AppDelegate::kWeChatAppIdSetting, AppDelegate::kDeviceRiskPartnerSetting}) {
            values[name] = core::Settings::shared().string(name);
        }
        values["walletPartner"] = "2088000000000001";
        values["walletSeller"] = "pay@quilvane.example";
        values["walletMerchantKeyFile"] = privateFile;
        values["walletPublicKeyFile"] = publicFile;
        values["walletNotifyURL"] = gateway().baseUrl() + "paynotify/ali";
        // The wallet tells the gateway of the payment, which the result screen waits to hear of.
        const std::string noticeKeyFile = core::DataFolder::path() + "/wallet-private.pem";
        ASSERT_TRUE(core::AtomicFile::write(noticeKeyFile, walletNoticeKey().privatePem()));
        values["walletNoticeKeyFile"] = noticeKeyFile;
        values["wechatMerchantKey"] = "0123456789abcdef0123456789abcdef";
        core::Settings::shared().setForTesting(values);
    }
    void TearDown() override {
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        ZOPPayOrder::sharedInstance().resetForTesting();
        services::WalletApp::shared().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        ShellFixture::TearDown();
    }

    ui::NavigationController& stack() { return *delegate->selectedNavigationController(); }
    ui::ViewController* top() { return stack().topViewController(); }
    void settle(double seconds = 1.0) { core::RunLoop::main().runUntilIdle(seconds); }
    void shoot(const std::string& name) {
        settle();
        delegate->window()->layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(*delegate->window(), name)) << name;
    }
    // Whether the screen on top is the one the registry makes under `className` for the order.
    bool topIs(const std::string& className, std::int64_t orderId) {
        ui::ViewController* shown = top();
        if (shown == nullptr) return false;
        const auto expected = ZOPScreenRegistry::shared().makeScreen(className, {{"orderId", orderId}});
        const ui::ViewController& shownScreen = *shown;
        const ui::ViewController& expectedScreen = *expected;
        if (typeid(shownScreen) != typeid(expectedScreen)) return false;
        if (const auto* standIn = dynamic_cast<ZOPStandInViewController*>(shown))
            return standIn->className() == className && standIn->properties()["orderId"] == orderId;
        return true;
    }
    // Until the view shows no loading indicator (the answers it waits for have arrived).
    void quiet(ui::View& view) {
        waitFor([&] {
            settle(0.5);
            return host::TestDriver::findText(view, "加载中...") == nullptr;
        });
    }
    // The sheet of the payment app with the button, once it shows.
    std::shared_ptr<ui::ActionSheet> paymentSheet(const std::string& button) {
        std::shared_ptr<ui::ActionSheet> found;
        waitFor([&] {
            for (const auto& sheet : ui::ActionSheet::visibleSheets()) {
                for (std::int64_t i = 0; i < sheet->numberOfButtons(); ++i) {
                    if (sheet->buttonTitleAtIndex(i) == button) found = sheet;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    // A tap as the resident makes it: the city's advertisement, which pops up over the home tab once the
    // pictures have arrived, is closed first with its close button. That button shows only once the pop-up
    // has grown in: while it comes, the clock moves on (it stands still while a test waits for the gateway).
    void tapThrough(ui::View& view) {
        waitFor([&] {
            bool comingIn = false;
            for (auto* popUp : host::TestDriver::findAll<ZOPPopWindowsView>(*delegate->window())) {
                if (popUp->closeButton() != nullptr && host::TestDriver::isVisible(*popUp) &&
                    !host::TestDriver::tap(*popUp->closeButton()))
                    comingIn = true;
            }
            if (comingIn) {
                core::RunLoop::main().advance(0.1);
                return false;
            }
            return host::TestDriver::tap(view);
        });
    }
    std::string orderState(std::int64_t orderId) {
        std::string state;
        gateway().withDatabase([&](gw::Database& db) {
            if (auto row = db.row("SELECT state FROM orders WHERE id = ?", {orderId}))
                state = (*row)["state"].get<std::string>();
        });
        return state;
    }

    // From the home tab to the confirmation of the flash-sale shop's entry with the first deal of the first
    // block, through the tile's plus button, the floating cart button and the cart's "结算".
    ZOPPlaceOrderViewController* homeToConfirmation() {
        ZOPComposition::install();
        storePoint(1);
        signInResident();
        launch();
        waitFor([&] { return delegate->selectedNavigationController() != nullptr; });
        auto* home = dynamic_cast<ZOPHomeViewController*>(stack().viewControllers().front().get());
        EXPECT_NE(home, nullptr);
        if (home == nullptr) return nullptr;
        waitFor([&] { return home->datasource().size() > 2; });
        settle();
        ZOPHomeNineNineView* tile = nullptr;
        waitFor([&] {
            home->tableView().scrollToRow({2, 0}, ui::TableView::ScrollPosition::Top, false);
            delegate->window()->layoutIfNeeded();
            for (auto* view : host::TestDriver::findAll<ZOPHomeNineNineView>(*home->view())) {
                if (view->data() && view->data()->id == 1) tile = view;
            }
            return tile != nullptr;
        });
        tapThrough(tile->chooseNumView().plusBtn());
        auto& cart = *ZOPSettings::sharedInstance().shopCar();
        waitFor([&] { return cart.teamQuantityWithTeam(*tile->data()) == 1; });
        settle(2.0);  // the flight to the cart button

        tapThrough(home->button());
        waitFor([&] { return dynamic_cast<ZOPShopCarViewController*>(top()) != nullptr; });
        settle(1.0);  // the push's flight, after which the cart lays out its bar where it stays
        ui::View* checkout = host::TestDriver::findText(*top()->view(), "结算");
        EXPECT_NE(checkout, nullptr);
        if (checkout == nullptr) return nullptr;
        tapThrough(*checkout);
        waitFor([&] { return dynamic_cast<ZOPPlaceOrderViewController*>(top()) != nullptr; });
        auto* confirmation = dynamic_cast<ZOPPlaceOrderViewController*>(top());
        waitFor([&] { return confirmation->express().has_value(); });
        settle(2.0);
        return confirmation;
    }
    // "确认" on the confirmation, then the order it placed.
    std::int64_t place(ZOPPlaceOrderViewController& confirmation) {
        tapThrough(confirmation.bottomButton());
        waitFor([&] { return confirmation.orderId() != 0; });
        return confirmation.orderId();
    }
};

TEST_F(BuyingRoad, FromTheHomeTabToAPaidOrder) {
    auto* confirmation = homeToConfirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->service(), 0) << "the wallet by default";
    const std::int64_t orderId = place(*confirmation);
    EXPECT_EQ(orderState(orderId), "unpay");
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->shopCarPartners().count(1), 0u)
        << "the placed entry left the cart";

    auto sheet = paymentSheet("确认付款");
    ASSERT_TRUE(sheet);
    quiet(*confirmation->view());
    shoot("app_buying_wallet_sheet");
    ASSERT_TRUE(sheet->pressButton("确认付款"));
    // The wallet answers once the gateway took its notice, so the result screen finds the order paid.
    waitFor([&] { return orderState(orderId) == "pay"; });
    waitFor([&] { return topIs("ZOPPaySuccessViewController", orderId); });
    // The result names the day the goods come: the delivery the order was placed for.
    std::int64_t deliveryDay = 0;
    gateway().withDatabase([&](gw::Database& db) {
        deliveryDay = db.integer("SELECT expect_time FROM orders WHERE id = ?", {orderId});
    });
    ASSERT_GT(deliveryDay, 0);
    const std::string line = "您购买的商品" + LWDateUtil::dateStringMDWithSeconds(deliveryDay) + "将会送到";
    waitFor([&] {
        settle(0.5);
        for (const auto& text : host::TestDriver::visibleTexts(*delegate->window()))
            if (text.find(line) != std::string::npos) return true;
        return false;
    });
    shoot("app_buying_paid");
}

TEST_F(BuyingRoad, ACancelledWeChatPaymentOpensTheUnpaidOrder) {
    auto* confirmation = homeToConfirmation();
    ASSERT_NE(confirmation, nullptr);
    // The pay methods lie below the fold: the resident scrolls down to them.
    confirmation->tableView().scrollToRow({confirmation->itemsSection() + 1, 1},
                                          ui::TableView::ScrollPosition::Middle, false);
    delegate->window()->layoutIfNeeded();
    ui::View* weChat = host::TestDriver::findText(*confirmation->view(), "微信支付");
    while (weChat != nullptr && dynamic_cast<ui::TableViewCell*>(weChat) == nullptr)
        weChat = weChat->superview();
    ASSERT_NE(weChat, nullptr) << "the WeChat row";
    tapThrough(*weChat);
    waitFor([&] { return confirmation->service() == 1; });
    settle();
    const std::int64_t orderId = place(*confirmation);
    EXPECT_EQ(core::UserDefaults::standard().integer(ZOPPlaceOrderViewController::kPayStyleKey), 1);

    auto sheet = paymentSheet("确认支付");
    ASSERT_TRUE(sheet);
    quiet(*confirmation->view());
    shoot("app_buying_wechat_sheet");
    ASSERT_TRUE(sheet->pressButton("取消"));
    // Back to the tabs at once; the unpaid order opens on the first tab 0.8 s later (on a tall screen).
    waitFor([&] { return stack().viewControllers().size() == 1; });
    core::RunLoop::main().advance(0.7);
    EXPECT_EQ(stack().viewControllers().size(), 1u) << "not before its time";
    core::RunLoop::main().advance(0.2);
    waitFor([&] { return topIs("ZOPOrderViewController", orderId); });
    EXPECT_EQ(delegate->selectedNavigationController(), delegate->nav1())
        << "the unpaid order opens on the first tab";
    EXPECT_EQ(stack().viewControllers().size(), 2u) << "over the tab's root, the confirmation is gone";
    EXPECT_EQ(orderState(orderId), "unpay");
    auto* detail = dynamic_cast<ZOPOrderViewController*>(top());
    ASSERT_NE(detail, nullptr);
    waitFor([&] { return detail->order() != nullptr; });
    quiet(*detail->view());
    shoot("app_buying_wechat_cancelled");
}

}  // namespace
