// The checks both order forms make before placing: the visit time's verdict and what each verdict does.
#include "app/Shared/ZOPOrderFormChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Visit = ZOPOrderFormChecks::Visit;

// The lead is 1740 seconds, or 29 minutes, and the limit is inclusive: 1739 is too soon, 1740 is
// fine. A begin of 0 stands for no choice and is reported as Missing, not as a time long past.
TEST(OrderFormVisit, AVisitMustBeChosenAndBeginAtLeastTheLeadAfterTheServersNow) {
    struct Case {
        const char* name;
        std::int64_t begin;
        Visit visit;
    };
    // visitOf takes the time as an argument, so a fixed value makes the one-second boundary exact.
    constexpr std::int64_t now = 1772700000;
    const std::vector<Case> cases = {
        {"none chosen", 0, Visit::Missing},           {"already begun", now - 60, Visit::TooSoon},
        {"1739 s ahead", now + 1739, Visit::TooSoon}, {"1740 s ahead", now + 1740, Visit::Fine},
        {"a day ahead", now + 86400, Visit::Fine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZOPOrderFormChecks::visitOf(c.begin, now), c.visit);
    }
}

class OrderFormChecks : public ::testing::Test {
  protected:
    // Returns an empty string when there is no HUD, when it is detached from its superview or when
    // it is hidden, so "" in the table means nothing is shown.
    std::string windowHud() {
        auto hud = getExistHUD(stage.window());
        return hud && hud->superview() != nullptr && !hud->isHidden() ? hud->labelText() : "";
    }

    qvtest::ScreenStage stage;
};

// A fixed day changes the outcome only for a visit that is too soon: choosing again could not
// help, so the picker stays shut and another text is shown. With no time chosen, the picker opens
// either way.
TEST_F(OrderFormChecks, AVisitThatFailsOpensThePickerAndSaysWhyUnlessItsDayIsFixed) {
    struct Case {
        const char* name;
        std::int64_t ahead;  // seconds after the server's now; -1: none chosen
        bool fixedDay;
        bool holds;
        int choices;  // how often the picker was asked for
        const char* windowText;
    };
    const std::vector<Case> cases = {
        {"none chosen", -1, false, false, 1, ZOPOrderFormTexts::kChooseTimeText},
        {"none chosen, fixed day", -1, true, false, 1, ZOPOrderFormTexts::kChooseTimeText},
        {"too soon", 1739, false, false, 1, ZOPOrderFormTexts::kChooseAgainText},
        {"too soon, fixed day", 1739, true, false, 0, ZOPOrderFormTexts::kFixedDayPassedText},
        {"in time", 1740, false, true, 0, ""},
        {"in time, fixed day", 1740, true, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns the table's -1 into the 0 that means no choice. Other rows are offsets from the
        // server's clock, as visitHolds is given no time of its own.
        const std::int64_t begin = c.ahead < 0 ? 0 : ZOPResidentState::serverNow() + c.ahead;
        int choices = 0;
        EXPECT_EQ(ZOPOrderFormChecks::visitHolds(
                      begin, [&choices] { ++choices; }, c.fixedDay),
                  c.holds);
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(windowHud(), c.windowText);
        // The stage is shared by all rows, so a HUD left here would make the "in time" rows read
        // the previous row's text.
        if (auto hud = getExistHUD(stage.window())) hud->removeFromSuperview();
    }
}

}  // namespace
