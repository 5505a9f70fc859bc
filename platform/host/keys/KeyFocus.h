#pragma once

#include <vector>

#include "platform/ui/geometry/Rect.h"

namespace ui {
class View;
class Window;
}  // namespace ui

namespace host {

// The keyboard's focus on the desktop: the view that Tab and Shift+Tab reach, in reading order, among the
// text inputs, the views that take the keys as they come (a web page) and the views a finger can press that a
// person sees now (not hidden, not under a bar or a pop-up; rows a list holds beyond its shown part come
// after its shown rows and are scrolled into view when reached). A text input or a web page that has the
// focus is the first responder (a page then has Tab as well; Escape leaves it); another view has it alone.
// The ring is drawn around what the keyboard moved to. An input the screen let go of (a submit ends editing)
// keeps the focus, so the next key reaches it again. Where the program moves the caret (a field it makes
// first responder), the focus goes with it, and the ring too where the keyboard had put the focus: Tab goes
// on from there. A box pressed by keys keeps the focus.
class KeyFocus {
  public:
    // The views the keyboard reaches in `window`, in reading order: top to bottom, and left to right along
    // a line.
    static std::vector<ui::View*> chain(ui::Window& window);
    // Moves the focus to the next (or previous) view of the chain, round to the first (last); false when the
    // chain is empty. Tab from the last row of a list that loads more rows at its end (its load-more footer
    // comes into sight and loads) keeps the focus on that row while they load, and moves it on to the first
    // row that came once they come, unless the keys or the mouse moved it meanwhile; where none come, the
    // next Tab goes on past the list. Within a list, what scrolling the next view into sight brings out
    // between it and the focus (a row that reads its texts one by one once it shows whole) comes first.
    static bool advance(ui::Window& window, bool forward);
    // Up or Down on a row of a table: the row before or after it takes the focus, scrolled into view, as a
    // desktop list's arrows move. False where the focus is on no such row or no row that takes it lies
    // that way (the key then scrolls what lies under the focus).
    static bool stepRow(ui::Window& window, bool down);
    // Left or Right on a tab of a strip, any arrow on one option of several: the tab or option before or
    // after it among those beside it takes the focus, scrolled into view, as a desktop's tab list and radio
    // group move; Return or Space then chooses it. `along`: the key is Left or Right. False where the focus
    // is on none of these or none lies that way.
    static bool stepAmong(ui::Window& window, bool forward, bool along);
    // Gives the focus to `view` (a text input becomes first responder), scrolled into view; false when it
    // cannot take it.
    static bool focus(ui::View& view, bool ring);
    // Puts the focus on `view` where it lies, as what came in front puts it there: nothing scrolls, and a
    // text input holds the focus without editing (it begins at the first key meant for it, as after Tab), so
    // that arriving at a field that opens a screen of its own when tapped does not open it.
    static bool arriveAt(ui::View& view, bool ring);
    // The keyboard moves the focus to `view` (Tab, a scroll), with the ring. A text input that is not being
    // edited takes the keys from the first key meant for it on (restoreInput): its owner is asked then, as a
    // tap asks it, so that passing a field that opens a search screen in its place does not open it.
    static bool reach(ui::View& view);
    // The view with the focus: the first responder, else the view the keyboard moved to while it is still
    // shown (drawn, and on the window or in a scroll view that brings it back); null when there is none.
    static ui::View* focused();
    // The focused view when the keyboard moved the focus to it (the ring is drawn around it); null when the
    // focus came by the mouse or is nowhere.
    static ui::View* moved();
    // The object a screen reader is told has the focus: the focused view, or the row at the middle of a
    // picker's wheel that has it (turning the wheel moves it from row to row, each read as it comes).
    static ui::View* readFocus();
    // Where the ring is drawn, in window points; empty when the focus came by the mouse or is nowhere.
    static ui::Rect ringRect();
    // A text input that holds the focus without editing (reached by the keyboard, or let go of by its
    // screen), while it is still shown: it begins editing for the next key.
    static bool restoreInput();
    // Return in a one-line input that its screen left as it was (still editing, nothing else done): the
    // next input of the same screen takes the focus, or, where a button below the input comes first, that
    // button is pressed, as a desktop form submits on Return. False when neither follows.
    static bool moveOnFrom(ui::Window& window, ui::View& input);
    // The keyboard presses `view` (Return or Space on the focus), brought into sight first; false where a
    // bar or an alert still covers it. A box, a switch or an option toggles in
    // place and keeps the focus, read anew with its state, whatever its action does with the caret (a box
    // that shows a password hands the caret to the password on a tap). A tab or an option of a strip chosen
    // is told as chosen (StripChoice).
    static bool press(ui::View& view);
    // Whether the focus is on a view that is no longer shown (taken away, hidden or moved out of the window
    // while it had the focus: a list reloaded its rows, a bar replaced its button or slid away), rather than
    // nowhere.
    static bool lost();
    // A press of the mouse: the focus follows it, without a ring.
    static void pointerPressed();
    // After input, and where the ring is drawn: the first responder, when there is one, holds the focus (a
    // field the program made first responder takes it, with the ring where the keyboard had put the focus).
    static void follow();
};

}  // namespace host
