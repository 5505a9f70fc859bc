#pragma once

#include <functional>

namespace host {

// Turns SIGINT (Ctrl+C) and SIGTERM into an orderly stop: the signal handler only writes one byte to a pipe,
// and the main loop runs `onStop` when it reads it, so the program leaves its event loop and flushes its log
// as when the window is closed. Installed once per process; later calls replace `onStop`.
class StopSignals {
  public:
    static void install(std::function<void(int signal)> onStop);
    // The signal that asked the program to stop, or 0.
    static int received();
};

}  // namespace host
