#pragma once

namespace ui {

class TimerLabel;

// What a countdown label tells its owner.
class TimerLabelDelegate {
  public:
    virtual ~TimerLabelDelegate() = default;
    // A running countdown reached zero; it now stands still at zero.
    virtual void timerLabelDidFinish(TimerLabel& /*label*/) {}
};

}  // namespace ui
