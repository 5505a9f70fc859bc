#pragma once

#include <cstdint>
#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;
class QWindow;

namespace ui {
class View;
class Window;
}  // namespace ui

namespace host {

// The program's window on the desktop's accessibility bus: Qt's bridge asks the host window for its tree and
// gets an AccessibleWindow over the ui::Window, whose objects are AccessibleViews, one per view, each with an
// id that lasts as long as its view and answers (as an object out of the tree) for a while after, so that a
// reader that asks about an object it was told is gone gets an answer. After each drawn frame the tree is
// compared with the one before, and the bridge is told what appeared, went away, was renamed, changed state
// or took the focus, and what the program announced (Announcement), so that a screen reader follows
// pushes, pop-ups, alerts and HUDs as they happen.
class AccessibleTree {
  public:
    static void install(QWindow& hostWindow, ui::Window& window);
    static void uninstall();

    static QWindow* hostWindow();
    static ui::Window* window();
    // The object of `view`; the window's object for null.
    static QAccessibleInterface* interfaceFor(const ui::View* view);
    // The object of the row at `index` of `list` while that row has no cell (RowOutOfSight): made when first
    // asked for, and kept as long as the list.
    static QAccessibleInterface* interfaceForRowOutOfSight(const ui::View& list, std::int64_t index);
    // The object that last held `object` in the tree, while the bridge still knows it there (the window's
    // object once it was told `object` is gone).
    static QAccessibleInterface* lastParentOf(QAccessibleInterface* object);
    // Tells the bridge what changed since the last call (after each frame): what appeared, went away (its
    // view gone, hidden or under a pop-up), was renamed, changed state or took the focus.
    static void follow();
    // The same, each event told to `tell` in place of the bridge (whether or not a reader listens).
    static void follow(const std::function<void(QAccessibleEvent&)>& tell);
    // The window became the desktop's active one: the next look tells the focus again, as a desktop
    // toolkit does, for a reader ignores a focus told while another window was active (the program's first
    // focus comes before the window manager has activated its window on a busy machine).
    static void windowActivated();
};

}  // namespace host
