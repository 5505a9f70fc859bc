#include "platform/host/reading/ViewTree.h"

#include <algorithm>

#include "platform/host/reading/HiddenOrClear.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/detail/ClearButton.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

// An object that is drawn but that the reader does not reach: under a pop-up, or where no scrolling brings
// it.
bool hiddenFromReader(const ui::View& view) {
    // What holds the pop-up (the content of a form it is laid in) is not under it: what else it holds is,
    // each on its own.
    const ui::View* modal = ViewGeometry::modalViewOver(view);
    return (modal != nullptr && !modal->isDescendantOf(&view)) || ViewGeometry::isOutOfReach(view);
}

// A text field's clear button: a button of its own, read beside its field (which holds no objects).
bool isClearButton(const ui::View& view) {
    return dynamic_cast<const ui::detail::ClearButton*>(&view) != nullptr && view.superview() != nullptr &&
           dynamic_cast<const ui::TextField*>(view.superview()) != nullptr;
}

void collect(const ui::View& view, std::vector<ui::View*>& out) {
    for (const auto& sub : view.subviews()) {
        if (hiddenOrClear(*sub)) continue;
        if (ViewRoles::kind(*sub) != AccessKind::None) {
            // What an item reads in its name is no object of its own.
            if (!hiddenFromReader(*sub) && !ViewRoles::readByItem(*sub)) out.push_back(sub.get());
        } else {
            collect(*sub, out);
        }
    }
}

// Puts `object` into `out`; a list followed by what it holds besides its rows (its header, a section's
// title), so that the list holds its rows alone and a screen reader counts them right. They come after the
// list as they are drawn over it: what lies at a point is still found last drawn first.
void addObject(ui::View* object, std::vector<ui::View*>& out) {
    out.push_back(object);
    if (dynamic_cast<const ui::TextField*>(object) != nullptr) {
        for (const auto& sub : object->subviews()) {
            if (isClearButton(*sub) && !hiddenOrClear(*sub) && !hiddenFromReader(*sub))
                out.push_back(sub.get());
        }
    }
    if (!ListRows::isList(*object)) return;
    std::vector<ui::View*> inside;
    collect(*object, inside);
    for (ui::View* other : inside) {
        if (!ListRows::isRow(*object, *other)) addObject(other, out);
    }
}

}  // namespace

std::vector<ui::View*> ViewTree::children(const ui::View& view) {
    std::vector<ui::View*> out;
    const AccessKind kind = ViewRoles::kind(view);
    if (ViewRoles::isLeaf(kind)) return out;
    std::vector<ui::View*> found;
    collect(view, found);
    if (ListRows::isList(view)) {
        // A list holds its rows, in their order, whatever order its reused cells are in.
        for (ui::View* object : found) {
            if (ListRows::isRow(view, *object)) out.push_back(object);
        }
        std::stable_sort(out.begin(), out.end(), [&view](const ui::View* a, const ui::View* b) {
            return ListRows::indexOf(view, *a) < ListRows::indexOf(view, *b);
        });
        return out;
    }
    for (ui::View* object : found) addObject(object, out);
    // A list that pages is read in the order of its pages (top to bottom, then left to right).
    if (ViewRoles::holdsRows(view)) {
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
        if (ViewRoles::kind(*v) == AccessKind::None) continue;
        // A field's clear button is read beside its field (addObject).
        if (v == view.superview() && isClearButton(view)) continue;
        // What a list holds besides its rows is read beside it (addObject).
        if (ListRows::isList(*v) && !ListRows::isRow(*v, view)) continue;
        return v;
    }
    return nullptr;
}

bool ViewTree::isObject(const ui::View& view) {
    if (ViewRoles::kind(view) == AccessKind::None || !ViewGeometry::isDrawn(view)) return false;
    if (hiddenFromReader(view) || ViewRoles::readByItem(view)) return false;
    for (const ui::View* v = container(view); v != nullptr; v = container(*v)) {
        if (ViewRoles::isLeaf(ViewRoles::kind(*v)) || hiddenFromReader(*v)) return false;
    }
    return true;
}

}  // namespace host
