#pragma once

#include "platform/ui/geometry/Rect.h"

namespace ui {
class ScrollView;
class View;
class Window;
}  // namespace ui

namespace host {

// Where a view is on the window, as a person sees it: its frame in window coordinates, the part of it that is
// drawn (clipped by the views around it that clip and by the window), whether it is drawn at all, and whether
// a bar or a modal pop-up in front of it hides it.
class ViewGeometry {
  public:
    static ui::Rect frameInWindow(const ui::View& view);
    // The scroll view nearest around `view` (a list, a pager, a strip); null where none holds it.
    static ui::ScrollView* scrollerAround(const ui::View& view);
    // Where `view` lies in the content of `scroller`, a scroll view around it, wherever that is scrolled to:
    // its frame in the content's points, a view the scroll view keeps in sight as it scrolls (a plain table's
    // section header pinned at the top) taken at its resting place among the rows. The keys read a scroll
    // view's content in this order, and bring a view into sight at this place.
    static ui::Rect frameInContent(const ui::View& view, const ui::ScrollView& scroller);
    // The drawn part of the frame; empty when nothing of it is on the window.
    static ui::Rect visibleRect(const ui::View& view);
    // The part of the frame that the views around it leave drawn (a list or a pager clips what it scrolled
    // away), wherever that lies on the window (a screen sliding in carries it past the window's edge).
    static ui::Rect unclippedRect(const ui::View& view);
    // In a window, neither it nor a view around it hidden or transparent.
    static bool isDrawn(const ui::View& view);
    // Whether some of the view is on the window, or it is only carried past the window's edge: by a scroll
    // view around it (scrolling brings it back), by its screen sliding in or back, or by a sheet or an alert
    // sliding away as it closes (its focus goes back to the opener with its ring). A view moved out of the
    // window within a screen that stands still (a bar that slid away below it) is neither.
    static bool isOnWindowOrCarried(const ui::View& view);
    // The navigation bar, tab bar, alert or action sheet in front of the middle of the drawn part, if any.
    static const ui::View* coveringView(const ui::View& view);
    // `rect` (in window points) less what the navigation and tab bars in front of `view` hide of it (a bar
    // above its middle takes its top away, one below its bottom), and less what a bar of buttons laid over
    // `view` at the top or foot of what is left hides (a screen's buttons over the last rows of its list): a
    // control drawn in front of `view`, outside it, that reaches that edge and takes the touches there.
    static ui::Rect outsideBars(const ui::View& view, const ui::Rect& rect);
    // The modal view in front of the middle of the drawn part, if any: an alert, an action sheet, or a
    // pop-up's backdrop (a dark, see-through view across the window's width that takes the touches meant for
    // what lies under it). What lies under it is out of reach, as on the phone, where a pop-up hides the
    // screen beneath it from the reader.
    static const ui::View* modalViewOver(const ui::View& view);
    // The alert or sheet (an action sheet, a pop-up read as a dialog) in front of every other one on the
    // window, drawn and showing: it keeps the keys to itself while it shows, whatever lies under it or in
    // front of the screen it lies over (the screen's bar, another pop-up under it). Null when none shows.
    static ui::View* modalInFront(const ui::Window& window);
    // Whether the view lies, in the scroll view holding it, where no scrolling brings it: outside what the
    // scroll view shows at every offset in its range (its content with its insets, and along a way it does
    // not move, its own size) and outside what shows now (a pull-to-refresh header that is not pulled).
    static bool isOutOfReach(const ui::View& view);
    // Drawn, some of it on the window, and under no bar or modal pop-up: a person sees it now.
    static bool isInSight(const ui::View& view);
    // Where the whole text of a label lies when laid out from the label's origin in its lines: one line as
    // wide as the text for a one-line label, else the label's width and the height its lines need. Wider or
    // taller than the frame: the text does not fit.
    static ui::Rect fullTextRect(const ui::View& view);
    // Whether a finger at the middle of the drawn part reaches the view (or what it holds, or the view that
    // holds it): not when a pop-up of the screen lies over it.
    static bool isReachable(const ui::View& view);
    // Whether `front` is drawn after (above) `back`.
    static bool isInFront(const ui::View& front, const ui::View& back);
};

}  // namespace host
