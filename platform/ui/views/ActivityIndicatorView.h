#pragma once

#include <memory>

#include "platform/ui/views/View.h"

namespace core {
class Timer;
}

namespace ui {

// A spinning wheel of twelve spokes that shows work in progress. It turns on the run loop's clock while it is
// animating and in a window, and is hidden while stopped when hidesWhenStopped (the default).
class ActivityIndicatorView : public View {
  public:
    enum class Style { WhiteLarge, White, Gray };

    // Spoke steps per second.
    static constexpr double kStepsPerSecond = 12.0;

    explicit ActivityIndicatorView(Style style = Style::White);
    explicit ActivityIndicatorView(const Rect& frame);
    ~ActivityIndicatorView() override;

    Style style() const { return style_; }
    void setStyle(Style style);
    Color color() const { return color_; }
    void setColor(const Color& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The spoke drawn brightest (0 to 11); it moves on by one every step while the wheel turns.
    int step() const { return step_; }

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void didMoveToWindow() override;

  private:
    void updateTimer();

    Style style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int step_ = 0;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace ui
