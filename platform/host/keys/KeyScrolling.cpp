/*
 * Turns a scrolling key into a move, a direction with an extent, and gives it to one taker. A
 * focused picker wheel takes it first; otherwise the search goes outward from the focus, or from
 * the view at the window's middle, to a scroll view that can go that way. The search may rewrite
 * the direction, so the scroll must use the move as it stands afterwards. When the scroll leaves
 * no focus in sight, a view of the moved content gets it.
 */
#include "platform/host/keys/KeyScrolling.h"

#include <QKeyEvent>
#include <optional>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

using Direction = ViewActions::Direction;
using Extent = ViewActions::Extent;

struct Move {
    Direction direction;
    Extent extent;
    // Ctrl+Home and Ctrl+End go to the ends of what scrolls up and down, never sideways through a pager.
    bool upDownOnly = false;
};

// Page keys are read before the `editing` check, so they are the ones that still scroll while a
// text input has the keys. The keypad flag is masked out first, or a keypad arrow would not count
// as plain.
std::optional<Move> moveOf(const QKeyEvent& event, bool editing) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (event.key()) {
        case Qt::Key_PageUp:
            return plain ? std::optional<Move>({Direction::Up, Extent::Page}) : std::nullopt;
        case Qt::Key_PageDown:
            return plain ? std::optional<Move>({Direction::Down, Extent::Page}) : std::nullopt;
        default:
            break;
    }
    if (editing) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Up:
            return plain ? std::optional<Move>({Direction::Up, Extent::Line}) : std::nullopt;
        case Qt::Key_Down:
            return plain ? std::optional<Move>({Direction::Down, Extent::Line}) : std::nullopt;
        case Qt::Key_Left:
            return plain ? std::optional<Move>({Direction::Left, Extent::Line}) : std::nullopt;
        case Qt::Key_Right:
            return plain ? std::optional<Move>({Direction::Right, Extent::Line}) : std::nullopt;
        case Qt::Key_Space:
            if (plain) return Move{Direction::Down, Extent::Page};
            if (mods == Qt::ShiftModifier) return Move{Direction::Up, Extent::Page};
            return std::nullopt;
        case Qt::Key_Home:
        case Qt::Key_End:
            // Past this check a key that is not plain has Ctrl alone, so `!plain` below sets
            // `upDownOnly` for Ctrl+Home and Ctrl+End.
            if (!plain && mods != Qt::ControlModifier) return std::nullopt;
            return Move{event.key() == Qt::Key_Home ? Direction::Up : Direction::Down, Extent::End, !plain};
        default:
            return std::nullopt;
    }
}

bool vertical(Direction direction) {
    return direction == Direction::Up || direction == Direction::Down;
}

// Content with no room to move has equal ends on that axis, so its scroll view is passed by for
// one further out.
bool movesAlong(const ui::ScrollView& scroller, bool upDown) {
    const ui::Point low = scroller.minimumContentOffset();
    const ui::Point high = scroller.maximumContentOffset();
    return upDown ? high.y > low.y : high.x > low.x;
}

// The wheel turned by a move: a row for a line, what it shows for a page, to its end.
bool turn(ui::detail::PickerWheel& wheel, const Move& move) {
    if (!vertical(move.direction)) return false;
    std::int64_t rows = 1;
    if (move.extent == Extent::Page) rows = wheel.rowsShown();
    if (move.extent == Extent::End) rows = wheel.rowCount();
    // The count is not reduced by the row the wheel is on: with 10 rows, End on the fourth asks
    // for 10 though 6 remain, and `turn` has to stop at the end.
    return wheel.turn(move.direction == Direction::Up ? -rows : rows);
}

// The scroll view the move goes to, from `start` outward, and the way it goes there: a page or end key goes
// sideways in a scroll view that moves only sideways (a pager).
ui::ScrollView* scrollerFor(ui::View* start, Move& move) {
    for (ui::View* v = start; v != nullptr; v = v->superview()) {
        auto* scroller = dynamic_cast<ui::ScrollView*>(v);
        // A wheel is a scroll view too, but it is turned by rows and only with the focus, so the
        // walk skips it.
        if (scroller == nullptr || !scroller->isScrollEnabled() ||
            dynamic_cast<ui::detail::PickerWheel*>(scroller) != nullptr)
            continue;
        if (movesAlong(*scroller, vertical(move.direction))) return scroller;
        if (move.extent != Extent::Line && !move.upDownOnly && vertical(move.direction) &&
            movesAlong(*scroller, false)) {
            // Page Down in a pager becomes a page to the right. The caller's move is changed, as
            // it scrolls by that same move.
            move.direction = move.direction == Direction::Up ? Direction::Left : Direction::Right;
            return scroller;
        }
    }
    return nullptr;
}

}  // namespace

bool KeyScrolling::handle(ui::Window& window, const QKeyEvent& event, bool editing) {
    std::optional<Move> move = moveOf(event, editing);
    if (!move) return false;
    ui::View* focus = KeyFocus::focused();
    if (focus != nullptr && focus->window() != &window) focus = nullptr;
    // The wheel's answer is final: a sideways arrow on it returns false and does not scroll the
    // view around it.
    if (auto* wheel = dynamic_cast<ui::detail::PickerWheel*>(focus)) return turn(*wheel, *move);
    ui::View* start = focus != nullptr && ViewGeometry::isInSight(*focus)
                          ? focus
                          : window.hitTest(window.bounds().center(), nullptr);
    ui::ScrollView* scroller = scrollerFor(start, *move);
    if (scroller == nullptr) return false;
    // Holds the scroll view through the scroll, which may run code that lets go of it; it is still
    // compared against below.
    auto keep = scroller->weak_from_this().lock();
    if (!ViewActions::scroll(*scroller, move->direction, move->extent)) return false;
    // Sight is measured again, as the scroll may have carried the focus out. While editing, the
    // focus stays with the text input wherever it went.
    if (editing || (focus != nullptr && ViewGeometry::isInSight(*focus))) return true;
    // The first view wholly in sight, else the first partly in sight.
    ui::View* partly = nullptr;
    for (ui::View* view : FocusChain::of(window)) {
        if (!view->isDescendantOf(scroller) || !ViewGeometry::isInSight(*view)) continue;
        if (ViewGeometry::visibleRect(*view) == ViewGeometry::frameInWindow(*view)) {
            KeyFocus::reach(*view);
            return true;
        }
        if (partly == nullptr) partly = view;
    }
    if (partly != nullptr) KeyFocus::reach(*partly);
    return true;
}

}  // namespace host
