#pragma once

#include <functional>
#include <memory>

namespace ui {

class ViewController;

// Modal presentation: puts a screen's view over the whole window (sliding up from the bottom when animated),
// sends the appearance calls to both screens and takes the covered screen's view out of the window until the
// presented one is dismissed.
class PresentationController {
  public:
    static void present(ViewController& presenter, const std::shared_ptr<ViewController>& presented,
                        bool animated, std::function<void()> completion);
    // Dismisses what `presenter` presents and everything presented above it.
    static void dismiss(ViewController& presenter, bool animated, std::function<void()> completion);
};

}  // namespace ui
