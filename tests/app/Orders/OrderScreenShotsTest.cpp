/*
 * Takes pictures of the order detail screen with real data from the test gateway. The test starts
 * the gateway and signs in before the first shot, and calls shoot once per picture. For each,
 * shoot picks an order by an SQL condition, opens it by id, waits for the load, writes the shot
 * and returns to the root screen. All shots share one stage, so whatever a shot opens must be
 * closed before the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPBarCodeView.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "gateway/lib/Database.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The detail of the demo history's order that `where` picks, loaded from the gateway, as a shot.
void shoot(qvtest::Resident& resident, qvtest::ScreenStage& stage, const std::string& where,
           const std::string& name, bool openCode = false) {
    std::int64_t id = 0;
    resident.gateway().withDatabase([&](gw::Database& db) {
        // The lowest matching id is taken, so the same data gives the same picture. With no match
        // the result is 0, which the check below turns into a readable failure that names the
        // condition.
        id = db.integer(
            "SELECT id FROM orders WHERE user_id = (SELECT id FROM users WHERE mobile = '13800000002') "
            "AND " +
                where + " ORDER BY id LIMIT 1",
            {}, 0);
    });
    // An ASSERT in a helper leaves just the helper, so the test goes on with its next shot.
    ASSERT_NE(id, 0) << where;
    auto screen = std::make_shared<ZOPOrderViewController>();
    screen->setOrderId(id);
    stage.push(screen);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return screen->order() != nullptr; }));
    stage.settle();
    std::shared_ptr<ui::ViewController> shown = screen;
    // The picture's name decides here: for this one name the follow-up's detail is opened on top
    // and photographed instead. It is given the order object directly and needs no second load.
    if (const auto followUp = screen->order()->replenish_order();
        followUp && name == "orders_detail_followup") {
        auto next = std::make_shared<ZOPOrderViewController>();
        next->setOrder(followUp);
        stage.push(next);
    }
    // The large code is placed over the window, not inside the screen, which is why it is taken
    // off separately below.
    if (openCode) ZOPBarCodeView::showBarCodeImageWithCode(screen->order()->coupon);
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name));
    if (openCode) {
        // The overlay was added last, so it is the window's last subview. Going back to the root
        // screen would not remove it, and it would cover the shots that follow.
        if (auto* overlay = stage.window().subviews().back().get()) overlay->removeFromSuperview();
    }
    stage.navigation().popToRootViewController(false);
    stage.settle();
}

TEST(Shots, OrdersDetailScreen) {
    registerOrdersScreens();
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    resident.startGateway();
    ASSERT_TRUE(resident.signIn("13800000002"));
    shoot(resident, stage, "state = 'unpay' AND vuz = 0", "orders_detail_unpaid");
    shoot(resident, stage, "state = 'delivering2' AND vuz = 1 AND hasdistribution = 1",
          "orders_detail_flashsale_coupon");
    shoot(resident, stage, "tohome = 'N' AND state = 'pay' AND coupon != ''", "orders_detail_code");
    // The same condition as the line above, so the same order is shown with and without its large
    // code.
    shoot(resident, stage, "tohome = 'N' AND state = 'pay' AND coupon != ''", "orders_detail_code_large",
          true);
    shoot(resident, stage, "state = 'replenishing'", "orders_detail_followup");
    shoot(resident, stage, "state = 'userappraised'", "orders_detail_appraised");
}

}  // namespace
