/*
 * Runs the group-buy order form with the process-wide services pointed at this fixture, and undoes
 * that at the end. The static builders make JSON for the setting, group and addresses, and the
 * open functions push a form that starts from a setting or from a group id. The remaining helpers
 * sign in, answer alerts and read what the screen shows. All times are built around kNow and one
 * delivery day, so they stay consistent with each other.
 */
#include "tests/app/Goods/support/GroupFormStage.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPUser.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/WalletApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/ProgressHud.h"

namespace goodstest {

namespace {

// 54000 s, or 15 hours, after kNow, so delivery is tomorrow on the virtual clock. In the device
// zone set below the same moment is 11:00 on 5 March, so a time formatted in the wrong zone shows
// another day.
constexpr std::int64_t kChinaMidnightOfDelivery = 1772726400;  // 2026-03-06 00:00 in China

}  // namespace

GroupFormStage::GroupFormStage() {
    // Five hours behind UTC and 13 behind China, which makes any use of the device zone visible in
    // the texts.
    core::TimeZone::setDeviceForTesting(core::TimeZone::fixed(-5 * 3600));
    core::RunLoop::main().setEpochSeconds(static_cast<double>(kNow));
    ZOPPayOrder::sharedInstance().resetForTesting();
    ZOPWXPayOrder::sharedInstance().resetForTesting();
    services::WalletApp::shared().resetForTesting();
    // The stack is set before the shell becomes the delegate, so whoever asks for the selected
    // navigation controller gets the stage's.
    shell.stack = stage.sharedNavigation();
    ZOPAppShell::setDelegate(&shell);
    ZOPScreenRegistry::shared().resetForTesting();
    // Must follow the registry's reset, so that the reset doesn't take these registrations away.
    registerGoodsScreens();
    // The success callback is kept, not called: a test completes the login by calling the entry in
    // `logins` itself.
    ZOPSignInGate::setPresenter(
        [this](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
            logins.push_back(std::move(success));
        });
}

GroupFormStage::~GroupFormStage() {
    // Alerts and sheets are held outside the fixture, so one left open would still be found by the
    // alert() of a later test.
    for (const auto& shown : ui::AlertView::visibleAlerts()) shown->dismissWithClickedButtonIndex(0, false);
    for (const auto& sheet : ui::ActionSheet::visibleSheets())
        sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
    stage.clearHud();
    // The presenter captured `this` and writes to `logins`, so it has to go before the members are
    // destroyed.
    ZOPSignInGate::setPresenter({});
    ZOPScreenRegistry::shared().resetForTesting();
    ZOPAppShell::setDelegate(nullptr);
    ZOPSettings::sharedInstance().setServerTime(0);
    ZOPPayOrder::sharedInstance().resetForTesting();
    ZOPWXPayOrder::sharedInstance().resetForTesting();
    services::WalletApp::shared().resetForTesting();
    core::Settings::shared().setForTesting(nlohmann::json::object());
    // The last tasks run here while the stage and shell members still exist and the device zone is
    // still the test's.
    core::RunLoop::main().runUntilIdle();
    core::TimeZone::setDeviceForTesting(std::nullopt);
}

// `end_time` is noon on the delivery day in China, an hour after the slot in groupJson() ends.
// `expire_time` lies far beyond kNow, so the item doesn't run out during a test.
nlohmann::json GroupFormStage::teamJson(const std::string& price, std::int64_t supportExpress) {
    return {{"id", 1},
            {"partner_id", 1},
            {"title", "阳光玫瑰葡萄"},
            {"team_price", price},
            {"market_price", "39.90"},
            {"image0", ""},
            {"vuz", 1},
            {"end_time", kChinaMidnightOfDelivery + 12 * 3600},
            {"expire_time", 4102444800},
            {"support_express", supportExpress}};
}

// A braced list of plain strings becomes a JSON array; only a list made up entirely of key and
// value pairs becomes an object.
nlohmann::json GroupFormStage::settingJson(const std::string& price) {
    return {{"id", 1}, {"team_id", 1}, {"teamInfo", teamJson(price)}, {"cityList", {"杭州", "宁波"}}};
}

// The organizer is 4 while signIn() uses user 7, so the signed-in resident is not the leader. The
// default `created` is 72400 s before kNow, a little over 20 hours.
nlohmann::json GroupFormStage::groupJson(std::int64_t collecting, std::int64_t created) {
    return {{"id", 2},
            {"setting_id", 1},
            {"organizer_id", 4},
            {"create_time", created},
            {"is_collection", collecting},
            {"expect_time", kChinaMidnightOfDelivery + 10 * 3600},
            {"expect_end_time", kChinaMidnightOfDelivery + 11 * 3600},
            {"expressInfo",
             {{"id", 5},
              {"name", "团长"},
              {"mobile", "138****0003"},
              {"express", "翠苑一区服务点"},
              {"express_type", 0},
              {"poiInfo", {{"is_express", 0}, {"name", "翠苑一区服务点"}}}}},
            {"teamInfo", teamJson()},
            {"cityList", {"杭州"}}};
}

// `courier` and `type` are independent: one goes to the nested `is_express`, the other to
// `express_type`.
nlohmann::json GroupFormStage::addressJson(std::int64_t id, std::int64_t courier, std::int64_t type) {
    return {{"id", id},
            {"name", "李小明"},
            {"mobile", "13800000000"},
            {"express", "翠苑一区东区3幢2单元301"},
            {"express_type", type},
            {"poiInfo", {{"is_express", courier}}}};
}

// The setting is handed over before the push, so the form already has it when its view comes up.
std::shared_ptr<ZOPGroupPlaceOrderViewController> GroupFormStage::openWithSetting(
    const nlohmann::json& setting) {
    auto form = std::make_shared<ZOPGroupPlaceOrderViewController>();
    form->setGroupSetting(ZOPGroupSetting::sharedFromJSON(setting));
    return stage.push(form);
}

// Only the id is handed over; the form has no setting from the caller here.
std::shared_ptr<ZOPGroupPlaceOrderViewController> GroupFormStage::openWithGroupId(
    const std::string& groupId) {
    auto form = std::make_shared<ZOPGroupPlaceOrderViewController>();
    form->setGroupId(groupId);
    return stage.push(form);
}

// Sets the user directly and leaves the callbacks in `logins` uncalled, so a test that waits on a
// login must also call its callback.
void GroupFormStage::signIn() {
    ZOPUser user;
    user.id = 7;
    user.mobile = "13800000000";
    user.has_pay = 1;
    ZOPSettings::sharedInstance().setCurrentUser(user);
    stage.settle(0.1);
}

// The check is non-fatal, as GoogleTest's ASSERT macros can't be used in a function that returns a
// value. Callers must therefore expect null, as answerAlert() does. With several alerts the last
// in the list is returned.
std::shared_ptr<ui::AlertView> GroupFormStage::alert() const {
    const auto shown = ui::AlertView::visibleAlerts();
    EXPECT_FALSE(shown.empty()) << "no alert on screen";
    return shown.empty() ? nullptr : shown.back();
}

void GroupFormStage::answerAlert(const std::string& button) {
    auto shown = alert();
    if (!shown) return;
    EXPECT_TRUE(shown->pressButton(button)) << button;
    stage.settle(0.5);
}

// A HUD object can be found while detached or hidden, so its text counts only when it has a
// superview and is not hidden.
std::string GroupFormStage::windowHud() {
    auto hud = getExistHUD(stage.window());
    return hud && hud->superview() != nullptr && !hud->isHidden() ? hud->labelText() : "";
}

// Asks the form for the cell instead of searching the screen, so the row need not be scrolled into
// view. Since empty labels are dropped, an index in the result is not a label's position in the
// cell.
std::vector<std::string> GroupFormStage::rowTexts(ZOPGroupPlaceOrderViewController& form,
                                                  std::int64_t section, std::int64_t row) {
    std::vector<std::string> texts;
    for (auto& text : host::TestDriver::visibleTexts(*form.cellForRow(form.tableView(), {section, row}))) {
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace goodstest
