#include "platform/core/RunLoop.h"

#include <chrono>
#include <cmath>

namespace core {

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {
    realStart_ = steadySeconds();
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    epochOffset_ = std::chrono::duration<double>(wall).count();
}

double RunLoop::steadySeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double RunLoop::now() const {
    return realTime_ ? steadySeconds() - realStart_ : virtualNow_;
}

double RunLoop::epochSeconds() const {
    return epochOffset_ + now();
}

void RunLoop::setEpochSeconds(double seconds) {
    epochOffset_ = seconds - now();
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(incomingMutex_);
        incoming_.push_back(std::move(task));
    }
    incomingCv_.notify_all();
    wake();
}

RunLoop::TaskId RunLoop::schedule(double delaySeconds, Task task) {
    if (!(delaySeconds > 0.0)) delaySeconds = 0.0;  // also maps NaN to 0
    const std::uint64_t seq = nextSeq_++;
    const TaskId id = seq;
    queue_.push(Entry{now() + delaySeconds, seq, id});
    tasks_.emplace(id, std::move(task));
    wake();
    return id;
}

void RunLoop::cancel(TaskId id) {
    tasks_.erase(id);
}

void RunLoop::takeIncoming() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(incomingMutex_);
        batch.swap(incoming_);
    }
    for (auto& task : batch) schedule(0.0, std::move(task));
}

// Runs the earliest task if it is due by `limit`; skips cancelled entries. Returns whether one ran.
bool RunLoop::runNextDue(double limit) {
    while (!queue_.empty()) {
        const Entry top = queue_.top();
        if (top.due > limit) return false;
        queue_.pop();
        auto it = tasks_.find(top.id);
        if (it == tasks_.end()) continue;
        Task task = std::move(it->second);
        tasks_.erase(it);
        if (!realTime_ && top.due > virtualNow_) virtualNow_ = top.due;
        task();
        return true;
    }
    return false;
}

std::size_t RunLoop::runPending() {
    std::size_t ran = 0;
    takeIncoming();
    while (runNextDue(now())) {
        ++ran;
        takeIncoming();
    }
    return ran;
}

void RunLoop::advance(double seconds) {
    if (realTime_) return;
    const double target = virtualNow_ + std::max(0.0, seconds);
    takeIncoming();
    while (runNextDue(target)) takeIncoming();
    virtualNow_ = target;
}

void RunLoop::runUntilIdle(double horizonSeconds) {
    const double target = now() + horizonSeconds;
    takeIncoming();
    while (runNextDue(target)) takeIncoming();
}

bool RunLoop::waitUntil(const std::function<bool()>& done, double realTimeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeoutSeconds);
    while (true) {
        runPending();
        if (done()) return true;
        std::unique_lock lock(incomingMutex_);
        if (incoming_.empty() && incomingCv_.wait_until(lock, deadline) == std::cv_status::timeout &&
            incoming_.empty()) {
            lock.unlock();
            runPending();
            return done();
        }
    }
}

std::optional<double> RunLoop::nextDueTime() const {
    {
        std::lock_guard lock(incomingMutex_);
        if (!incoming_.empty()) return now();
    }
    // The heap may hold cancelled entries at the top; they only make the host wake a little early.
    if (queue_.empty()) return std::nullopt;
    return queue_.top().due;
}

void RunLoop::setRealTime(bool realTime) {
    if (realTime == realTime_) return;
    const double current = now();
    realTime_ = realTime;
    if (realTime_) {
        realStart_ = steadySeconds() - current;
    } else {
        virtualNow_ = current;
    }
}

void RunLoop::setWaker(std::function<void()> waker) {
    std::lock_guard lock(incomingMutex_);
    waker_ = std::move(waker);
}

void RunLoop::wake() {
    std::function<void()> waker;
    {
        std::lock_guard lock(incomingMutex_);
        waker = waker_;
    }
    if (waker) waker();
}

void RunLoop::reset() {
    {
        std::lock_guard lock(incomingMutex_);
        incoming_.clear();
    }
    queue_ = {};
    tasks_.clear();
    virtualNow_ = 0.0;
}

}  // namespace core
