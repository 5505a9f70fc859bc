/*
 * Sets the fixed strip height on the footer's frame once the base preparation has run.
 */
#include "platform/ui/refresh/RefreshFooter.h"

namespace ui {

void RefreshFooter::prepare() {
    RefreshComponent::prepare();
    Rect f = frame();
    f.size.height = kHeight;
    setFrame(f);
}

}  // namespace ui
