/*
 * Builds a clean checkout environment for each test and gives it shortcuts for filling the cart,
 * signing in and answering the screens. The constructor points process-wide singletons (settings,
 * analytics, app shell, screen registry, sign-in gate) at this fixture's members, and the
 * destructor undoes the shell and gate hooks before those members die. Helpers that change state
 * or tap something then settle the stage, so a test can check the result on the next line.
 */
#include "tests/app/Checkout/support/CartStage.h"

#include <fstream>

#include "app/Checkout/Public/ZOPCheckoutScreens.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPUser.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controls/BarButtonView.h"

namespace checkouttest {

// The registry is reset before the checkout screens are registered, since a reset afterwards would
// drop them. The shell gets its navigation stack before it becomes the delegate, so the router
// never sees it without one.
CartStage::CartStage() {
    ZOPSettings::sharedInstance().setShopCar(std::make_shared<ZOPShopCar>());
    services::Analytics::shared().resetForTesting();
    shell.stack = stage.sharedNavigation();
    ZOPAppShell::setDelegate(&shell);
    ZOPScreenRegistry::shared().resetForTesting();
    registerCheckoutScreens();
    // The gate holds a callback that captures this fixture, so the destructor has to clear it.
    // Moving the success callback into logins lets a test run it later, as if the user had
    // finished signing in.
    ZOPSignInGate::setPresenter(
        [this](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
            logins.push_back({std::move(success)});
        });
}

CartStage::~CartStage() {
    for (const auto& shown : ui::AlertView::visibleAlerts()) shown->dismissWithClickedButtonIndex(0, false);
    ZOPSignInGate::setPresenter({});
    ZOPScreenRegistry::shared().resetForTesting();
    ZOPAppShell::setDelegate(nullptr);
    ZOPSettings::sharedInstance().setShopCar(std::make_shared<ZOPShopCar>());
    // Run what is still queued on the main loop now, while the stage and shell exist, so it does
    // not spill into the next test.
    core::RunLoop::main().runUntilIdle();
}

std::shared_ptr<ZOPPartner> CartStage::shop(std::int64_t id, const std::string& begin,
                                            const std::string& freeFrom, std::int64_t vuz) {
    auto partner = std::make_shared<ZOPPartner>();
    partner->id = id;
    partner->vuz = vuz;
    partner->title = "小店" + std::to_string(id);
    // The group follows from the id, so shop 3 lands in group 23 and shops with different ids
    // never share a group.
    partner->group_id = 20 + id;
    partner->delivery_begin_money = begin;
    partner->rawDelivery_end_money = freeFrom;
    partner->rawDelivery_fee = "5.00";
    partner->tohome = "Y";
    return partner;
}

std::shared_ptr<ZOPTeam> CartStage::item(std::int64_t id, const std::shared_ptr<ZOPPartner>& shop,
                                         const std::string& price, std::int64_t stock, std::int64_t tag) {
    auto team = std::make_shared<ZOPTeam>();
    team->id = id;
    team->partner_id = shop->id;
    team->max_number = stock;
    team->tag = tag;
    team->rawTeam_price = price;
    team->title = "商品" + std::to_string(id);
    team->tohome = "Y";
    team->vuz = shop->vuz;
    team->expire_time = 4102444800;  // 2100: on sale for good
    // Midnight at the start of that day in China, which is 16:00 UTC on 2026-03-05.
    team->end_time = 1772726400;     // delivered on 2026-03-06 (China)
    return team;
}

void CartStage::put(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& shop,
                    std::int64_t units) {
    // One call per unit, so three units take the same path as three single additions. With zero
    // units the cart stays as it was, though the stage still settles.
    for (std::int64_t i = 0; i < units; ++i) ZOPSettings::sharedInstance().shopCar()->addTeam(team, shop);
    stage.settle(0.1);
}

void CartStage::signIn(std::int64_t hasPay) {
    ZOPUser user;
    user.id = 7;
    user.mobile = "13800000000";
    user.has_pay = hasPay;
    ZOPSettings::sharedInstance().setCurrentUser(user);
    stage.settle(0.1);
}

void CartStage::setParameters(const nlohmann::json& values) {
    const std::string path = core::DataFolder::file("checkout-parameters.json");
    // The temporary stream closes at the end of this statement, so the JSON is fully written
    // before the analytics service is told to load it.
    std::ofstream(path) << values.dump();
    core::Settings::shared().setForTesting({{"analyticsParametersFile", path}});
    services::Analytics::shared().updateOnlineConfig();
}

std::vector<std::string> CartStage::eventLabels(const std::string& name) const {
    std::vector<std::string> labels;
    for (const auto& record : services::Analytics::shared().records()) {
        if (record.kind == "event" && record.name == name) labels.push_back(record.label);
    }
    return labels;
}

bool CartStage::tapBarButton(const std::string& title) {
    // Lay out first so that buttons added since the last pass have frames to be found and tapped.
    stage.window().layoutIfNeeded();
    for (auto* button : host::TestDriver::findAll<ui::BarButtonView>(stage.window())) {
        if (button->title() != title || !host::TestDriver::isVisible(*button)) continue;
        const bool tapped = host::TestDriver::tap(*button);
        stage.settle(0.5);
        return tapped;
    }
    ADD_FAILURE() << "no bar button " << title;
    return false;
}

std::shared_ptr<ui::AlertView> CartStage::alert() const {
    // With nothing shown the expectation fails but does not stop the test, hence the null return
    // that answerAlert checks. With several alerts the last in the list is taken.
    const auto shown = ui::AlertView::visibleAlerts();
    EXPECT_FALSE(shown.empty()) << "no alert on screen";
    return shown.empty() ? nullptr : shown.back();
}

void CartStage::answerAlert(const std::string& button) {
    auto shown = alert();
    if (!shown) return;
    EXPECT_TRUE(shown->pressButton(button)) << button;
    stage.settle(0.5);
}

}  // namespace checkouttest
