#include "platform/host/keys/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/core/MainQueue.h"
#include "platform/host/keys/InSight.h"
#include "platform/host/keys/PinnedOver.h"
#include "platform/host/keys/SectionStart.h"
#include "platform/host/keys/StripChoice.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/refresh/RefreshFooter.h"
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

using Direction = ViewActions::Direction;

bool inside(const ui::View* view, const ui::View& around) {
    return view != nullptr && view != &around && view->isDescendantOf(&around);
}

// Whether `a` and `b` lie in one scroll view inside `list` (the pages of entries in a row of a list): the
// chain reads them in that scroll view's order, which their places in the list do not tell.
bool sharePagerIn(const ui::View& a, const ui::View& b, const ui::ScrollView& list) {
    for (const ui::View* v = a.superview(); v != nullptr && v != &list; v = v->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(v) != nullptr && b.isDescendantOf(v)) return true;
    }
    return false;
}

// Where the middle of `view` lies in the content of `list`, wherever the list is scrolled to.
ui::Point contentPoint(const ui::View& view, const ui::ScrollView& list) {
    return ViewGeometry::frameInContent(view, list).center();
}

// Whether content point `a` is read after `b`: lower down, or along the same line (within `line`) further
// right. Two middles one above the other on a line (a row's first line and the row around it, whose middle
// lies less than half a line lower) are read top first, as the chain reads them.
bool readAfter(ui::Point a, ui::Point b, double line) {
    if (std::abs(a.y - b.y) < line && a.x != b.x) return a.x > b.x;
    return a.y > b.y;
}

bool scrollsVertically(const ui::ScrollView& list) {
    return list.maximumContentOffset().y > list.minimumContentOffset().y;
}

Direction onwards(const ui::ScrollView& list, bool forward) {
    if (scrollsVertically(list)) return forward ? Direction::Down : Direction::Up;
    return forward ? Direction::Right : Direction::Left;
}

// The load-more footer of `list` while it loads more rows at its end (it came into sight); null when none
// loads.
const ui::View* loadingFooter(const ui::ScrollView& list) {
    for (const auto& sub : list.subviews()) {
        const auto* footer = dynamic_cast<const ui::RefreshFooter*>(sub.get());
        if (footer != nullptr && footer->isRefreshing()) return footer;
    }
    return nullptr;
}

// The view at whose place the chain reads `view` as seen from `other`: the outermost item around it that does
// not hold `other` (an item is read whole at its place, FocusChain), else `view` itself.
const ui::View& readAt(const ui::View& view, const ui::View& other) {
    const ui::View* at = &view;
    for (const ui::View* item = ViewRoles::itemAround(view); item != nullptr;
         item = ViewRoles::itemAround(*item)) {
        if (&other == item || other.isDescendantOf(item)) break;
        at = item;
    }
    return *at;
}

// Where a row lies in the content of its list, as the chain reads it.
struct ContentPlace {
    ui::Point at;
    double height = 0;
};

ContentPlace contentPlace(const ui::View& view, const ui::ScrollView& list) {
    return {contentPoint(view, list), ViewGeometry::frameInWindow(view).height()};
}

// Whether `view` is read after (before) what lies at `from` in `list`: on one line when their middles lie
// within half the smaller one's height, as the chain reads them (a carousel's page dots, laid over its foot,
// come after it).
bool readBeyond(const ui::View& view, const ui::ScrollView& list, const ContentPlace& from, bool forward) {
    const ui::Point p = contentPoint(view, list);
    const double line = std::min(from.height, ViewGeometry::frameInWindow(view).height()) / 2.0;
    return forward ? readAfter(p, from.at, line) : readAfter(from.at, p, line);
}

// Whether the list holds a cell for every row between what lies at `from` and `view`: a row out of sight
// far enough has none, and what it holds, read between them, is in the chain only once the list scrolls to
// it (a tall row of goods between a row and a header or footer that the list always holds).
bool madeBetween(const ui::ScrollView& list, const ContentPlace& from, const ui::View& view) {
    const ui::Point to = contentPoint(view, list);
    const bool down = scrollsVertically(list);
    const double a = down ? from.at.y : from.at.x;
    const double b = down ? to.y : to.x;
    return !ListRows::unmadeBetween(list, std::min(a, b), std::max(a, b), down);
}

// The first stop of `list` in the chain read after (the last read before) what lies at `from`; null when none
// shows.
ui::View* stopBeyond(ui::Window& window, const ui::ScrollView& list, const ContentPlace& from, bool forward) {
    ui::View* found = nullptr;
    for (ui::View* view : FocusChain::of(window)) {
        if (!inside(view, list) || !readBeyond(*view, list, from, forward)) continue;
        found = view;
        if (forward) break;
    }
    return found;
}

// The list moves on by most of what it shows until a stop read after (before) what lies at `from` shows:
// that stop, or null when the list comes to its end first.
ui::View* scrollToStopBeyond(ui::Window& window, ui::ScrollView& list, const ContentPlace& from,
                             bool forward) {
    auto keep = list.weak_from_this().lock();
    ui::View* found = nullptr;
    while (ViewActions::scroll(list, onwards(list, forward))) {
        found = stopBeyond(window, list, from, forward);
        if (found != nullptr && madeBetween(list, from, *found)) return found;
    }
    return found;
}

// Tab (Shift+Tab) from `from` where the chain's next view, `next`, is not read after (before) it in a list
// around it that holds only the rows it shows: the list moves on by most of what it shows until a row after
// (before) `from` shows, for each list around `from` in turn from the innermost. That row, or null when the
// lists are at their ends. `loading` is the list that loads more rows at its end where Tab brought it there
// (the rows it loads come after `from`, not what lies past the list); the row is then null, or the text of
// the footer that says it loads.
ui::View* stepThroughLists(ui::Window& window, ui::View& from, ui::View& next, bool forward,
                           ui::ScrollView*& loading) {
    loading = nullptr;
    for (ui::ScrollView* list = FocusChain::listAround(from); list != nullptr;
         list = FocusChain::listAround(*list)) {
        auto keep = list->weak_from_this().lock();
        // Past the last row only the footer that loads more (where it says so): the rows it loads come next.
        const auto loadsFrom = [&](const ui::View* view) {
            const ui::View* footer = forward ? loadingFooter(*list) : nullptr;
            return footer != nullptr && (view == nullptr || view->isDescendantOf(footer));
        };
        const ContentPlace at = contentPlace(from, *list);
        // Two items side by side are read each whole: the chain goes from the first's last control up to the
        // second, at their places.
        const bool itemsBeyond =
            (&readAt(from, next) != &from || &readAt(next, from) != &next) &&
            readBeyond(readAt(next, from), *list, contentPlace(readAt(from, next), *list), forward);
        if (inside(&next, *list) &&
            (sharePagerIn(from, next, *list) ||
             ((readBeyond(next, *list, at, forward) || itemsBeyond) && madeBetween(*list, at, next)))) {
            if (loadsFrom(&next)) loading = list;
            return nullptr;
        }
        ui::View* found = scrollToStopBeyond(window, *list, at, forward);
        if (loadsFrom(found)) loading = list;
        if (found != nullptr || loading != nullptr) return found;
    }
    return nullptr;
}

// Whether `view` lies in `list` itself, in no scroll view inside it (a strip of pages in a row, read in its
// own order).
bool directlyIn(const ui::View& view, const ui::ScrollView& list) {
    for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (v == &list) return true;
        if (dynamic_cast<const ui::ScrollView*>(v) != nullptr) return false;
    }
    return false;
}

// Where `from` lies in the list it lies directly in, taken before the keys scroll anything (its cell may be
// given to another row once it scrolls away).
struct Start {
    ui::ScrollView* list = nullptr;
    ContentPlace at;
};

Start startOf(ui::View& from) {
    ui::ScrollView* list = FocusChain::listAround(from);
    if (list == nullptr || !directlyIn(from, *list)) return {};
    return {list, contentPlace(from, *list)};
}

// Where `target` lies in `views`; where it went from them as it came into sight, the first (last) stop it
// holds (a row read whole while only part of it showed reads what it holds one by one once it shows whole),
// else the stop around it that reads it now (a text read on its own while a bar covered part of its row,
// which its row reads once the row shows).
std::vector<ui::View*>::const_iterator placeIn(const std::vector<ui::View*>& views, const ui::View& target,
                                               bool forward) {
    const auto found = std::find(views.begin(), views.end(), &target);
    if (found != views.end()) return found;
    const auto held = [&](const ui::View* view) { return inside(view, target); };
    if (forward) {
        const auto first = std::find_if(views.begin(), views.end(), held);
        if (first != views.end()) return first;
    } else {
        const auto last = std::find_if(views.rbegin(), views.rend(), held);
        if (last != views.rend()) return std::prev(last.base());
    }
    for (const ui::View* around = target.superview(); around != nullptr; around = around->superview()) {
        const auto reads = std::find(views.begin(), views.end(), around);
        if (reads != views.end()) return reads;
    }
    return views.end();
}

// Tab (Shift+Tab) from `from` to `target` in the same list, once `target` is scrolled into view: a stop
// that the scroll brought out between them in the chain comes first, the nearest to `from`, until none comes
// out. Which stops a row holds may change as it comes into sight (a row read whole where its middle shows
// reads its texts one by one where it shows whole; a text under a bar is read once out from under it): what
// comes out there is not passed by. Where `from` went with the scroll (its cell given to another row), what
// lies beyond its place in the list.
ui::View* settleBetween(ui::Window& window, ui::View& from, const Start& start, ui::View* target,
                        bool forward) {
    if (start.list == nullptr || !inside(target, *start.list)) return target;
    auto keep = start.list->weak_from_this().lock();
    auto keepFrom = from.weak_from_this().lock();
    // Each turn comes nearer to `from`; a few do in practice.
    for (int turn = 0; turn < 8; ++turn) {
        auto held = target->weak_from_this().lock();
        ViewActions::showOnScreen(*target);
        const std::vector<ui::View*> views = FocusChain::of(window);
        const auto to = placeIn(views, *target, forward);
        if (to == views.end()) return target;
        target = *to;
        const ContentPlace now = contentPlace(from, *start.list);
        const bool stayed =
            directlyIn(from, *start.list) && now.at.x == start.at.at.x && now.at.y == start.at.at.y;
        const auto at = stayed ? std::find(views.begin(), views.end(), &from) : views.end();
        // The stops between them in the chain's order.
        auto begin = forward ? (at != views.end() ? at + 1 : views.begin()) : to + 1;
        auto end = forward ? to : (at != views.end() ? at : views.end());
        ui::View* nearer = nullptr;
        for (auto it = begin; it < end; ++it) {
            ui::View* view = *it;
            if (!directlyIn(*view, *start.list) ||
                (at == views.end() && !readBeyond(*view, *start.list, start.at, forward)))
                continue;
            nearer = view;
            if (forward) break;
        }
        if (nearer == nullptr) return target;
        target = nearer;
    }
    return target;
}

// Tab into a list from outside it (or round from the end of the chain) starts at its first row, Shift+Tab at
// its last: the outermost such list around `next` scrolls to that end. The row, or null when no list moved.
ui::View* enterList(ui::Window& window, ui::View& from, ui::View& next, bool forward, bool round) {
    ui::ScrollView* entered = nullptr;
    for (ui::ScrollView* list = FocusChain::listAround(next); list != nullptr;
         list = FocusChain::listAround(*list))
        if (round || !inside(&from, *list)) entered = list;
    if (entered == nullptr ||
        !ViewActions::scroll(*entered, onwards(*entered, !forward), ViewActions::Extent::End))
        return nullptr;
    ui::View* found = nullptr;
    for (ui::View* view : FocusChain::of(window)) {
        if (!inside(view, *entered)) continue;
        found = view;
        if (forward) break;
    }
    return found;
}

// Where Tab (Shift+Tab) starts without a focus: the first (last) view that shows.
std::ptrdiff_t firstShown(const std::vector<ui::View*>& views, bool forward) {
    const auto n = static_cast<std::ptrdiff_t>(views.size());
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        const std::ptrdiff_t index = forward ? k : n - 1 - k;
        if (!ViewGeometry::visibleRect(*views[static_cast<std::size_t>(index)]).isEmpty()) return index;
    }
    return forward ? 0 : n - 1;
}

// The stop that stands for a focused view the chain no longer holds (a carousel's page that turned away with
// the focus on it, its cell reused for another page): the first stop that shows in the nearest scroll view
// around it that holds one.
std::vector<ui::View*>::iterator standIn(std::vector<ui::View*>& views, const ui::View& from) {
    for (const ui::View* around = from.superview(); around != nullptr; around = around->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(around) == nullptr) continue;
        const auto found = std::find_if(views.begin(), views.end(), [&](ui::View* view) {
            return inside(view, *around) && !ViewGeometry::visibleRect(*view).isEmpty();
        });
        if (found != views.end()) return found;
    }
    return views.end();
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

// Whether a view the focus is on is still there for a person: drawn, and on the window unless it is only
// carried past its edge (a bar that slid out of the window with its buttons is gone).
bool stillShown(const ui::View& view) {
    return ViewGeometry::isDrawn(view) && ViewGeometry::isOnWindowOrCarried(view);
}

enum class Editing { Begin, Later };

// The focus on `view` as it lies: a view that takes the keys becomes first responder, as a text input does
// when it is to begin editing now; any other ends the editing of the input that had the keys.
bool hold(ui::View& view, bool ring, Editing editing) {
    const bool input = FocusChain::isTextInput(view);
    if (FocusChain::takesKeys(view) || (input && (editing == Editing::Begin || view.isFirstResponder()))) {
        if (!view.isFirstResponder() && !view.becomeFirstResponder()) return false;
    } else if (ui::View* current = firstResponderView();
               current != nullptr && !current->resignFirstResponder()) {
        return false;
    }
    state().view = view.weak_from_this();
    state().ring = ring;
    return true;
}

// A Tab from the last row of a list that loads more rows at its end: the focus waits on that row while they
// load, and goes on to the first of them once they come (the list's content grows with them). Any other move
// of the focus by the keys or the mouse ends the wait, and so does the focus going out of the list.
struct RowsAwaited {
    std::weak_ptr<ui::View> list;
    ContentPlace from;
    std::int64_t rows = 0;
    std::size_t observer = 0;
};

std::optional<RowsAwaited>& awaited() {
    static std::optional<RowsAwaited> rows;
    return rows;
}

void stopAwaiting() {
    if (!awaited()) return;
    if (auto list = std::dynamic_pointer_cast<ui::ScrollView>(awaited()->list.lock()))
        list->removeScrollObserver(awaited()->observer);
    awaited().reset();
}

void rowsCame() {
    if (!awaited()) return;
    auto list = std::dynamic_pointer_cast<ui::ScrollView>(awaited()->list.lock());
    const ContentPlace from = awaited()->from;
    stopAwaiting();
    ui::Window* window = list ? list->window() : nullptr;
    const ui::View* focus = KeyFocus::focused();
    if (window == nullptr || (focus != nullptr && !inside(focus, *list))) return;
    ui::View* row = stopBeyond(*window, *list, from, true);
    if (row == nullptr) row = scrollToStopBeyond(*window, *list, from, true);
    if (row != nullptr) KeyFocus::reach(*row);
}

void awaitRows(ui::ScrollView& list, const ui::View& from) {
    stopAwaiting();
    RowsAwaited rows{list.weak_from_this(), contentPlace(from, list), ListRows::count(list), 0};
    rows.observer = list.addScrollObserver([](ui::ScrollView& grown, ui::ScrollView::ScrollEvent event) {
        if (event != ui::ScrollView::ScrollEvent::ContentSizeChanged || !awaited() ||
            ListRows::count(grown) <= awaited()->rows)
            return;
        // Once the list has laid out the rows that came.
        core::MainQueue::async(rowsCame);
    });
    awaited() = rows;
}

}  // namespace

std::vector<ui::View*> KeyFocus::chain(ui::Window& window) {
    return FocusChain::of(window);
}

bool KeyFocus::advance(ui::Window& window, bool forward) {
    const ui::detail::FocusPassing::Moving moving(forward);
    stopAwaiting();
    follow();
    ui::View* from = focused();
    // Where a strip's choice moved a list to a place, Tab goes on from there (SectionStart).
    std::shared_ptr<ui::View> section;
    if (ui::View* first = from != nullptr ? SectionStart::take(window, *from) : nullptr) {
        if (forward) return reach(*first);
        section = first->shared_from_this();
        ViewActions::showOnScreen(*section);
        PinnedOver::bringOut(*section);
        from = section.get();
    }
    std::vector<ui::View*> views = chain(window);
    if (views.empty()) return false;
    auto at = std::find(views.begin(), views.end(), from);
    if (at == views.end() && from != nullptr) at = standIn(views, *from);
    auto n = static_cast<std::ptrdiff_t>(views.size());
    std::ptrdiff_t index = firstShown(views, forward);
    if (at != views.end()) {
        from = *at;
        const Start start = startOf(*from);
        const std::ptrdiff_t here = at - views.begin();
        index = (here + (forward ? 1 : -1) + n) % n;
        const bool round = forward ? index < here : index > here;
        ui::View* target = views[static_cast<std::size_t>(index)];
        auto keep = target->weak_from_this().lock();
        ui::ScrollView* loading = nullptr;
        ui::View* row = stepThroughLists(window, *from, *target, forward, loading);
        if (loading != nullptr) {
            // The focus waits for the rows on the last row, or on the footer's text where it says it loads.
            ui::View& waiting = row != nullptr ? *row : inside(target, *loading) ? *target : *from;
            auto held = waiting.weak_from_this().lock();
            auto keepFrom = from->weak_from_this().lock();
            const bool kept = reach(waiting);
            awaitRows(*loading, *from);
            return kept;
        }
        if (row == nullptr) row = enterList(window, *from, *target, forward, round);
        if (row != nullptr) target = row;
        if (!round) target = settleBetween(window, *from, start, target, forward);
        views = chain(window);
        n = static_cast<std::ptrdiff_t>(views.size());
        if (n == 0) return false;
        const auto found = std::find(views.begin(), views.end(), target);
        index = found != views.end() ? found - views.begin() : firstShown(views, forward);
    }
    // A view that refuses the focus (an input whose owner says no) is passed over.
    for (std::ptrdiff_t tried = 0; tried < n; ++tried) {
        if (reach(*views[static_cast<std::size_t>(index)])) return true;
        index = (index + (forward ? 1 : -1) + n) % n;
    }
    return false;
}

bool KeyFocus::stepRow(ui::Window& window, bool down) {
    ui::View* from = focused();
    if (from == nullptr || from->window() != &window) return false;
    auto* list = dynamic_cast<ui::TableView*>(FocusChain::listAround(*from));
    if (list == nullptr || !ListRows::isRow(*list, *from)) return false;
    const std::optional<std::int64_t> at = ListRows::indexOf(*list, *from);
    if (!at) return false;
    auto keep = list->weak_from_this().lock();
    const std::int64_t next = *at + (down ? 1 : -1);
    if (next < 0 || next >= ListRows::count(*list)) return false;
    // The row's cell is made once the list shows it: it scrolls a line at a time until it does.
    const auto direction = down ? ViewActions::Direction::Down : ViewActions::Direction::Up;
    ui::View* cell = ListRows::cellAt(*list, next);
    while (cell == nullptr && ViewActions::scroll(*list, direction, ViewActions::Extent::Line))
        cell = ListRows::cellAt(*list, next);
    if (cell == nullptr || !FocusChain::takesFocus(*cell)) return false;
    auto held = cell->weak_from_this().lock();
    ViewActions::showOnScreen(*cell);
    return reach(*cell);
}

bool KeyFocus::stepAmong(ui::Window& window, bool forward, bool along) {
    ui::View* from = focused();
    if (from == nullptr || from->window() != &window || from->superview() == nullptr) return false;
    const AccessKind kind = ViewRoles::kind(*from);
    // A strip's tabs lie along one line: Up and Down are the page's, not theirs.
    if (kind != AccessKind::RadioButton && (kind != AccessKind::Tab || !along)) return false;
    std::vector<ui::View*> group;
    for (const auto& sub : from->superview()->subviews()) {
        if (!sub->isHidden() && ViewRoles::kind(*sub) == kind && FocusChain::takesFocus(*sub))
            group.push_back(sub.get());
    }
    std::stable_sort(group.begin(), group.end(), [](const ui::View* a, const ui::View* b) {
        const ui::Point p = a->frame().center();
        const ui::Point q = b->frame().center();
        return p.y != q.y && std::abs(p.y - q.y) >= std::min(a->frame().height(), b->frame().height()) / 2
                   ? p.y < q.y
                   : p.x < q.x;
    });
    const auto at = std::find(group.begin(), group.end(), from);
    if (at == group.end()) return false;
    if (forward ? at + 1 == group.end() : at == group.begin()) return false;
    ui::View* next = forward ? *(at + 1) : *(at - 1);
    auto keep = next->weak_from_this().lock();
    return reach(*next);
}

bool KeyFocus::focus(ui::View& view, bool ring) {
    auto keep = view.weak_from_this().lock();
    ViewActions::showOnScreen(view);
    return hold(view, ring, Editing::Begin);
}

bool KeyFocus::arriveAt(ui::View& view, bool ring) {
    auto keep = view.weak_from_this().lock();
    return hold(view, ring, Editing::Later);
}

bool KeyFocus::reach(ui::View& view) {
    stopAwaiting();
    SectionStart::forget();
    // In sight, and out from under what its list pins over its rows (a row of shelves).
    InSight::bringIn(view);
    if (!FocusChain::isTextInput(view) || view.isFirstResponder()) return focus(view, true);
    auto keep = view.weak_from_this().lock();
    return hold(view, true, Editing::Later);
}

ui::View* KeyFocus::focused() {
    if (ui::View* input = firstResponderView()) return input;
    auto view = state().view.lock();
    return view && stillShown(*view) ? view.get() : nullptr;
}

ui::View* KeyFocus::readFocus() {
    ui::View* view = focused();
    auto* wheel = dynamic_cast<ui::detail::PickerWheel*>(view);
    if (wheel == nullptr) return view;
    const std::int64_t row = wheel->rowAtMiddle();
    return row < 0 ? view : wheel->rows()[static_cast<std::size_t>(row)].get();
}

ui::View* KeyFocus::moved() {
    follow();
    ui::View* view = focused();
    return view != nullptr && state().ring && state().view.lock().get() == view ? view : nullptr;
}

ui::Rect KeyFocus::ringRect() {
    ui::View* view = moved();
    return view == nullptr ? ui::Rect() : ViewGeometry::visibleRect(*view);
}

bool KeyFocus::restoreInput() {
    if (ui::Responder::firstResponder() != nullptr) return false;
    auto view = state().view.lock();
    if (!view || !FocusChain::isTextInput(*view) || !ViewGeometry::isInSight(*view)) return false;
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
        if (FocusChain::isTextInput(next)) return focus(next, state().ring);
        if (ViewRoles::kind(next) == AccessKind::Button &&
            ViewGeometry::frameInWindow(next).minY() >= bottom - 1.0)
            return ViewActions::press(next);
    }
    return false;
}

bool KeyFocus::press(ui::View& view) {
    auto keep = view.weak_from_this().lock();
    const bool ring = moved() == &view;
    // What the keys press is brought out from under what covers it first (a list moved on since the focus
    // came, a bar of buttons laid over its foot): the tap lands on it, never on the bar.
    ViewActions::showOnScreen(view);
    if (ViewGeometry::coveringView(view) != nullptr) return false;
    const ui::Responder* before = ui::Responder::firstResponder();
    const auto* row =
        view.superview() != nullptr ? dynamic_cast<ui::TableViewCell*>(view.superview()) : nullptr;
    const bool rowDelete = row != nullptr && row->editingControl() == &view;
    SectionStart::Press choice(view);
    if (!ViewActions::press(view)) return false;
    choice.done();
    StripChoice::tell(view);
    // A row's delete control shows the row's delete button beside it: the focus goes on to that button, so
    // that a reader says what it offers and the next press deletes.
    if (rowDelete && row->deleteConfirmationButton() != nullptr) {
        hold(*row->deleteConfirmationButton(), ring, Editing::Later);
        return true;
    }
    if (ViewRoles::isCheckable(view) && ui::Responder::firstResponder() != before &&
        ViewGeometry::isDrawn(view))
        hold(view, ring, Editing::Later);
    return true;
}

bool KeyFocus::lost() {
    if (firstResponderView() != nullptr) return false;
    const std::weak_ptr<ui::View>& held = state().view;
    const std::weak_ptr<ui::View> none;
    if (!held.owner_before(none) && !none.owner_before(held)) return false;
    auto view = held.lock();
    return !view || !stillShown(*view);
}

void KeyFocus::pointerPressed() {
    stopAwaiting();
    SectionStart::forget();
    state() = FocusState();
}

void KeyFocus::follow() {
    ui::View* input = firstResponderView();
    if (input == nullptr || state().view.lock().get() == input) return;
    // The program moved the caret (a field it made first responder): the focus goes with it, and so does
    // the ring where the keyboard had put the focus.
    state().view = input->weak_from_this();
}

}  // namespace host
