#pragma once

#include <memory>

#include "platform/ui/views/Window.h"

namespace host {

// The program's screen: a desktop window of 375 x 667 points drawn at 2 pixels per point that shows a
// ui::Window, turns the mouse (press, drag, release), the wheel (a scroll of the content under the pointer)
// and the keyboard (text, backspace, return) into touches and key presses, and runs the main run loop in real
// time inside Qt's event loop.
class Host {
  public:
    // Makes the desktop window, not yet on the screen, while the application makes what it shows.
    static void open();
    // Shows `window` (making it the key window) in the desktop window, which goes on the screen with its
    // first frame drawn, and switches the run loop to real time.
    static void show(const std::shared_ptr<ui::Window>& window);
    // Runs until the desktop window is closed or the process gets SIGINT or SIGTERM (an orderly stop, the
    // log flushed); returns the exit code.
    static int exec();
    // Brings the window before the others and gives it the keyboard, restoring it first when it is minimised:
    // a link handed over by a later start shows where the person looks.
    static void bringToFront();
    // Runs the main run loop's due tasks now and repaints what changed (also used by the event handlers).
    static void pump();
};

}  // namespace host
