/*
 * Signs in through the real login screen: finds it in the presented navigation stack, types into
 * both fields, taps the button and waits for a current user.
 */
#include "tests/app/Goods/support/LoginOnStage.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/Account/ZOPLoginViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace goodstest {

bool signInOnPresentedLogin(qvtest::ScreenStage& stage) {
    auto presented = stage.navigation().presentedViewController();
    // A null or different controller gives null here, so each way of missing the login screen ends
    // in the one failure below. `presented` keeps the raw pointers valid.
    auto* stack = dynamic_cast<ui::NavigationController*>(presented.get());
    auto* login =
        stack != nullptr ? dynamic_cast<ZOPLoginViewController*>(stack->topViewController()) : nullptr;
    if (login == nullptr) {
        ADD_FAILURE() << "no login screen is shown";
        return false;
    }
    for (auto [field, text] : {std::pair{&login->mobile(), qvtest::Resident::kDemoMobile},
                               std::pair{&login->passward(), qvtest::Resident::kDemoPassword}}) {
        // typeText() takes no target, so the field must have the focus first.
        field->becomeFirstResponder();
        EXPECT_TRUE(host::TestDriver::typeText(text));
    }
    login->view()->endEditing(true);
    if (!host::TestDriver::tap(login->loginBtn())) return false;
    // Checks only that some user is set, so the caller must start signed out.
    return qvtest::Resident::waitFor([] { return ZOPSettings::sharedInstance().currentUser().has_value(); });
}

}  // namespace goodstest
