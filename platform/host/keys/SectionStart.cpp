#include "platform/host/keys/SectionStart.h"

#include <optional>

#include "platform/host/keys/PinnedOver.h"
#include "platform/host/keys/StripChoice.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

// The place a choice scrolled a list to: the content point the program asked to show at the top (left) of
// what the list shows, and the item chosen.
struct Place {
    std::weak_ptr<ui::View> item;
    std::weak_ptr<ui::ScrollView> list;
    ui::Point at;
};

std::optional<Place>& place() {
    static std::optional<Place> held;
    return held;
}

void collectScrollViews(ui::View& view,
                        std::vector<std::pair<std::weak_ptr<ui::ScrollView>, std::uint64_t>>& out) {
    for (const auto& sub : view.subviews()) {
        if (auto scroller = std::dynamic_pointer_cast<ui::ScrollView>(sub))
            out.emplace_back(scroller, scroller->contentOffsetAsks());
        collectScrollViews(*sub, out);
    }
}

bool scrollsVertically(const ui::ScrollView& list) {
    return list.maximumContentOffset().y > list.minimumContentOffset().y;
}

// A list the choice moved to a place: not a pager (its pages are turned, not read on), nor the strip itself
// showing its item (a strip that moves only sideways around the item).
bool isMovedList(const ui::ScrollView& list, const ui::View& item) {
    return list.isScrollEnabled() && !list.isPagingEnabled() &&
           (scrollsVertically(list) || !item.isDescendantOf(&list));
}

// Whether `view` (a stop of `list`) lies at the place or beyond it, along the way the list scrolls.
bool atOrBeyond(const ui::View& view, const ui::ScrollView& list, ui::Point at) {
    const ui::Point middle = ViewGeometry::frameInContent(view, list).center();
    return scrollsVertically(list) ? middle.y >= at.y : middle.x >= at.x;
}

// Whether most of `view` lies under what `list` pins over its content (the end of the section before the
// place, under a section header pinned at the list's top).
bool underPinned(const ui::ScrollView& list, const ui::View& view) {
    const ui::Rect frame = ViewGeometry::frameInWindow(view);
    return PinnedOver::outside(list, view, frame).height() < frame.height() / 2;
}

// The first stop of `list` at the place or beyond it that shows there: not one under what the list pins over
// the place, nor one of the strip the choice was made on (which the list may hold pinned at its top).
ui::View* firstAtOrBeyond(ui::Window& window, const ui::ScrollView& list, ui::Point at,
                          const ui::View& item) {
    const ui::View* strip = item.superview();
    for (ui::View* view : FocusChain::of(window)) {
        if (view != &list && view->isDescendantOf(&list) &&
            (strip == nullptr || !view->isDescendantOf(strip)) && atOrBeyond(*view, list, at) &&
            !underPinned(list, *view))
            return view;
    }
    return nullptr;
}

}  // namespace

SectionStart::Press::Press(ui::View& item) {
    if (!StripChoice::isItem(item) || item.window() == nullptr) return;
    item_ = item.weak_from_this();
    collectScrollViews(*item.window(), asks_);
}

void SectionStart::Press::done() {
    auto item = item_.lock();
    if (!item) return;
    forget();
    for (const auto& [held, asks] : asks_) {
        auto list = held.lock();
        if (!list || list->contentOffsetAsks() == asks || list->window() == nullptr ||
            !isMovedList(*list, *item))
            continue;
        const ui::Point asked = list->askedContentOffset();
        const ui::EdgeInsets inset = list->contentInset();
        place() = Place{item_, list, {asked.x + inset.left, asked.y + inset.top}};
        return;
    }
}

ui::View* SectionStart::take(ui::Window& window, const ui::View& from) {
    if (!place()) return nullptr;
    const Place taken = *place();
    forget();
    auto item = taken.item.lock();
    auto list = taken.list.lock();
    if (item.get() != &from || !list || list->window() != &window) return nullptr;
    // The list comes to the place at once, as the key comes before its scrolling has ended.
    list->finishScrolling();
    window.layoutIfNeeded();
    const auto onwards =
        scrollsVertically(*list) ? ViewActions::Direction::Down : ViewActions::Direction::Right;
    ui::View* found = firstAtOrBeyond(window, *list, taken.at, *item);
    while (found == nullptr && ViewActions::scroll(*list, onwards))
        found = firstAtOrBeyond(window, *list, taken.at, *item);
    return found;
}

void SectionStart::forget() {
    place().reset();
}

}  // namespace host
