#pragma once

#include "platform/core/RunLoop.h"

namespace core {

// The main queue of the application, on the main run loop.
class MainQueue {
  public:
    // Runs `task` on the main loop's next turn. Safe from any thread.
    static void async(RunLoop::Task task) { RunLoop::main().post(std::move(task)); }
    // Runs `task` on the main loop after `seconds`; the returned id cancels it (main thread only).
    static RunLoop::TaskId after(double seconds, RunLoop::Task task) {
        return RunLoop::main().schedule(seconds, std::move(task));
    }
    static void cancel(RunLoop::TaskId id) { RunLoop::main().cancel(id); }
};

}  // namespace core
