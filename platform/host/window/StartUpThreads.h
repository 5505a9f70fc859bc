#pragma once

#include <functional>

namespace host {

// Start-up work that Qt or the crypto library would otherwise do on the main thread at its first use, each on
// a thread of its own while the main thread makes the window and launches the application: reading the
// desktop's fonts, connecting to the desktop's bus, making the digests ready. What the work fills is the
// library's own and thread-safe: a use before the work is done waits for it on the library's lock instead of
// doing it again.
class StartUpThreads {
  public:
    // Starts `work` on a thread of its own.
    static void start(std::function<void()> work);
    // Waits until all the work is done. Before the process ends: the work uses Qt's process-wide objects,
    // which are taken down at the end.
    static void finish();
};

}  // namespace host
