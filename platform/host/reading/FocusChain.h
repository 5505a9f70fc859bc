#pragma once

#include <vector>

namespace ui {
class ScrollView;
class View;
class Window;
}  // namespace ui

namespace host {

// The views the keyboard reaches in a window and the order it reaches them in: the text inputs, the views
// that take the keys as they come (a web page), the views a finger can press, the headings and texts that
// sum a screen up, the controls shown greyed out (read with why they do not act; they take no touch, so they
// are reached where nothing drawn in front of them takes a finger at their middle, whatever lies under them),
// the texts no other stop reads out (LooseText), the wheels of a picker and the pages of a pager read page by
// page (an intro's pictures), where a person sees them now (not hidden, not under a bar or a pop-up) or where
// their scroll view brings them into sight. While an alert or a sheet lies in front
// (ViewGeometry::modalInFront), only what it holds.
//
// Reading order: top to bottom, and left to right along a line. A scroll view is read as one block at its
// place on the screen, its content in the order of the content wherever it is scrolled to (a pager page by
// page), so that a button floating over a list is one stop before or after the whole list. An item (a goods
// tile, a card: ViewRoles::itemAround) is read as one block at its place too, itself first, then the
// controls it holds, so that of two items side by side in a row each is read whole before the next. A
// carousel's other pages are left to paging while its shown page holds something to press; pages of icons
// that dots count are read across, the pager turning to the page of the stop.
class FocusChain {
  public:
    static std::vector<ui::View*> of(ui::Window& window);
    // Whether the keyboard can take `view` at all (where it is aside).
    static bool takesFocus(const ui::View& view);
    // Whether the keyboard stops at `view` for what it is (an input, a page, something pressed, a heading,
    // a greyed control), the texts no such stop reads aside.
    static bool stopsAt(const ui::View& view);
    static bool isTextInput(const ui::View& view);
    // A view that takes the keys as they come (a web page) rather than being pressed or typed into.
    static bool takesKeys(const ui::View& view);
    // The nearest list around `view` (a table or collection view: it holds only the rows it shows) that
    // scrolls and does not page; null when there is none.
    static ui::ScrollView* listAround(const ui::View& view);
};

}  // namespace host
