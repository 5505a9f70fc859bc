#include "platform/host/ViewTree.h"

#include <algorithm>

#include "platform/host/ViewGeometry.h"
#include "platform/host/ViewRoles.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

bool leftOut(const ui::View& view) {
    return view.isHidden() || view.alpha() < 0.01;
}

// An object that is drawn but that the reader does not reach: under a pop-up, or where no scrolling brings
// it.
bool hiddenFromReader(const ui::View& view) {
    return ViewGeometry::modalViewOver(view) != nullptr || ViewGeometry::isOutOfReach(view);
}

void collect(const ui::View& view, std::vector<ui::View*>& out) {
    for (const auto& sub : view.subviews()) {
        if (leftOut(*sub)) continue;
        if (ViewRoles::kind(*sub) != AccessKind::None) {
            if (!hiddenFromReader(*sub)) out.push_back(sub.get());
        } else {
            collect(*sub, out);
        }
    }
}

}  // namespace

std::vector<ui::View*> ViewTree::children(const ui::View& view) {
    std::vector<ui::View*> out;
    const AccessKind kind = ViewRoles::kind(view);
    if (ViewRoles::isLeaf(kind)) return out;
    collect(view, out);
    // A list, or a list that pages, is read in the order of its rows (top to bottom, then left to right),
    // whatever order its reused cells are in.
    if (kind == AccessKind::List || ViewRoles::holdsRows(view)) {
        std::stable_sort(out.begin(), out.end(), [](const ui::View* a, const ui::View* b) {
            const ui::Rect fa = ViewGeometry::frameInWindow(*a);
            const ui::Rect fb = ViewGeometry::frameInWindow(*b);
            return fa.y() != fb.y() ? fa.y() < fb.y() : fa.x() < fb.x();
        });
    }
    return out;
}

ui::View* ViewTree::container(const ui::View& view) {
    for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (dynamic_cast<ui::Window*>(v) != nullptr) return nullptr;
        if (ViewRoles::kind(*v) != AccessKind::None) return v;
    }
    return nullptr;
}

bool ViewTree::isObject(const ui::View& view) {
    if (ViewRoles::kind(view) == AccessKind::None || !ViewGeometry::isDrawn(view)) return false;
    if (hiddenFromReader(view)) return false;
    for (const ui::View* v = container(view); v != nullptr; v = container(*v)) {
        if (ViewRoles::isLeaf(ViewRoles::kind(*v)) || hiddenFromReader(*v)) return false;
    }
    return true;
}

}  // namespace host
