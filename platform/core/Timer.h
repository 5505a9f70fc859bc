#pragma once

#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"

namespace core {

// A run-loop timer, one-shot or repeating. The loop keeps a scheduled timer alive until it is invalidated
// (or, when one-shot, has fired): owners keep the returned pointer and invalidate it when they go away.
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Callback = std::function<void(Timer&)>;

    // The shortest interval a repeating timer runs at; 0 or less is raised to it, so it cannot spin the loop.
    static constexpr double kMinimumInterval = 0.0001;

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback,
                                            RunLoop& loop = RunLoop::main());
    ~Timer();

    void invalidate();  // safe inside the timer's own callback
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    // Fires now (once) without changing the schedule of a repeating timer; a one-shot timer ends.
    void fire();

    Timer(RunLoop& loop, double interval, bool repeats, Callback callback);

  private:
    void arm(double delay);
    void onDue();

    RunLoop& loop_;
    double interval_;
    bool repeats_;
    Callback callback_;
    bool valid_ = true;
    RunLoop::TaskId pending_ = 0;
    double due_ = 0.0;
};

}  // namespace core
