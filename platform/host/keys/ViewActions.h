#pragma once

#include <string>

#include "platform/ui/geometry/Rect.h"

namespace ui {
class View;
}

namespace host {

// What a screen reader does to a view, done the way a finger or the keyboard does it: a press is a tap in the
// middle of the drawn part of the view as it is laid out now, and only when the view (or what it holds, or
// the view that holds it) is what lies there (a view under a bar or another view cannot be pressed, as it
// cannot be touched, and nothing else takes the tap meant for it), text is typed into the focused input, and
// scrolling moves a scroll view within the range a drag reaches.
class ViewActions {
  public:
    enum class Direction { Up, Down, Left, Right };
    // How far a scroll goes: a line (a wheel's notch), most of what the view shows, or to the content's end.
    // A paging scroll view goes a page for a line or a page.
    enum class Extent { Line, Page, End };

    // False when the view is disabled or not on the window.
    static bool press(ui::View& view);
    // Makes a text input the first responder.
    static bool focus(ui::View& view);
    // Scrolls a scroll view by most of its height (or width), a paging one by a page; false when it is at
    // that end.
    static bool scroll(ui::View& view, Direction direction, Extent extent = Extent::Page);
    // Scrolls the scroll views around `view` until it is inside their shown part, as far as they scroll; a
    // paging one shows the whole page that holds the middle of `view`.
    static bool showOnScreen(ui::View& view);
    // Scrolls `scroller` until `rect` (window points: a row of a list that has no cell yet) is inside its
    // shown part, as far as it scrolls.
    static bool showRect(ui::View& scroller, const ui::Rect& rect);
    // Replaces the whole text of a text input by typing: focus, select all, type (or delete).
    static bool setText(ui::View& view, const std::string& text);
};

}  // namespace host
