#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace goodstest {

// A shell whose selected tab is the stage's navigation stack, so the router opens screens there.
class GroupFormShell : public ZOPAppShell {
  public:
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override { return stack; }
    std::shared_ptr<ui::NavigationController> stack;
};

// The group-buy order form on a stage: the resident in a known state, the virtual clock at a known moment,
// the device in a zone other than China's (the form's times must not follow it), the router and the sign-in
// gate pointed at the stage (each login asked for is recorded, not shown), the goods screens registered and
// the wallet and WeChat hand-overs reset.
class GroupFormStage : public ::testing::Test {
  protected:
    // 2026-03-05 09:00 in China.
    static constexpr std::int64_t kNow = 1772672400;

    GroupFormStage();
    ~GroupFormStage() override;

    // The group-buy item of `price`, delivered on 2026-03-06 (China), with courier delivery when `express`.
    static nlohmann::json teamJson(const std::string& price = "29.90", std::int64_t supportExpress = 1);
    // The setting of group buy 1 with its item and two cities.
    static nlohmann::json settingJson(const std::string& price = "29.90");
    // An opened group of another resident (created when `created`), collecting or not, at the leader's
    // address 5 with a slot tomorrow 10:00 to 11:00.
    static nlohmann::json groupJson(std::int64_t collecting, std::int64_t created = 1772600000);
    // An address of `id` served by the steward (`courier` 0) or by courier.
    static nlohmann::json addressJson(std::int64_t id, std::int64_t courier = 0, std::int64_t type = 1);

    // Pushes a form opened with the setting, or joining the group of `groupId`.
    std::shared_ptr<ZOPGroupPlaceOrderViewController> openWithSetting(const nlohmann::json& setting);
    std::shared_ptr<ZOPGroupPlaceOrderViewController> openWithGroupId(const std::string& groupId);
    // Signs a user in without a server.
    void signIn();
    // The alert on screen (fails when none) and pressing one of its buttons.
    std::shared_ptr<ui::AlertView> alert() const;
    void answerAlert(const std::string& button);
    // The key window's HUD text; "" when none shows.
    std::string windowHud();
    // The texts a row of the form shows (empty labels left out).
    static std::vector<std::string> rowTexts(ZOPGroupPlaceOrderViewController& form, std::int64_t section,
                                             std::int64_t row);

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    GroupFormShell shell;
    std::vector<ZOPSignInGate::Success> logins;

  private:
    std::optional<core::TimeZone> savedZone_;
};

}  // namespace goodstest
