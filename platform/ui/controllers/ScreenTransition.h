#pragma once

#include <functional>
#include <memory>

#include "platform/core/Timer.h"

namespace ui {

// A short movement between two screens (push, pop, present, dismiss) on the run loop's clock: `step` gets the
// eased progress from 0 to 1 every frame, `done` runs once at the end. Without animation both run at once. A
// transition that is finished early (finish()) jumps to its end and runs `done` there; one that is destroyed
// while running just stops (its owner is going away).
class ScreenTransition {
  public:
    static constexpr double kDuration = 0.35;
    static constexpr double kFrame = 1.0 / 60.0;

    using Step = std::function<void(double progress)>;
    using Done = std::function<void()>;

    ScreenTransition(bool animated, Step step, Done done, double duration = kDuration);
    ~ScreenTransition();
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    bool isRunning() const { return static_cast<bool>(timer_); }
    void finish();

    // Ease in and out, for progress between 0 and 1.
    static double ease(double t);

  private:
    void tick();

    Step step_;
    Done done_;
    double duration_;
    double start_ = 0.0;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace ui
