/*
 * Gives a view its dialog trait and spoken name, and passes the escape gesture on to the owner's
 * block.
 */
#include "app/Foundation/Widgets/ZOPDialogView.h"

#include <utility>

#include "platform/ui/views/Accessibility.h"

ZOPDialogView::ZOPDialogView(const ui::Rect& frame, std::string name, std::function<void()> escape)
    : ui::View(frame), escape_(std::move(escape)) {
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
    ui::setAccessibilityLabel(*this, std::move(name));
}

bool ZOPDialogView::accessibilityPerformEscape() {
    // Without a block, false reports the gesture as not handled.
    if (!escape_) return false;
    escape_();
    return true;
}
