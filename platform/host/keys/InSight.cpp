/*
 * Tells whether a view can be seen where its content lies, and scrolls it there when a list hid
 * it. lies() is the base test: carriedAside() needs it to fail, turnedAway() narrows that to
 * paging scroll views, and seenOrBroughtIn() combines them before letting bringIn() scroll.
 * atRest() stands apart and looks at running animations instead.
 */
#include "platform/host/keys/InSight.h"

#include <memory>
#include <string>

#include "platform/host/keys/PinnedOver.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/View.h"

namespace host {

namespace {

// Whether `layer` is drawn elsewhere than it lies by an animation that ends.
bool movingIntoPlace(const ui::Layer& layer) {
    if (layer.presentation().frame() == layer.model().frame()) return false;
    for (const std::string& key : layer.animationKeys()) {
        const auto animation = layer.animationForKey(key);
        // One endless animation is enough to count the layer as settled, even beside one that
        // ends.
        if (animation && animation->activeDuration() >= ui::Animation::kForever) return false;
    }
    return true;
}

}  // namespace

bool InSight::atRest(const ui::View& view) {
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
        if (movingIntoPlace(v->layer())) return false;
    }
    return true;
}

bool InSight::lies(const ui::View& view) {
    return ViewGeometry::isDrawn(view) && !ViewGeometry::unclippedRect(view).isEmpty() &&
           ViewGeometry::isOnWindowOrCarried(view) && ViewGeometry::coveringView(view) == nullptr;
}

bool InSight::carriedAside(const ui::View& view) {
    if (!ViewGeometry::isDrawn(view) || lies(view)) return false;
    const ui::ScrollView* scroller = ViewGeometry::scrollerAround(view);
    // The scroll view must itself lie in sight, or scrolling it would not show the view.
    return scroller != nullptr && lies(*scroller);
}

bool InSight::turnedAway(const ui::View& view) {
    const ui::ScrollView* pager = ViewGeometry::scrollerAround(view);
    return pager != nullptr && pager->isPagingEnabled() && carriedAside(view);
}

bool InSight::bringIn(ui::View& view) {
    // Scrolling may make a list drop its cells; this keeps the view alive for the last check.
    auto keep = view.weak_from_this().lock();
    ViewActions::showOnScreen(view);
    PinnedOver::bringOut(view);
    return lies(view);
}

bool InSight::seenOrBroughtIn(ui::View& view) {
    if (lies(view)) return true;
    // bringIn() stands last because it scrolls: the tests before it keep a pager's page from
    // turning.
    return carriedAside(view) && !turnedAway(view) && bringIn(view);
}

}  // namespace host
