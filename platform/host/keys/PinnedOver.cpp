/*
 * Finds which subviews a scroll view holds away from their resting place, cuts what they cover
 * from a rectangle, and scrolls a view out from under them. The scrolling relies on the cut, and
 * the cut on the pinned test, so all three share one idea of what is pinned.
 */
#include "platform/host/keys/PinnedOver.h"

#include <algorithm>
#include <cmath>

#include "platform/host/reading/HiddenOrClear.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/lists/ScrollView.h"

namespace host {

bool PinnedOver::isPinned(const ui::ScrollView& scroller, const ui::View& child) {
    // Half a point of difference is put down to rounding: a header resting at 300 but framed at
    // 500 is pinned, one framed at 300.3 is not.
    constexpr double kMoved = 0.5;
    const ui::Rect resting = scroller.restingFrame(child);
    const ui::Rect frame = child.frame();
    return std::abs(resting.y() - frame.y()) > kMoved || std::abs(resting.x() - frame.x()) > kMoved;
}

// Each pinned view moves one edge inward: a rectangle from 0 to 600 under a header that ends at 40
// becomes 40 to 600, with height 560.
ui::Rect PinnedOver::outside(const ui::ScrollView& scroller, const ui::View& view, const ui::Rect& rect) {
    if (rect.isEmpty()) return rect;
    double top = rect.minY();
    double bottom = rect.maxY();
    for (const auto& sub : scroller.subviews()) {
        if (hiddenOrClear(*sub) || view.isDescendantOf(sub.get()) || !isPinned(scroller, *sub) ||
            !ViewGeometry::isInFront(*sub, view))
            continue;
        const ui::Rect pinned = ViewGeometry::visibleRect(*sub);
        if (pinned.isEmpty() || pinned.maxX() <= rect.minX() || pinned.minX() >= rect.maxX()) continue;
        // Pinned at the top, it takes the top away; at the foot, the foot.
        if (pinned.center().y <= rect.center().y) {
            top = std::max(top, pinned.maxY());
        } else {
            bottom = std::min(bottom, pinned.minY());
        }
    }
    // Pinned views that meet or overlap leave a height of zero, never a negative one.
    return {rect.x(), top, rect.width(), std::max(0.0, bottom - top)};
}

bool PinnedOver::bringOut(ui::View& view) {
    bool moved = false;
    for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        auto* scroller = dynamic_cast<ui::ScrollView*>(v);
        if (scroller == nullptr || !scroller->isScrollEnabled()) continue;
        // Measured anew for each scroll view, as an inner one may just have moved the view.
        const ui::Rect frame = ViewGeometry::frameInWindow(view);
        const ui::Rect shown =
            outside(*scroller, view, ViewGeometry::frameInWindow(*scroller).inset(scroller->contentInset()));
        // What a pinned view hides at the top is brought down from under it, at the foot up.
        double dy = 0;
        // The top is tried first, so a view taller than the space shows its start. With the space
        // starting at 40 and the view at 10, `dy` is -30 and the content comes down by 30.
        if (shown.minY() > frame.minY())
            dy = -(shown.minY() - frame.minY());
        else if (shown.maxY() < frame.maxY())
            dy = frame.maxY() - shown.maxY();
        if (dy == 0) continue;
        ui::Point offset = scroller->contentOffset();
        const ui::Point low = scroller->minimumContentOffset();
        const ui::Point high = scroller->maximumContentOffset();
        // `std::clamp` needs its upper bound not below its lower one, hence the inner `max`.
        offset.y = std::clamp(offset.y + dy, low.y, std::max(low.y, high.y));
        if (offset == scroller->contentOffset()) continue;
        scroller->setContentOffset(offset, false);
        // Laid out at once, so that the next scroll view outward is measured against settled
        // frames.
        scroller->layoutIfNeeded();
        moved = true;
    }
    return moved;
}

}  // namespace host
