#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpResponse.h"

namespace net {

// One running request, as returned by HttpClient. Its completion is delivered exactly once, on the main loop:
// with the answer, with an error, or with a Cancelled error after cancel(). The client keeps the task alive
// until the completion has run; callers hold it only to cancel it.
class HttpTask : public std::enable_shared_from_this<HttpTask> {
  public:
    using Completion = std::function<void(const HttpResult&)>;

    HttpTask(std::string url, Completion completion);
    ~HttpTask();
    HttpTask(const HttpTask&) = delete;
    HttpTask& operator=(const HttpTask&) = delete;

    const std::string& url() const { return url_; }

    // Stops the request; unless it already finished, its completion follows on the main loop with a Cancelled
    // error. Safe from any thread and more than once.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // True once the outcome is decided (the completion has run or is on its way to the main loop).
    bool isFinished() const { return finished_; }
    // True once the completion has run.
    bool isCompleted() const { return completed_; }

    // The tasks of the process whose completion has not run yet (a completion that starts another request
    // hands the count on to it without passing through zero): what a caller waiting for the answers a
    // screen asked for waits on.
    static std::size_t unanswered();

    // --- used by the client and its workers ---
    // Decides the outcome if nothing decided it yet and posts the completion to the main loop; returns
    // whether this call decided it.
    bool finish(HttpResult result);
    // Registers how to break off the transfer while it runs; false when the task already finished (the
    // transfer must then not start).
    bool attachTransport(std::function<void()> abort);
    void detachTransport();
    // Breaks off a running transfer, if any, without waiting for it (TransferBreaker).
    void abortTransport();
    // The main-loop timer that ends the task with a time-out; cancelled when the completion runs.
    void setTimeoutTimer(core::RunLoop::TaskId timer) { timeoutTimer_ = timer; }

  private:
    void deliver(const HttpResult& result);

    const std::string url_;
    Completion completion_;  // main thread only
    core::RunLoop::TaskId timeoutTimer_ = 0;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> completed_{false};
    std::mutex transportMutex_;
    std::function<void()> abort_;
};

}  // namespace net
