#include "platform/host/KeyFocus.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/host/ViewActions.h"
#include "platform/host/ViewGeometry.h"
#include "platform/host/ViewRoles.h"
#include "platform/host/ViewTree.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

struct FocusState {
    std::weak_ptr<ui::View> view;
    bool ring = false;
};

FocusState& state() {
    static FocusState focus;
    return focus;
}

bool isTextInput(const ui::View& view) {
    const AccessKind kind = ViewRoles::kind(view);
    return kind == AccessKind::TextField || kind == AccessKind::TextArea;
}

// A view that takes the keys as they come (a web page) rather than being pressed or typed into.
bool takesKeys(const ui::View& view) {
    return !isTextInput(view) && view.canBecomeFirstResponder();
}

bool takesFocus(const ui::View& view) {
    if (takesKeys(view)) return true;
    if (!ViewRoles::isPressable(view)) return false;
    return !isTextInput(view) || view.canBecomeFirstResponder();
}

// One view of the chain with the point it is read at.
struct Place {
    ui::View* view;
    double x;
    double y;
    double height;
    bool shown;  // false: beyond the shown part of its scroll view
};

const ui::ScrollView* scrollerAround(const ui::View& view) {
    for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (const auto* scroller = dynamic_cast<const ui::ScrollView*>(v)) return scroller;
    }
    return nullptr;
}

// Whether anything the keyboard reaches shows in the shown part of a paging scroll view: its other pages
// (a carousel's pictures, pages of icons) are then left to paging; a pager whose shown page has nothing
// to press lets the keyboard on to what its later pages hold (the intro's way on).
bool showsSomethingToPress(const ui::ScrollView& pager) {
    const ui::Rect area = ViewGeometry::visibleRect(pager);
    bool found = false;
    std::vector<const ui::View*> todo{&pager};
    while (!todo.empty() && !found) {
        const ui::View* v = todo.back();
        todo.pop_back();
        for (const auto& sub : v->subviews()) {
            if (!ViewGeometry::isDrawn(*sub)) continue;
            const ui::Rect frame = ViewGeometry::frameInWindow(*sub);
            if (ViewRoles::isPressable(*sub) && area.contains(frame.center())) {
                found = true;
                break;
            }
            todo.push_back(sub.get());
        }
    }
    return found;
}

// Where `view` is read, or nothing when the keyboard cannot reach it now.
std::optional<Place> placeOf(ui::View& view) {
    if (ViewGeometry::coveringView(view) != nullptr) return std::nullopt;
    const ui::Rect shown = ViewGeometry::visibleRect(view);
    if (!shown.isEmpty()) {
        if (!ViewGeometry::isReachable(view)) return std::nullopt;
        return Place{&view, shown.center().x, shown.center().y, shown.height(), true};
    }
    // Beyond the shown part of a scroll view that shows: below or to the right of it, read after its
    // shown part.
    const ui::ScrollView* scroller = scrollerAround(view);
    if (scroller == nullptr || ViewGeometry::coveringView(*scroller) != nullptr) return std::nullopt;
    const ui::Rect area = ViewGeometry::visibleRect(*scroller);
    const ui::Rect frame = ViewGeometry::frameInWindow(view);
    if (area.isEmpty() || frame.isEmpty() || !ViewGeometry::isReachable(*scroller)) return std::nullopt;
    if (scroller->isPagingEnabled() && showsSomethingToPress(*scroller)) return std::nullopt;
    if (frame.minY() >= area.maxY())
        return Place{&view, frame.center().x, area.maxY(), frame.height(), false};
    if (frame.minX() >= area.maxX() && frame.minY() < area.maxY() && frame.maxY() > area.minY())
        return Place{&view, area.maxX() + frame.minX(),
                     std::clamp(frame.center().y, area.minY(), area.maxY()), frame.height(), false};
    return std::nullopt;
}

void collect(const ui::View& container, std::vector<Place>& out) {
    for (ui::View* object : ViewTree::children(container)) {
        if (takesFocus(*object)) {
            if (auto place = placeOf(*object)) out.push_back(*place);
        }
        collect(*object, out);
    }
}

// The views that take the keys as they come (a web page) and are no objects of the tree: looked for among
// every view shown.
void collectKeyTakers(const ui::View& view, std::vector<Place>& out) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || sub->alpha() <= 0.0) continue;
        if (takesKeys(*sub) && !ViewTree::isObject(*sub)) {
            if (auto place = placeOf(*sub)) out.push_back(*place);
        }
        collectKeyTakers(*sub, out);
    }
}

// The screen a view belongs to: the controller of the nearest view around it that one owns.
const ui::ViewController* screenOf(const ui::View& view) {
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
        if (const ui::ViewController* owner = ui::ViewController::owning(v)) return owner;
    }
    return nullptr;
}

ui::View* firstResponderView() {
    return dynamic_cast<ui::View*>(ui::Responder::firstResponder());
}

bool isShown(const ui::View& view) {
    return ViewGeometry::isDrawn(view) && !ViewGeometry::visibleRect(view).isEmpty() &&
           ViewGeometry::coveringView(view) == nullptr;
}

}  // namespace

std::vector<ui::View*> KeyFocus::chain(ui::Window& window) {
    window.layoutIfNeeded();
    std::vector<Place> places;
    collect(window, places);
    collectKeyTakers(window, places);
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // Views whose middles lie within half a height of the first of a line are read along it, left to right.
    std::vector<ui::View*> out;
    for (std::size_t i = 0; i < places.size();) {
        std::size_t end = i + 1;
        while (end < places.size() && places[i].shown && places[end].shown &&
               places[end].y - places[i].y < std::min(places[i].height, places[end].height) / 2.0) {
            ++end;
        }
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(i),
                         places.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Place& a, const Place& b) { return a.x < b.x; });
        for (std::size_t k = i; k < end; ++k) out.push_back(places[k].view);
        i = end;
    }
    return out;
}

bool KeyFocus::advance(ui::Window& window, bool forward) {
    follow();
    const std::vector<ui::View*> views = chain(window);
    if (views.empty()) return false;
    const auto at = std::find(views.begin(), views.end(), focused());
    const auto n = static_cast<std::ptrdiff_t>(views.size());
    std::ptrdiff_t index = forward ? 0 : n - 1;
    if (at != views.end()) index = ((at - views.begin()) + (forward ? 1 : -1) + n) % n;
    // A view that refuses the focus (an input whose owner says no) is passed over.
    for (std::ptrdiff_t tried = 0; tried < n; ++tried) {
        if (focus(*views[static_cast<std::size_t>(index)], true)) return true;
        index = (index + (forward ? 1 : -1) + n) % n;
    }
    return false;
}

bool KeyFocus::focus(ui::View& view, bool ring) {
    auto keep = view.weak_from_this().lock();
    ViewActions::showOnScreen(view);
    if (isTextInput(view) || takesKeys(view)) {
        if (!view.isFirstResponder() && !view.becomeFirstResponder()) return false;
    } else if (ui::View* input = firstResponderView(); input != nullptr && !input->resignFirstResponder()) {
        return false;
    }
    state().view = view.weak_from_this();
    state().ring = ring;
    return true;
}

ui::View* KeyFocus::focused() {
    if (ui::View* input = firstResponderView()) return input;
    auto view = state().view.lock();
    return view && ViewGeometry::isDrawn(*view) ? view.get() : nullptr;
}

ui::Rect KeyFocus::ringRect() {
    ui::View* view = focused();
    if (view == nullptr || !state().ring || state().view.lock().get() != view) return {};
    return ViewGeometry::visibleRect(*view);
}

bool KeyFocus::restoreInput() {
    if (ui::Responder::firstResponder() != nullptr) return false;
    auto view = state().view.lock();
    if (!view || !isTextInput(*view) || !isShown(*view)) return false;
    return view->becomeFirstResponder();
}

bool KeyFocus::moveOnFrom(ui::Window& window, ui::View& input) {
    const ui::ViewController* screen = screenOf(input);
    const std::vector<ui::View*> views = chain(window);
    auto at = std::find(views.begin(), views.end(), &input);
    if (at == views.end()) return false;
    const double bottom = ViewGeometry::frameInWindow(input).maxY();
    for (++at; at != views.end(); ++at) {
        ui::View& next = **at;
        if (screenOf(next) != screen) continue;
        if (isTextInput(next)) return focus(next, false);
        if (ViewRoles::kind(next) == AccessKind::Button &&
            ViewGeometry::frameInWindow(next).minY() >= bottom - 1.0)
            return ViewActions::press(next);
    }
    return false;
}

void KeyFocus::pointerPressed() {
    state() = FocusState();
}

void KeyFocus::follow() {
    ui::View* input = firstResponderView();
    if (input == nullptr || state().view.lock().get() == input) return;
    state().view = input->weak_from_this();
    state().ring = false;
}

}  // namespace host
