#pragma once

#include <memory>
#include <string>

#include "platform/core/WatchedPointer.h"
#include "platform/ui/text/Label.h"

namespace core {
class Timer;
}

namespace ui {

class TimerLabelDelegate;

// A countdown shown in a label: itself, or an existing label it drives. The countdown keeps its deadline on
// the main loop's clock (the virtual clock in tests), so a late tick never makes it drift; the label is
// rewritten whenever the whole seconds left change. The format's "HH" is the total hours (two digits at
// least, so 25 hours read 25), "mm" the minutes and "ss" the seconds within them.
//
// When a running countdown reaches zero the delegate is told once and the countdown stands still. A
// countdown started at zero tells it one second later, so an owner that answers by setting zero again is not
// called back in a burst. Removing the label from a superview (or a label that never had one) pauses it, and
// destroying it stops its timer.
class TimerLabel : public Label {
  public:
    static constexpr const char* kDefaultFormat = "HH:mm:ss";

    TimerLabel();
    // Drives `label` instead of itself; the owner keeps `label` in its own view.
    explicit TimerLabel(std::shared_ptr<Label> label);
    ~TimerLabel() override;

    void setDelegate(TimerLabelDelegate* delegate) { delegate_ = delegate; }
    TimerLabelDelegate* delegate() const { return delegate_.get(); }
    const std::string& timeFormat() const { return format_; }
    void setTimeFormat(std::string format);

    // The label the countdown writes into, which the owner may also write its own text into (a paused
    // countdown leaves it alone).
    Label& timeLabel();

    // Sets the seconds to count down from (negative counts as 0). A running countdown goes on from there; a
    // stopped one shows them.
    void setCountDownTime(double seconds);
    // Counts down from the seconds left; nothing when already counting.
    void start();
    // Stops where it stands, keeping the seconds left.
    void pause();

    bool isCounting() const { return counting_; }
    // Seconds left now.
    double remaining() const;
    // The text for `seconds` left, in the format.
    std::string textFor(double seconds) const;

    void removeFromSuperview() override;
    void willMoveToSuperview(View* newSuperview) override;

  private:
    void scheduleTick();
    void tick();
    void show(double seconds);

    std::shared_ptr<Label> driven_;
    core::WatchedPointer<TimerLabelDelegate> delegate_;
    std::string format_ = kDefaultFormat;
    std::shared_ptr<core::Timer> timer_;
    double left_ = 0.0;      // seconds left while stopped
    double deadline_ = 0.0;  // loop time of zero while counting
    bool counting_ = false;
};

}  // namespace ui
