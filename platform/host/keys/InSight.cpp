#include "platform/host/keys/InSight.h"

#include <memory>

#include "platform/host/keys/PinnedOver.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/View.h"

namespace host {

namespace {

// The scroll view nearest around `view`; null where none holds it.
const ui::ScrollView* scrollerAround(const ui::View& view) {
    for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (const auto* scroller = dynamic_cast<const ui::ScrollView*>(v)) return scroller;
    }
    return nullptr;
}

}  // namespace

bool InSight::lies(const ui::View& view) {
    return ViewGeometry::isDrawn(view) && !ViewGeometry::unclippedRect(view).isEmpty() &&
           ViewGeometry::isOnWindowOrCarried(view) && ViewGeometry::coveringView(view) == nullptr;
}

bool InSight::carriedAside(const ui::View& view) {
    if (!ViewGeometry::isDrawn(view) || lies(view)) return false;
    const ui::ScrollView* scroller = scrollerAround(view);
    return scroller != nullptr && lies(*scroller);
}

bool InSight::turnedAway(const ui::View& view) {
    const ui::ScrollView* pager = scrollerAround(view);
    return pager != nullptr && pager->isPagingEnabled() && carriedAside(view);
}

bool InSight::bringIn(ui::View& view) {
    auto keep = view.weak_from_this().lock();
    ViewActions::showOnScreen(view);
    PinnedOver::bringOut(view);
    return lies(view);
}

bool InSight::seenOrBroughtIn(ui::View& view) {
    if (lies(view)) return true;
    return carriedAside(view) && !turnedAway(view) && bringIn(view);
}

}  // namespace host
