#pragma once

#include "platform/core/Watchable.h"

namespace ui {

class TimerLabel;

// What a countdown label tells its owner.
class TimerLabelDelegate : public core::Watchable {
  public:
    ~TimerLabelDelegate() override = default;
    // A running countdown reached zero; it now stands still at zero.
    virtual void timerLabelDidFinish(TimerLabel& /*label*/) {}
};

}  // namespace ui
