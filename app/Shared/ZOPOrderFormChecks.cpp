/*
 * Decides whether an order form may go on to placing and tells the resident what is missing. Both
 * checks answer at once without waiting for the resident, so after a false the check has to be
 * made again.
 */
#include "app/Shared/ZOPOrderFormChecks.h"

#include <memory>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Window.h"

ZOPOrderFormChecks::Visit ZOPOrderFormChecks::visitOf(std::int64_t begin, std::int64_t serverNow) {
    if (begin == 0) return Visit::Missing;
    // A visit exactly the lead away is fine: were the lead 3600 and now 10000, 13600 would pass
    // and 13599 would not.
    if (begin < serverNow + ZOPOrderFormTexts::kSlotLead) return Visit::TooSoon;
    return Visit::Fine;
}

bool ZOPOrderFormChecks::signedIn(ui::ViewController& form) {
    if (ZOPSettings::sharedInstance().currentUser()) return true;
    // The gate is given a shared pointer to the stack. A form outside any stack gets false with no
    // login shown.
    if (auto* stack = form.navigationController())
        ZOPSignInGate::login(std::static_pointer_cast<ui::NavigationController>(stack->shared_from_this()),
                             [](std::int64_t) {});
    return false;
}

bool ZOPOrderFormChecks::visitHolds(std::int64_t begin, const std::function<void()>& choose, bool fixedDay) {
    const Visit visit = visitOf(begin, ZOPResidentState::serverNow());
    if (visit == Visit::Fine) return true;
    if (visit == Visit::TooSoon && fixedDay) {
        if (ui::Window* window = ui::Window::keyWindow())
            hudPostError(*window, ZOPOrderFormTexts::kFixedDayPassedText);
        return false;
    }
    choose();
    // The key window is looked up after `choose` has run, so the message goes to whichever window
    // is key by then.
    if (ui::Window* window = ui::Window::keyWindow())
        hudPostMessage(*window,
                       visit == Visit::Missing ? ZOPOrderFormTexts::kChooseTimeText
                                               : ZOPOrderFormTexts::kChooseAgainText,
                       1.0);
    return false;
}
