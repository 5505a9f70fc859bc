/*
 * Moves an adjustable view only through its own increment and decrement, rereading its range after
 * each step.
 */
#include "platform/host/keys/Adjusting.h"

#include <memory>

#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/View.h"

namespace host {

bool Adjusting::step(ui::View& view, bool up) {
    if (!ViewRoles::isAdjustable(view)) return false;
    // Holds the view through its own handler, which may drop the last other owner.
    auto keep = view.weak_from_this().lock();
    if (up) {
        view.accessibilityIncrement();
    } else {
        view.accessibilityDecrement();
    }
    return true;
}

bool Adjusting::setTo(ui::View& view, double value) {
    if (!ViewRoles::isAdjustable(view)) return false;
    auto keep = view.weak_from_this().lock();
    for (double now = ui::accessibilityRange(view).value; now != value;) {
        step(view, value > now);
        // Steps of 4 from 3 toward 5 reach 7, past the value, and the loop ends there rather than
        // swinging back and forth.
        const double next = ui::accessibilityRange(view).value;
        // At an end of its range, or a view that stepped past the value asked for.
        if (next == now || (next > value) != (now > value)) break;
        now = next;
    }
    return true;
}

}  // namespace host
