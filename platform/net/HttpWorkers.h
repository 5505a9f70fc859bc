#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace net {

class HttpTask;

// The threads that carry out requests, one per running request. Finished threads are joined as new ones
// start; at exit (core::Shutdown) the running transfers are broken off and every thread is joined while the
// rest of the program still exists.
class HttpWorkers {
  public:
    static HttpWorkers& shared();
    ~HttpWorkers();

    // Runs `job` for `task` on a new thread.
    void run(std::shared_ptr<HttpTask> task, std::function<void()> job);
    // Breaks off every running transfer and joins its thread (the program does this before it returns from
    // main, through core::Shutdown). Later jobs run as before.
    void stopAll();
    // How many jobs are still running (tests).
    std::size_t running() const;

  private:
    HttpWorkers() = default;

    struct Worker {
        std::thread thread;
        std::shared_ptr<HttpTask> task;
        std::shared_ptr<bool> done;  // guarded by mutex_
    };

    void reapLocked();

    mutable std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace net
