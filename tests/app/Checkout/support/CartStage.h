#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace checkouttest {

// A shell whose selected tab is the stage's navigation stack, so the router opens screens there.
class StageShell : public ZOPAppShell {
  public:
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override { return stack; }
    std::shared_ptr<ui::NavigationController> stack;
};

// A resident in a known state with a stage to drive the checkout screens on: the cart empty, no user, the
// router and the sign-in gate pointed at the stage (each login asked for is recorded, not shown), analytics
// events readable. Shops and items are made with the amounts a test names.
class CartStage : public ::testing::Test {
  protected:
    CartStage();
    ~CartStage() override;

    static std::shared_ptr<ZOPPartner> shop(std::int64_t id, const std::string& begin,
                                            const std::string& freeFrom, std::int64_t vuz = 0);
    static std::shared_ptr<ZOPTeam> item(std::int64_t id, const std::shared_ptr<ZOPPartner>& shop,
                                         const std::string& price, std::int64_t stock = 100,
                                         std::int64_t tag = 0);
    // Puts `units` of the item into the cart, as the goods screens do, and lets the change be posted.
    void put(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& shop,
             std::int64_t units);
    // Signs a user in without a server (has_pay as given).
    void signIn(std::int64_t hasPay = 1);
    // The remote parameters the analytics service answers with.
    void setParameters(const nlohmann::json& values);
    // Labels of the analytics events called `name`.
    std::vector<std::string> eventLabels(const std::string& name) const;

    // Taps the navigation bar's button with the title ("编辑", "完成").
    bool tapBarButton(const std::string& title);
    // The alert on screen (fails when none) and pressing one of its buttons.
    std::shared_ptr<ui::AlertView> alert() const;
    void answerAlert(const std::string& button);

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    StageShell shell;
    struct Login {
        ZOPSignInGate::Success success;
    };
    std::vector<Login> logins;
};

}  // namespace checkouttest
