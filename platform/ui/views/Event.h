#pragma once

#include "platform/ui/views/Responder.h"

namespace ui {

// A touch event: the touches of one moment.
class Event {
  public:
    Event(TouchList touches, double timestamp) : touches_(std::move(touches)), timestamp_(timestamp) {}
    const TouchList& allTouches() const { return touches_; }
    double timestamp() const { return timestamp_; }

  private:
    TouchList touches_;
    double timestamp_;
};

}  // namespace ui
