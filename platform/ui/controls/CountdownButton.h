#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/Button.h"

namespace core {
class Timer;
}

namespace ui {

// A button that counts seconds down on the main run loop (the virtual clock in tests). Starting it shows the
// change block's title for the seconds left, once a second, down to 0; one second after 0 it finishes and
// shows the finish block's title. Stopping finishes it at once; starting it while it runs starts afresh. The
// titles are set for the normal and the disabled state alike, so they show whether the owner has the button
// enabled or not. The touch handler runs on touch-up inside (a disabled button takes no touches).
class CountdownButton : public Button {
  public:
    // The title to show with `second` seconds left.
    using ChangeBlock = std::function<std::string(CountdownButton& button, int second)>;
    // The title to show when the count ends or is stopped; `second` is what was left (0 when it ran out).
    using FinishBlock = std::function<std::string(CountdownButton& button, int second)>;
    using TouchHandler = std::function<void(CountdownButton& button)>;

    CountdownButton();
    explicit CountdownButton(const Rect& frame);
    ~CountdownButton() override;

    void setChangeBlock(ChangeBlock block) { change_ = std::move(block); }
    void setFinishBlock(FinishBlock block) { finish_ = std::move(block); }
    void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }

    // Starts counting down from `seconds` (the title stays as it is until the first tick).
    void startWithSeconds(int seconds);
    // Ends a running count now and runs the finish block; nothing happens when no count runs.
    void stop();

    bool isCounting() const { return counting_; }
    int secondsLeft() const { return left_; }

  private:
    void tick();
    void finish();
    void showTitle(const std::string& title);

    ChangeBlock change_;
    FinishBlock finish_;
    TouchHandler touchHandler_;
    std::shared_ptr<core::Timer> timer_;
    int left_ = 0;
    bool counting_ = false;
};

}  // namespace ui
