// The cart and the order confirmation inside the application's shell against the stand-in gateway: the
// "shopcar" route opens the cart on the selected tab with the resident's goods, and "结算" leads to the
// confirmation with the resident's default address and coupon.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/App/AppDelegate.h"
#include "app/App/ZOPComposition.h"
#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/ShellFixture.h"

namespace {

// The shell launched with a signed-in resident. The fixture gets goods from the gateway through
// fetch and finds the screen in front through top, so the test can wait on what shows rather than
// on fixed times.
class CheckoutInApp : public shelltest::ShellFixture {
  protected:
    // Turns a gateway request into a plain return value: the call gets a block, waitFor runs until
    // the block has set done, and the model is copied into a shared pointer as the cart takes it.
    // An answer without a model gives null. The block writes to locals by reference, so it has to
    // run before fetch returns.
    template <class Model, class Call>
    std::shared_ptr<Model> fetch(Call call) {
        std::optional<Model> got;
        bool done = false;
        call([&](const std::optional<Model>& model, const ZOPNetAPIManager::Error&) {
            got = model;
            done = true;
        });
        waitFor([&] { return done; });
        return got ? std::make_shared<Model>(*got) : nullptr;
    }
    // Looked up afresh on every call, since the route may change both the selected tab and its
    // stack. Null while no navigation controller is selected, which makes the casts in the waits
    // below fail and the wait go on.
    ui::ViewController* top() {
        auto stack = delegate->selectedNavigationController();
        return stack ? stack->topViewController() : nullptr;
    }
};

TEST_F(CheckoutInApp, TheRouteOpensTheCartAndItsCheckoutTheConfirmation) {
    ZOPComposition::install();
    storePoint(1);
    signInResident();
    launch();
    waitFor([&] { return delegate->selectedNavigationController() != nullptr; });

    auto& api = ZOPNetAPIManager::sharedManager();
    auto noodles = fetch<ZOPPartner>([&](auto block) { api.getPartnerWithId(2, block); });
    auto beef = fetch<ZOPTeam>([&](auto block) { api.getTeamWithId(9, block); });
    ASSERT_TRUE(noodles && beef);
    // The same dish goes in twice, so the cart's title has to count 2.
    ZOPSettings::sharedInstance().shopCar()->addTeam(beef, noodles);
    ZOPSettings::sharedInstance().shopCar()->addTeam(beef, noodles);

    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://shopcar");
    waitFor([&] { return dynamic_cast<ZOPShopCarViewController*>(top()) != nullptr; });
    auto* cart = dynamic_cast<ZOPShopCarViewController*>(top());
    // The title is waited for apart from the screen, so the shot is taken only once the cart shows
    // its count.
    waitFor([&] { return cart->title() == "购物车(2)"; });
    core::RunLoop::main().runUntilIdle(2);
    delegate->window()->layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(*delegate->window(), "app_checkout_cart"));

    cart->payBtn(0);
    waitFor([&] { return dynamic_cast<ZOPPlaceOrderViewController*>(top()) != nullptr; });
    auto* confirmation = dynamic_cast<ZOPPlaceOrderViewController*>(top());
    // Being on top is not enough: the address and the coupon must both be there. express() is an
    // optional and is dereferenced below, so its value has to exist first.
    waitFor([&] { return confirmation->express().has_value() && confirmation->hasHongbao(); });
    core::RunLoop::main().runUntilIdle(2);
    EXPECT_EQ(confirmation->express()->name, "李小明");
    EXPECT_EQ(confirmation->bottomCoinLabel().text(), "¥44.00");
    delegate->window()->layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(*delegate->window(), "app_checkout_confirmation"));
}

}  // namespace
