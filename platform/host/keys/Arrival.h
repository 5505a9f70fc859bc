#pragma once

namespace ui {
class Window;
}

namespace host {

// Where the keyboard's focus goes when what is in front of the window changes, as the phone moves its reader
// into a new screen. What is in front is the screen a person sees (the top of the selected tab's stack, or
// what is presented over it) or what lies over it and takes the keys (an alert, a sheet, a pop-up). When
// another one comes in front (a push, a tab, a presentation, an alert, a sheet or a pop-up), the focus moves
// into it: onto the screen's title in its navigation bar, or its first control
// in sight where it shows no title; in a form (an empty text input in sight in the upper half of the screen,
// not a search field), onto its first field to fill (once a pushed screen stands in the window: what slides
// past its edge is not in sight yet), with the ring, so that what is typed from the start goes there, the
// screen then read as a form named by its title (FormScreens), which a reader says as the focus enters it; in
// an alert or a sheet, onto its default answer, never a button that throws work away (a sheet's wheel, where
// it asks for a choice on one), once it stands in the window (risen, the screen that raised it no longer
// sliding in; what slides in comes into sight part by part), with the ring, nothing of it taking the focus
// meanwhile; a text input the new screen chose keeps the focus. When what was in front
// goes (a pop, a dismissal, an alert or a sheet closing), the focus goes back to the control that opened it;
// where a form goes that way and the control that opened it is no longer there as it was (the form was sent
// and the screen changed with it: a refund's button gone from its order), the focus goes to the first stop of
// the screen's content once it stands in the window, the outcome at its top: its first text, not a control
// above it (a banner that leads elsewhere).
// Where the control with the focus is built anew (a list reloads its rows, a bar replaces its button), the
// one built in its place takes the focus: of its kind and name, or, named anew, lying where it lay. In a row
// of a list that shows an item of its own (RowIdentity: a parcel, an order), the focus stays with the item:
// where the list changes its rows (reloads them, deletes one) and gives the row's cell to another item, or
// what was done took the control away from the row (a parcel signed for shows no buttons) or gave it another
// name with the item's new state (a parcel's 预约上门 turned 联系管家 once booked), the row of the same item
// takes the focus, wherever it moved, brought into sight (a list that reloaded may have moved back to its
// top), at the control of the same kind and name where it still has one as it was, else the row itself, so
// that the screen reader reads it with its new state; where the item went from the list (an order cancelled
// out of its tab, an address deleted), the row that took its place (the row now at its place, or the last),
// itself, or what follows the list where none is left; the control of another item never stands for it. A
// list the person scrolled, its rows unchanged, stays where it is. Where the control with the focus (or the
// opener of what went) is gone, hidden or moved out of the window and nothing stands for it, what came to lie
// where it lay takes the focus: the first stop of the smallest view of the screen around that place (a list
// emptied of its rows, saying why it is empty, where its bar of buttons was), so that the screen reader reads
// what took its place. An opener in a row of a list is found again by the row's item, or, in a list whose
// rows read nothing of their own, by its place in the list, whatever it reads after the list reloaded;
// another opener that no longer bears its name, by it. Arriving at a new screen, the focus arrives where the
// content lies: no list scrolls and no pager turns a page for it, and a text input it arrives at begins
// editing only at a key meant for it. The bridge then tells the screen reader where the focus is
// (AccessibleTree::follow), so that it reads the title.
class Arrival {
  public:
    // Looks at what is in front of `window` now (after each input and before each frame is drawn).
    static void follow(ui::Window& window);
    // Forgets what was in front (a new window).
    static void reset();
};

}  // namespace host
