// Screenshots of the cart in its main states.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Checkout/ZOPShopCarViewController.h"
#include "platform/host/Screenshot.h"
#include "tests/app/Checkout/support/CartStage.h"

namespace {

class Shots : public checkouttest::CartStage {
  protected:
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

}  // namespace
