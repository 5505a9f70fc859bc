#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/View.h"

// How the pop-ups open: the card grows from nothing past its size, settles back through a little less, and
// only then does its close button fade in, so the button cannot be tapped before the card stands still.
class ZOPPopInAnimation {
  public:
    static constexpr double kGrowSeconds = 0.2;
    static constexpr double kSettleSeconds = 0.125;
    static constexpr double kCloseFadeSeconds = 0.25;
    static constexpr double kStartScale = 0.001;

    // Starts the animation; `during` runs inside the first step (for a backdrop that fades in with it).
    static void run(const std::shared_ptr<ui::View>& card, const std::shared_ptr<ui::View>& closeButton,
                    std::function<void()> during = nullptr);
};
