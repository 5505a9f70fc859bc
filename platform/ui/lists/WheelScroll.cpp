#include "platform/ui/lists/WheelScroll.h"

#include "platform/ui/lists/ScrollView.h"

namespace ui {

namespace {
constexpr double kUnitsPerNotch = 120.0;
}  // namespace

Point WheelScroll::fromAngle(double x, double y) {
    return {-x / kUnitsPerNotch * ScrollView::kWheelNotch, -y / kUnitsPerNotch * ScrollView::kWheelNotch};
}

Point WheelScroll::fromPixels(double x, double y) {
    return {-x, -y};
}

bool WheelScroll::send(View& root, Point at, Point delta) {
    if (delta.x == 0.0 && delta.y == 0.0) return false;
    for (View* view = root.hitTest(at, nullptr); view != nullptr; view = view->superview()) {
        auto* scroller = dynamic_cast<ScrollView*>(view);
        if (scroller != nullptr && scroller->scrollByWheel(delta)) return true;
    }
    return false;
}

}  // namespace ui
