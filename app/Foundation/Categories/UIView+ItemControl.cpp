/*
 * Joins action and item with one space into the accessibility label; an empty item adds no
 * trailing space.
 */
#include "app/Foundation/Categories/UIView+ItemControl.h"

#include "platform/ui/views/Accessibility.h"

void rq_nameControlForItem(ui::View& control, const std::string& action, const std::string& item) {
    ui::setAccessibilityLabel(control, item.empty() ? action : action + " " + item);
}
