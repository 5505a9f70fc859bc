/*
 * Drives the appraisal screen and the payment result screen on a test stage and writes a picture
 * at chosen moments. The tests check that each picture was written, not what it shows. The
 * appraisal is reached with a bare order id, while the result screens load real demo orders, so
 * that test starts a gateway and signs in before it looks any order up. Both work by changing the
 * screen, letting the stage settle, then shooting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Keyboard.h"
#include "tests/app/Orders/support/DemoOrderIds.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::kOrdersMobile;

TEST(Shots, OrdersAppraisal) {
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    auto screen = std::make_shared<ZOPStarRatingViewController>();
    screen->setOrder_id(1);
    stage.push(screen);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_appraisal_empty"));
    for (auto* row : {&screen->deliverView(), &screen->productView()}) {
        const double x = row == &screen->deliverView() ? 195 : 105;  // five and three stars
        // The point is given in the rating control's own coordinates; converting it to nullptr
        // turns it into the window coordinates that the tap needs.
        host::TestDriver::tapAt(stage.window(),
                                row->ratingControl().convertPointTo(ui::Point(x, 15), nullptr));
    }
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_appraisal_rated"));
    host::TestDriver::tap(screen->textView());
    host::TestDriver::typeText("送货很快，鸡蛋个个完好，下次还买。");
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_appraisal_keyboard"));
    // The keyboard is shared by the whole process, so it is put away and reset before another test
    // uses it.
    stage.window().endEditing(true);
    ui::Keyboard::shared().resetForTesting();
}

TEST(Shots, OrdersPaymentResult) {
    registerOrdersScreens();
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    resident.startGateway();
    ASSERT_TRUE(resident.signIn(kOrdersMobile));
    // Each the paid order that `where` picks, as the result screen shows it; `tweak` changes it on the
    // screen.
    const auto shoot = [&](const std::string& where, const std::string& name,
                           const std::function<void(ZOPPaySuccessViewController&)>& tweak) {
        const std::int64_t id = ordertest::demoOrderId(resident.gateway(), where);
        // An id of 0 means no demo order matched. A failed ASSERT leaves just this lambda, so the
        // remaining shots are still tried.
        ASSERT_NE(id, 0) << where;
        auto screen = std::make_shared<ZOPPaySuccessViewController>();
        screen->setOrderId(id);
        stage.push(screen);
        // The order arrives after the push, and `tweak` reads it, so the shot waits until it is
        // there.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return screen->order() != nullptr; }));
        stage.settle();
        if (tweak) tweak(*screen);
        stage.settle();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name));
        // Pop-ups are cleared apart from the navigation stack, so that none is left over the next
        // shot.
        for (auto* popup : host::TestDriver::findAll<ZOPPopWindowsView>(stage.window())) popup->clear();
        stage.navigation().popToRootViewController(false);
        stage.settle();
    };
    shoot("state = 'pay' AND vuz = 1", "orders_paysuccess_popup", nullptr);
    // The same condition as the shot before, now with the pop-up closed to show what lies beneath
    // it.
    shoot("state = 'pay' AND vuz = 1", "orders_paysuccess_coupon", [&](ZOPPaySuccessViewController&) {
        for (auto* popup : host::TestDriver::findAll<ZOPPopWindowsView>(stage.window())) popup->clear();
    });
    shoot("state = 'pay' AND vuz = 0 AND tohome = 'Y'", "orders_paysuccess",
          [&](ZOPPaySuccessViewController& s) {
              // The pop-up of the load's copy is closed; the order without a coupon brings none.
              for (auto* popup : host::TestDriver::findAll<ZOPPopWindowsView>(stage.window())) popup->clear();
              // A copy is changed and set anew, which leaves the loaded order as it was and makes
              // the screen take the change through setOrder().
              auto order = std::make_shared<ZOPOrder>(*s.order());
              order->shareHongBao = 0;
              s.setOrder(order);
          });
    shoot("state = 'delivering' AND vuz = 0", "orders_paysuccess_notyet", nullptr);
}

}  // namespace
