#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <unordered_map>
#include <vector>

namespace core {

// The one main loop of the process. Every screen, timer, animation, notification and network completion runs
// here, on the main thread, on one clock.
//
// The clock is virtual by default: it stands still until a test advances it, so timers and animations can be
// tested without sleeping. The application switches to real time, where the clock follows the steady clock
// and the host (the Qt event loop) is woken whenever the next due time changes.
class RunLoop {
  public:
    using TaskId = std::uint64_t;
    using Task = std::function<void()>;

    // The process-wide main loop; the thread that first asks for it is the main thread.
    static RunLoop& main();

    RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Seconds on the loop's clock since the loop started (monotonic).
    double now() const;
    // Seconds since 1970 that correspond to now(): the wall clock as the application sees it.
    double epochSeconds() const;
    // Tests pin the wall clock: after this, epochSeconds() == seconds at the current now().
    void setEpochSeconds(double seconds);

    // Runs `task` on the main loop after everything already due. Safe from any thread.
    void post(Task task);
    // Runs `task` once `delaySeconds` have passed on the loop's clock (negative counts as 0). Main thread
    // only. Tasks due at the same time run in the order they were scheduled.
    TaskId schedule(double delaySeconds, Task task);
    // Forgets a scheduled task; a task that has run or was cancelled is ignored.
    void cancel(TaskId id);
    // Whether a scheduled task is still waiting to run. Main thread only.
    bool isScheduled(TaskId id) const { return tasks_.count(id) != 0; }

    // Runs every task that is due now, including tasks they post or schedule for now. Returns how many ran.
    std::size_t runPending();
    // Virtual clock: moves the clock forward by `seconds`, running every task in due-time order at its due
    // time.
    void advance(double seconds);
    // Virtual clock: runs tasks until nothing is left within `horizonSeconds`, moving the clock as needed.
    void runUntilIdle(double horizonSeconds = 3600.0);
    // Runs posted tasks (without moving a virtual clock) until `done` is true or `realTimeoutSeconds` pass in
    // real time; for waiting on work done by other threads (network). Returns done().
    bool waitUntil(const std::function<bool()>& done, double realTimeoutSeconds = 60.0);

    // The due time of the next task on the loop's clock, if any.
    std::optional<double> nextDueTime() const;

    // Real-time mode, for the running application.
    void setRealTime(bool realTime);
    bool isRealTime() const { return realTime_; }
    // Called (from any thread) when work arrives or the next due time may have changed; the host then calls
    // runPending() on the main thread at nextDueTime().
    void setWaker(std::function<void()> waker);

    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Tests: forget every task and restart the virtual clock at 0.
    void reset();

  private:
    struct Entry {
        double due;
        std::uint64_t seq;
        TaskId id;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    void takeIncoming();
    bool runNextDue(double limit);
    void wake();
    double steadySeconds() const;

    std::thread::id mainThread_;
    bool realTime_ = false;
    double virtualNow_ = 0.0;
    double realStart_ = 0.0;
    double epochOffset_ = 0.0;
    std::uint64_t nextSeq_ = 1;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::unordered_map<TaskId, Task> tasks_;  // pending tasks; a cancelled one is erased here only

    mutable std::mutex incomingMutex_;
    std::condition_variable incomingCv_;
    std::vector<Task> incoming_;
    std::function<void()> waker_;
};

}  // namespace core
