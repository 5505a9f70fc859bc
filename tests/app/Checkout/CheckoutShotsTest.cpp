// Screenshots of the cart in its main states.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Checkout/ZOPToHomePickerView.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/core/RunLoop.h"
#include "platform/host/Screenshot.h"
#include "tests/app/Checkout/support/CartStage.h"

namespace {

// A moment given as China Standard Time, "yyyy-MM-dd HH:mm".
std::int64_t chinaMoment(const std::string& text) {
    return static_cast<std::int64_t>(LWDateUtil::dateWithString(text, "yyyy-MM-dd HH:mm").value());
}

class Shots : public checkouttest::CartStage {
  protected:
    Shots() { stage.root()->view()->setBackgroundColor(ZOPHouseStyle::backgroundColor()); }
    void shoot(const std::string& name) {
        stage.settle(1.0);
        stage.window().layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }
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
    auto empty = stage.push(std::make_shared<ZOPShopCarViewController>());
    shoot("checkout_cart_empty");
    stage.navigation().popToRootViewController(false);
    fillCart();
    auto screen = stage.push(std::make_shared<ZOPShopCarViewController>());
    shoot("checkout_cart_tips");
    signIn(0);
    shoot("checkout_cart_new_user");
    ASSERT_TRUE(tapBarButton("编辑"));
    screen->didSelectRow(screen->tableView(), {0, 0});
    screen->didSelectRow(screen->tableView(), {1, 0});
    shoot("checkout_cart_edit");
}

TEST_F(Shots, CheckoutToHomePicker) {
    for (const auto& [name, closes] : std::vector<std::pair<std::string, std::string>>{
             {"checkout_tohome_picker", "21:00"}, {"checkout_tohome_picker_empty", "09:20"}}) {
        core::RunLoop::main().setEpochSeconds(static_cast<double>(chinaMoment("2026-03-05 09:11")));
        auto sheet = std::make_shared<ZOPToHomePickerView>();
        sheet->setSale_time_begin(chinaMoment("2015-01-01 09:00"));
        sheet->setSale_time_end(chinaMoment("2015-01-01 " + closes));
        sheet->setDelivery_hours(0);
        sheet->setInterval_time(30);
        sheet->show();
        stage.settle(1.0);
        if (closes == "21:00") {
            sheet->pickerView().selectRow(1, 0, false);
            sheet->pickerViewDidSelectRow(sheet->pickerView(), 1, 0);
            sheet->pickerView().selectRow(3, 1, false);
            stage.settle(1.0);
        }
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
        sheet->removeFromSuperview();
    }
}

}  // namespace
