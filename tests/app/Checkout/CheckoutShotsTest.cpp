// Screenshots of the cart and the coupon lists in their main states.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Checkout/ZOPRedEnvelopeViewController.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Checkout/ZOPToHomePickerView.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPError.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Checkout/support/CartStage.h"
#include "tests/app/support/ScriptedAPIManager.h"

namespace {

using Json = nlohmann::json;

// A moment given as China Standard Time, "yyyy-MM-dd HH:mm".
std::int64_t chinaMoment(const std::string& text) {
    // The result is in whole epoch seconds, the unit `setEpochSeconds` takes, so hours can be
    // added to it as multiples of 3600.
    return static_cast<std::int64_t>(LWDateUtil::dateWithString(text, "yyyy-MM-dd HH:mm").value());
}

// Base of the screenshot tests: `fillCart` and the stage's helpers prepare a state, and `shoot`
// writes the window out under a name. The checks are few, mostly that a picture could be written,
// so a test's worth lies in the order of its steps: each picture shows what the steps before it
// left on the window.
class Shots : public checkouttest::CartStage {
  protected:
    Shots() { stage.root()->view()->setBackgroundColor(theme::background()); }
    void shoot(const std::string& name) {
        stage.settle(1.0);
        // Layout comes after settling, so that views changed by the last animations or answers are
        // in place when the picture is taken.
        stage.window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }
    // One line from each of three shops gives the cart three sections, which `CheckoutCart`
    // addresses by index. Every product goes in with the shop it was built with.
    void fillCart() {
        auto vuz = shop(1, "0", "39", 1);
        vuz->title = "VUZ特卖";
        auto noodles = shop(2, "15", "50");
        noodles->title = "巷口面馆";
        auto flowers = shop(4, "0", "199");
        flowers->title = "花语花店";
        auto apple = item(1, vuz, "29.90", 200, 2);
        apple->title = "烟台红富士苹果 5斤装";
        put(apple, vuz, 1);
        auto noodle = item(21, noodles, "12.50");
        noodle->title = "招牌牛肉手擀面，大碗加量，汤头浓郁";
        put(noodle, noodles, 1);
        auto rose = item(41, flowers, "199.00", 5);
        rose->title = "红玫瑰 19枝";
        put(rose, flowers, 1);
    }
};

TEST_F(Shots, CheckoutCart) {
    // The empty cart has to be shot before `fillCart`, since the cart is shared by the screens and
    // not owned by one of them.
    auto empty = stage.push(std::make_shared<ZOPShopCarViewController>());
    shoot("checkout_cart_empty");
    stage.navigation().popToRootViewController(false);
    fillCart();
    auto screen = stage.push(std::make_shared<ZOPShopCarViewController>());
    shoot("checkout_cart_tips");
    // Signing in happens with the cart already open, so this picture and the one before it show
    // the same screen and goods and differ by the sign-in.
    signIn(0);
    shoot("checkout_cart_new_user");
    // Edit mode has to be on before the rows are selected; the test stops here if the button is
    // not found, as the later picture would show the wrong state.
    ASSERT_TRUE(tapBarButton("编辑"));
    screen->didSelectRow(screen->tableView(), {0, 0});
    screen->didSelectRow(screen->tableView(), {1, 0});
    shoot("checkout_cart_edit");
}

TEST_F(Shots, CheckoutToHomePicker) {
    for (const auto& [name, closes] : std::vector<std::pair<std::string, std::string>>{
             {"checkout_tohome_picker", "21:00"}, {"checkout_tohome_picker_empty", "09:20"}}) {
        // Set anew on each pass, because settling moves the loop's clock on; both sheets are to
        // open at 09:11.
        core::RunLoop::main().setEpochSeconds(static_cast<double>(chinaMoment("2026-03-05 09:11")));
        auto sheet = std::make_shared<ZOPToHomePickerView>();
        sheet->setSale_time_begin(chinaMoment("2015-01-01 09:00"));
        // With closing at 09:20 only nine minutes are left at 09:11, less than one 30-minute
        // range, which gives the empty picker. Closing at 21:00 leaves most of the day.
        sheet->setSale_time_end(chinaMoment("2015-01-01 " + closes));
        sheet->setDelivery_hours(0);
        sheet->setInterval_time(30);
        sheet->show();
        stage.settle(1.0);
        if (closes == "21:00") {
            sheet->pickerView().selectRow(1, 0, false);
            // As in UIKit, selecting a row from code does not tell the delegate, so the call is
            // made by hand. It comes before the second wheel is set, since that wheel's rows
            // depend on the first.
            sheet->pickerViewDidSelectRow(sheet->pickerView(), 1, 0);
            sheet->pickerView().selectRow(3, 1, false);
            stage.settle(1.0);
        }
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
        // The sheet lies over the window, so it would still be there under the next pass's sheet.
        sheet->removeFromSuperview();
    }
}

// The confirmation with scripted answers: the resident's address and a coupon.
class ConfirmationShots : public Shots {
  protected:
    // Opens the confirmation for the cart's entry of shop `s` and answers what it asks for.
    // Something of that shop must have been put in the cart first, or `at` finds no entry.
    // `isExpress` goes into the address's `poiInfo`, the one part of the answers that differs
    // between callers.
    std::shared_ptr<ZOPPlaceOrderViewController> confirm(const std::shared_ptr<ZOPPartner>& s,
                                                         std::int64_t isExpress) {
        auto screen = std::make_shared<ZOPPlaceOrderViewController>();
        screen->setShopCarPartner(ZOPSettings::sharedInstance().shopCar()->shopCarPartners().at(s->id));
        stage.push(screen);
        // The size is read again on each pass, because an answer can make the screen send a
        // further request, which is then answered in the same loop.
        for (std::size_t i = 0; i < server.calls.size(); ++i) {
            const auto& api = server.calls[i].api;
            if (api == "zop.c.getDefaultExpress") {
                server.succeed(i, {{"id", 5},
                                   {"name", "李小明"},
                                   {"mobile", "13800000000"},
                                   {"express", "杭州市西湖区翠苑一区 3幢 2单元 501室"},
                                   {"express_type", 1},
                                   {"poiInfo", {{"is_express", isExpress}}}});
            } else if (api == "zop.m.getDefaultHongbao") {
                server.succeed(i, {{"id", 9}, {"amount", "3.00"}, {"title", "通用红包"}});
            } else if (api == "zop.o.getDeliveryTime") {
                // Slots are offsets from midnight of the day after the clock's: 9 to 12, 14 to 18
                // and 19 to 21 o'clock.
                const std::int64_t day = chinaMoment("2026-03-06 00:00");
                server.succeed(i, nlohmann::json::array(
                                      {{{"begin_time", day + 9 * 3600}, {"end_time", day + 12 * 3600}},
                                       {{"begin_time", day + 14 * 3600}, {"end_time", day + 18 * 3600}},
                                       {{"begin_time", day + 19 * 3600}, {"end_time", day + 21 * 3600}}}));
            }
        }
        stage.settle(1.0);
        return screen;
    }
    void answerDefaultCoupons() {
        for (std::size_t i = 0; i < server.calls.size(); ++i) {
            // Requests that were cancelled meanwhile are left without an answer.
            if (server.calls[i].api == "zop.m.getDefaultHongbao" && !server.calls[i].task->isCancelled())
                server.succeed(i, {{"id", 9}, {"amount", "3.00"}, {"title", "通用红包"}});
        }
        stage.settle(0.5);
    }
    // As a member it is there before a test body builds its first screen. Its calls pile up over
    // the whole test, so an index stays valid, but a later search has to know where to start.
    apptest::ScriptedAPIManager server;
};

TEST_F(ConfirmationShots, CheckoutConfirmation) {
    // The clock is fixed first: 09:11 lies within the shop's hours of 08:00 to 21:00 and before
    // the time chosen below.
    core::RunLoop::main().setEpochSeconds(static_cast<double>(chinaMoment("2026-03-05 09:11")));
    signIn(1);
    auto noodles = shop(2, "15", "50");
    noodles->title = "巷口面馆";
    noodles->sale_time_begin = chinaMoment("2026-01-01 08:00");
    noodles->sale_time_end = chinaMoment("2026-01-01 21:00");
    noodles->interval_time = 30;
    auto beef = item(9, noodles, "22.00");
    beef->title = "招牌牛肉面";
    put(beef, noodles, 1);
    auto screen = confirm(noodles, 0);
    // Hands the screen a chosen range directly, as the picker would on Done, without opening it;
    // 10:00 to 10:30 is one range of the shop's 30 minutes.
    screen->pickerViewDoneWithBeginDate(static_cast<double>(chinaMoment("2026-03-05 10:00")),
                                        static_cast<double>(chinaMoment("2026-03-05 10:30")));
    shoot("checkout_confirm_tohome");

    auto refused = std::make_shared<ZOPPlaceOrderError>();
    auto gone = item(10, noodles, "5.00");
    gone->title = "酸梅汤";
    // The drink was never put in the cart: it reaches the screen through the sold-out list alone,
    // with a quantity of 2.
    refused->orderDetail = std::make_shared<ZOPOrderDetail>(gone, 2);
    refused->errMsg = "已售罄";
    screen->setSoldOutArray({refused});
    // Brings section 3 to the top, so that the refused line is in the picture.
    screen->tableView().scrollToRow({3, 0}, ui::TableView::ScrollPosition::Top, false);
    shoot("checkout_confirm_refused");
    stage.navigation().popToRootViewController(false);

    auto vuz = shop(1, "0", "39", 1);
    auto apple = item(1, vuz, "29.90");
    apple->title = "烟台红富士苹果 5斤装";
    put(apple, vuz, 1);
    auto flash = confirm(vuz, 0);
    shoot("checkout_confirm_flashsale");
    // For this shop the row opens a `ZOPSelectDateView`, filled from the three scripted slots.
    flash->didSelectRow(flash->tableView(), {2, 0});
    stage.settle(0.5);
    shoot("checkout_confirm_flashsale_slots");
    // The sheet is found from the window, not the navigation stack, so it is taken away by itself
    // before the pop.
    if (auto* sheet = host::TestDriver::find<ZOPSelectDateView>(stage.window())) sheet->removeFromSuperview();
    stage.navigation().popToRootViewController(false);
    // The same shop and cart again; only the address's `is_express` is now 1, which makes the
    // difference between the two pictures.
    auto courier = confirm(vuz, 1);
    shoot("checkout_confirm_courier");
    stage.navigation().popToRootViewController(false);

    auto laundry = shop(3, "0", "100000");
    laundry->title = "清洁洗衣坊";
    // Both the shop and its product carry "N" here, and no delivery time is handed to the screen
    // before its picture.
    laundry->tohome = "N";
    auto shirt = item(11, laundry, "12.00");
    shirt->title = "衬衫干洗";
    shirt->tohome = "N";
    put(shirt, laundry, 2);
    confirm(laundry, 0);
    shoot("checkout_confirm_code");
}

TEST_F(ConfirmationShots, CheckoutPlacing) {
    core::RunLoop::main().setEpochSeconds(static_cast<double>(chinaMoment("2026-03-05 09:11")));
    signIn(1);
    auto noodles = shop(2, "0", "50");
    noodles->title = "巷口面馆";
    auto beef = item(9, noodles, "22.00");
    beef->title = "招牌牛肉面";
    put(beef, noodles, 3);
    auto tea = item(10, noodles, "5.00");
    tea->title = "酸梅汤";
    put(tea, noodles, 1);
    auto screen = confirm(noodles, 0);
    screen->pickerViewDoneWithBeginDate(static_cast<double>(chinaMoment("2026-03-05 11:00")),
                                        static_cast<double>(chinaMoment("2026-03-05 11:30")));
    screen->buy();
    stage.settle(0.2);
    // The cart asks for three of product 9 and one of product 10. The answer allows two and none,
    // so one line is short and the other is sold out.
    const Json errors = Json::array({{{"teamId", 9}, {"canbuynumber", 2}, {"errMsg", "库存不足"}},
                                     {{"teamId", 10}, {"canbuynumber", 0}, {"errMsg", "已售罄"}}});
    for (std::size_t i = 0; i < server.calls.size(); ++i) {
        if (server.calls[i].api != "zop.O.placeOrder") continue;
        // The refusal goes straight to the request's block, with no data and a server error whose
        // body carries the lines' errors.
        server.calls[i].block(nullptr,
                              ZOPError::server(514, {{"code", 514}, {"data", {{"errors", errors}}}}));
    }
    shoot("checkout_placing_refused");
    answerAlert("确定");
    // Coupon requests still open once the alert is closed are answered here, so that the next
    // picture has its coupon.
    answerDefaultCoupons();
    screen->tableView().scrollToRow({3, 0}, ui::TableView::ScrollPosition::Top, false);
    shoot("checkout_placing_refused_lines");

    // Placed again: without a wallet key the payment fails at once and the unpaid order opens.
    const std::size_t before = server.calls.size();
    screen->buy();
    stage.settle(0.2);
    // Starting at `before` leaves out the first order, which was already refused; only the order
    // placed by the second `buy` succeeds.
    for (std::size_t i = before; i < server.calls.size(); ++i) {
        if (server.calls[i].api == "zop.O.placeOrder")
            server.succeed(i, {{"id", 77}, {"order_md5", "0123456789abcdef0123456789abcdef"}});
    }
    stage.advance(1.0);
    shoot("checkout_placing_unpaid");
    stage.navigation().popToRootViewController(false);
    stage.settle(0.3);
    stage.clearHud();
    // The same confirmation is pushed again, kept alive by `screen`, so that it is in front when
    // the payment's result arrives.
    stage.push(screen);
    // The result is given to the shared payment object as if the wallet had returned it; 9000 is
    // Alipay's status for a payment that succeeded.
    ZOPPayOrder::sharedInstance().paymentResult(AlixPayResult::fromJson({{"resultStatus", "9000"}}));
    stage.settle(0.3);
    shoot("checkout_placing_paid");
}
constexpr std::int64_t kCouponDay = 24 * 3600;

// Builds a coupon as the gateway would send it, its dates taken from the loop's clock. An ordinary
// one has been valid for a day and runs ten more; with `oneDay` it starts now and ends 60 seconds
// later.
nlohmann::json shotCoupon(std::int64_t id, const char* amount, std::int64_t type, std::int64_t status,
                          std::int64_t canUse, const std::string& title, std::int64_t threshold,
                          const char* from = "", bool oneDay = false) {
    const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
    return {{"id", id},
            {"amount", amount},
            {"type", type},
            {"threshold", threshold},
            {"title", title},
            {"status", status},
            {"can_use", canUse},
            {"available_time", oneDay ? now : now - kCouponDay},
            {"expire", oneDay ? now + 60 : now + 10 * kCouponDay},
            {"from", from}};
}

// `index` is the request's place in the order of sending. `total` is passed separately because it
// is not the list's length: `CouponLists` sends four coupons with a total of 2.
void answerCoupons(apptest::ScriptedAPIManager& server, std::size_t index, const nlohmann::json& list,
                   std::int64_t total) {
    server.succeed(index, {{"list", list}, {"total", total}});
}

TEST_F(Shots, CouponLists) {
    // Has to exist before the screen is pushed, since the screen's first requests are to reach it.
    apptest::ScriptedAPIManager server;
    auto screen = stage.push(std::make_shared<ZOPRedEnvelopeViewController>());
    stage.advance(0.5);
    // Request 0 belongs to the usable tab and request 1 to the history. Types 1, 2 and 3 are
    // followed by one of type 9, and the third coupon is valid for a single day.
    answerCoupons(
        server, 0,
        {shotCoupon(1, "10", 1, 0, 0, "", 39, "user"), shotCoupon(2, "5", 2, 0, 0, "巷口面馆", 20),
         shotCoupon(3, "3", 3, 0, 0, "全场通用红包", 0, "", true), shotCoupon(4, "1", 9, 0, 0, "", 0)},
        2);
    answerCoupons(server, 1,
                  {shotCoupon(5, "6", 1, 1, 0, "", 29), shotCoupon(6, "8", 3, 2, 0, "限时红包", 59)}, 0);
    shoot("checkout_coupons_available");
    // Both lists were answered above, so the second tab has its rows without a new request.
    screen->navTabBarController().itemDidSelectedWithIndex(1);
    shoot("checkout_coupons_history");
}

TEST_F(Shots, CouponPicker) {
    apptest::ScriptedAPIManager server;
    auto list = std::make_shared<ZOPRedEnvelopeTableViewController>();
    list->setAction("order_available");
    // The current choice has the id of the first coupon in the answer, so the picker opens with a
    // coupon of its list already chosen.
    list->setCurrent(*ZOPHongBao::fromJSON(shotCoupon(1, "10", 1, 0, 1, "", 39)));
    list->setResult([](const std::optional<ZOPHongBao>&) {});
    stage.push(list);
    stage.advance(0.5);
    // Coupon 2 has `can_use` 0 and the others 1, which puts both kinds of row in one picture.
    answerCoupons(server, 0,
                  {shotCoupon(1, "10", 1, 0, 1, "", 39), shotCoupon(2, "5", 2, 0, 0, "巷口面馆", 20),
                   shotCoupon(3, "3", 3, 0, 1, "全场通用红包", 0)},
                  1);
    shoot("checkout_coupon_picker");
}

TEST_F(Shots, CouponListEmpty) {
    apptest::ScriptedAPIManager server;
    auto list = std::make_shared<ZOPRedEnvelopeTableViewController>();
    list->setAction("available");
    stage.push(list);
    stage.advance(0.5);
    // An explicit array is needed: empty braces would make a JSON null, not an empty list.
    answerCoupons(server, 0, nlohmann::json::array(), 0);
    shoot("checkout_coupons_empty");
}

}  // namespace
