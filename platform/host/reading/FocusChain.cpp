#include "platform/host/reading/FocusChain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/host/reading/LooseText.h"
#include "platform/host/reading/TapAnswer.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRecords.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/detail/ClearButton.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

// A page of a pager that is read page by page: a named picture or text as large as the pager, which nothing
// on it is pressed for (an intro's pages).
bool isReadPage(const ui::View& view) {
    const auto* pager = dynamic_cast<const ui::ScrollView*>(view.superview());
    if (pager == nullptr || !pager->isPagingEnabled() || ViewRoles::isPressable(view)) return false;
    const AccessKind kind = ViewRoles::kind(view);
    return (kind == AccessKind::Image || kind == AccessKind::Label) && !ViewRoles::name(view).empty() &&
           view.bounds().size == pager->bounds().size;
}

bool readsByPage(const ui::ScrollView& pager) {
    return std::any_of(pager.subviews().begin(), pager.subviews().end(),
                       [](const auto& page) { return !page->isHidden() && isReadPage(*page); });
}

// Whether the page a paging scroll view rests on holds anything the keyboard stops at (wherever the pager
// itself is scrolled to: something to press, or a text that says why the page is empty): its other pages (a
// carousel's pictures, the lists of other tabs) are then left to paging.
bool showsAStop(const ui::ScrollView& pager) {
    const ui::Rect area = ViewGeometry::frameInWindow(pager);
    std::vector<const ui::View*> todo{&pager};
    while (!todo.empty()) {
        const ui::View* v = todo.back();
        todo.pop_back();
        for (const auto& sub : v->subviews()) {
            if (!ViewGeometry::isDrawn(*sub)) continue;
            if (ViewRoles::isReadingStop(*sub) && area.contains(ViewGeometry::frameInWindow(*sub).center()))
                return true;
            todo.push_back(sub.get());
        }
    }
    return false;
}

// Pages of icons counted by dots (home's entries): read page after page, Tab going on from the last icon of
// one page to the first of the next as the pager turns with it. A banner's pictures (a list of rows, or
// pages each one stop as large as the pager) are left to paging, as are pages no dots count (the lists of
// other tabs).
bool readsAcrossPages(const ui::ScrollView& pager) {
    if (ViewRoles::pageDots(pager) == nullptr || ViewRoles::holdsRows(pager)) return false;
    return std::none_of(pager.subviews().begin(), pager.subviews().end(), [&](const auto& page) {
        return !page->isHidden() && page->bounds().size == pager.bounds().size &&
               ViewRoles::isReadingStop(*page);
    });
}

bool isCarousel(const ui::ScrollView& scroller) {
    return scroller.isPagingEnabled() && !readsByPage(scroller) && !readsAcrossPages(scroller) &&
           showsAStop(scroller);
}

bool reachable(const ui::View& view);

// Whether scrolling the scroll view around `view` brings it into sight: the views between clip nothing of
// it away, the scroll view scrolls and is itself in sight (or scrolls into it). A carousel's other pages are
// left to paging; its shown page comes into sight with the carousel (out from under a bar by the page
// around it).
bool scrollsIntoView(const ui::View& view) {
    const ui::ScrollView* scroller = ViewGeometry::scrollerAround(view);
    if (scroller != nullptr && isCarousel(*scroller)) {
        const ui::Rect area = ViewGeometry::frameInWindow(*scroller);
        return area.contains(ViewGeometry::frameInWindow(view).center()) && reachable(*scroller);
    }
    if (scroller == nullptr || !scroller->isScrollEnabled()) return false;
    ui::Rect rect = ViewGeometry::frameInWindow(view);
    for (const ui::View* v = view.superview(); v != scroller; v = v->superview()) {
        if (v->clipsToBounds()) rect = rect.intersection(ViewGeometry::frameInWindow(*v));
    }
    return !rect.isEmpty() && reachable(*scroller);
}

// Whether a finger at the middle of where `view` shows reaches it. A control shown greyed out takes no touch,
// so the finger touches what lies under it (the list under a screen's bar of buttons, a card): it is reached
// all the same where nothing drawn in front of it takes that touch.
bool fingerReaches(const ui::View& view) {
    if (ViewGeometry::isReachable(view)) return true;
    if (!ViewRoles::isGreyed(view) || view.window() == nullptr) return false;
    const ui::View* hit = view.window()->hitTest(ViewGeometry::visibleRect(view).center(), nullptr);
    return hit == nullptr || !ViewGeometry::isInFront(*hit, view);
}

// Whether the keyboard reaches `view` now: a finger reaches it where it shows, or its scroll view brings it
// into sight.
bool reachable(const ui::View& view) {
    const ui::View* cover = ViewGeometry::coveringView(view);
    if (!ViewGeometry::visibleRect(view).isEmpty() && cover == nullptr && fingerReaches(view)) return true;
    // Under an alert or a sheet it waits for them to go; under a bar its scroll view brings it out.
    if (cover != nullptr) {
        const AccessKind kind = ViewRoles::kind(*cover);
        if (kind == AccessKind::Alert || kind == AccessKind::Sheet) return false;
    }
    return scrollsIntoView(view);
}

bool isWheel(const ui::View& view) {
    return dynamic_cast<const ui::detail::PickerWheel*>(&view) != nullptr;
}

void collectStops(const ui::View& container, std::vector<ui::View*>& out) {
    for (ui::View* object : ViewTree::children(container)) {
        // A text is read, not pressed: where it shows, whatever a finger there would touch (so what a
        // finger touches there is not looked for). Whether a text is loose (which looks around it for a stop
        // that reads it) is asked once.
        const bool loose = LooseText::isStop(*object);
        if ((loose || FocusChain::stopsAt(*object)) &&
            ((loose && ViewGeometry::isInSight(*object)) || reachable(*object)))
            out.push_back(object);
        // A wheel is one stop: the arrows turn it from row to row.
        if (!isWheel(*object)) collectStops(*object, out);
    }
}

// The views that take the keys as they come (a web page) and are no objects of the tree: looked for among
// every view shown.
void collectKeyTakers(const ui::View& view, std::vector<ui::View*>& out) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || sub->alpha() <= 0.0) continue;
        if (FocusChain::takesKeys(*sub) && !ViewTree::isObject(*sub) && reachable(*sub))
            out.push_back(sub.get());
        collectKeyTakers(*sub, out);
    }
}

// One stop of the chain, or the block of a scroll view or of an item holding stops. An item's block is read
// at the item's place: the item itself first (where it is a stop), then what it holds.
struct Node {
    ui::View* view = nullptr;
    bool block = false;
    std::vector<std::unique_ptr<Node>> inner;
    bool item = false;
    bool headed = false;
};

Node& blockFor(Node& level, ui::View* around, bool item) {
    for (auto& node : level.inner) {
        if (node->block && node->view == around) return *node;
    }
    level.inner.push_back(std::make_unique<Node>(Node{around, true, {}, item, false}));
    return *level.inner.back();
}

// The scroll views and items above `view`, the outermost first.
std::vector<std::pair<ui::View*, bool>> blocksAbove(const ui::View& view) {
    std::vector<std::pair<ui::View*, bool>> out;
    for (ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (dynamic_cast<ui::ScrollView*>(v) != nullptr) {
            out.emplace_back(v, false);
        } else if (ViewRoles::kind(*v) == AccessKind::Item) {
            out.emplace_back(v, true);
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Where a stop or block is read: on the window, its shown part; within a scroll view, its whole frame
// (the content's order, wherever it is scrolled to), a pager's pages one after another.
struct Place {
    Node* node;
    double page;
    double x;
    double y;
    double height;
};

Place placeOf(Node& node, const ui::ScrollView* scroller) {
    if (scroller == nullptr) {
        const ui::Rect shown = ViewGeometry::visibleRect(*node.view);
        return {&node, 0, shown.center().x, shown.center().y, shown.height()};
    }
    const ui::Rect frame = ViewGeometry::frameInContent(*node.view, *scroller);
    double page = 0;
    if (scroller->isPagingEnabled()) {
        const ui::Size size = scroller->bounds().size;
        if (size.width > 0 && size.height > 0)
            page =
                std::floor(frame.center().x / size.width) + std::floor(frame.center().y / size.height) * 1e6;
    }
    return {&node, page, frame.center().x, frame.center().y, frame.height()};
}

void flatten(Node& level, const ui::ScrollView* scroller, std::vector<ui::View*>& out) {
    std::vector<Place> places;
    for (auto& node : level.inner) places.push_back(placeOf(*node, scroller));
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.page != b.page) return a.page < b.page;
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // Stops whose middles lie within half a height of the first of a line are read along it, left to right.
    for (std::size_t i = 0; i < places.size();) {
        std::size_t end = i + 1;
        while (end < places.size() && places[end].page == places[i].page &&
               places[end].y - places[i].y < std::min(places[i].height, places[end].height) / 2.0) {
            ++end;
        }
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(i),
                         places.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Place& a, const Place& b) { return a.x < b.x; });
        for (std::size_t k = i; k < end; ++k) {
            Node& node = *places[k].node;
            if (!node.block) {
                out.push_back(node.view);
            } else if (node.item) {
                if (node.headed) out.push_back(node.view);
                flatten(node, scroller, out);
            } else {
                flatten(node, dynamic_cast<const ui::ScrollView*>(node.view), out);
            }
        }
        i = end;
    }
}

}  // namespace

bool FocusChain::isTextInput(const ui::View& view) {
    const AccessKind kind = ViewRoles::kind(view);
    return kind == AccessKind::TextField || kind == AccessKind::TextArea;
}

bool FocusChain::takesKeys(const ui::View& view) {
    // A field read as a button (ViewRoles::kind) is pressed, not given the keys. Most views take no keys:
    // that is asked first, and what they are is not looked at.
    return view.canBecomeFirstResponder() && dynamic_cast<const ui::TextInput*>(&view) == nullptr &&
           !isTextInput(view);
}

bool FocusChain::takesFocus(const ui::View& view) {
    return stopsAt(view) || LooseText::isStop(view);
}

bool FocusChain::stopsAt(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::stop, [&] {
        if (FocusChain::takesKeys(view) || isWheel(view) || isReadPage(view)) return true;
        // A clear button that shows only while its field is edited goes as the focus leaves the field for it.
        if (dynamic_cast<const ui::detail::ClearButton*>(&view) != nullptr) {
            const auto* field = dynamic_cast<const ui::TextField*>(view.superview());
            if (field != nullptr && field->clearButtonMode() == ui::TextFieldViewMode::WhileEditing)
                return false;
        }
        if (FocusChain::isTextInput(view))
            return ViewRoles::isPressable(view) && view.canBecomeFirstResponder();
        // What a finger presses is a stop where a press (a tap at its middle) answers as it; a view that
        // nothing answers there, or whose middle is something else to press (a field in a row, a button on a
        // card), is none. A heading or a text that sums the screen up is read in its turn all the same, and
        // so is a control shown greyed out, that says what it is and why it does not act.
        if (ViewRoles::isPressable(view) && TapAnswer::answersAsItself(view)) return true;
        // A value the arrows set is a stop of its own, whatever a tap at its middle does.
        return ViewRoles::isReadInTurn(view) || ViewRoles::isGreyed(view) || ViewRoles::isAdjustable(view);
    });
}

ui::ScrollView* FocusChain::listAround(const ui::View& view) {
    for (ui::ScrollView* s = ViewGeometry::scrollerAround(view); s != nullptr;
         s = ViewGeometry::scrollerAround(*s)) {
        const bool list = dynamic_cast<ui::TableView*>(s) != nullptr || dynamic_cast<ui::CollectionView*>(s);
        if (list && s->isScrollEnabled() && !s->isPagingEnabled()) return s;
    }
    return nullptr;
}

std::vector<ui::View*> FocusChain::of(ui::Window& window) {
    window.layoutIfNeeded();
    // Laid out, nothing of the window changes until the chain is made: each view is read once.
    const ViewRecords records;
    std::vector<ui::View*> stops;
    // An alert or a sheet in front keeps the keys to itself: what lies under it or beside it (the bar of the
    // screen a sheet lies over, a pop-up under another) waits until it goes.
    const ui::View* modal = ViewGeometry::modalInFront(window);
    collectStops(modal != nullptr ? *modal : window, stops);
    collectKeyTakers(modal != nullptr ? *modal : window, stops);
    // Each stop under the blocks of the scroll views and items around it, the outermost first; an item heads
    // its own block. The stops side by side in one view (a row's) sit in the same blocks, which are looked
    // for once for all of them: asking what each view above is reads its record again, mostly out of the
    // cache.
    Node root;
    const ui::View* parent = nullptr;
    Node* above = &root;
    for (ui::View* stop : stops) {
        if (parent == nullptr || stop->superview() != parent) {
            parent = stop->superview();
            above = &root;
            for (const auto& [around, item] : blocksAbove(*stop)) above = &blockFor(*above, around, item);
        }
        if (ViewRoles::kind(*stop) == AccessKind::Item) {
            blockFor(*above, stop, true).headed = true;
        } else {
            above->inner.push_back(std::make_unique<Node>(Node{stop, false, {}, false, false}));
        }
    }
    std::vector<ui::View*> out;
    flatten(root, nullptr, out);
    return out;
}

}  // namespace host
