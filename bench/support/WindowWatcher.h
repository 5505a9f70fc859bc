#pragma once

// A program's start as the person in front of the screen sees it, measured from outside the program: an X
// client that starts it, notes when its window is on the screen (mapped, inside the window manager's frame
// when there is one) and grabs the window's pixels every 10 ms until they are not all one colour (its first
// frame). Nothing in the program takes part.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace bench {

class WindowWatcher {
  public:
    // Connects to the X server `display` (":N"); see connected().
    explicit WindowWatcher(const std::string& display);
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    bool connected() const { return connection_ != nullptr; }

    // Whether a window manager runs on the display (it names its window on the root window).
    bool windowManaged();

    struct Start {
        pid_t pid = -1;             // still running: the caller ends it
        std::uint32_t window = 0;   // its top-level window (the program's own, not the manager's frame)
        double mappedSeconds = -1;  // from the start to the window's being on the screen; negative when never
        double firstFrameSeconds = -1;  // to the first grab that was not one colour; negative when none was
        // How long the window was on the screen and one colour (at the grabs' resolution).
        double blankSeconds() const { return firstFrameSeconds - mappedSeconds; }
    };

    // Starts `argv` with `env` (DISPLAY is set to this watcher's display) and watches it until its first
    // frame or until `timeout` seconds have passed. Its window is the first top-level window that comes on
    // the screen with the program's process id (_NET_WM_PID).
    Start start(std::vector<std::string> argv, std::vector<std::string> env, double timeout = 10);

    // True when the window's pixels are not all one colour.
    bool drawn(std::uint32_t window);

  private:
    // Whether `window` and every window it is inside are mapped.
    bool viewable(std::uint32_t window);
    // The process id the window's program gives it, or -1.
    pid_t processOf(std::uint32_t window);
    std::uint32_t atom(const char* name);

    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

}  // namespace bench
