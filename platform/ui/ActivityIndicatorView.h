#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace core {
class Timer;
}

namespace ui {

// The spinning wheel of twelve spokes that says "busy". White and gray wheels are 20 points across, the large
// white one 37. It hides itself while stopped (unless told otherwise); while it runs in real time the wheel turns
// once a second.
class ActivityIndicatorView : public View {
public:
    enum class Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(Style style = Style::White);
    ~ActivityIndicatorView() override;

    Style style() const { return style_; }
    void setStyle(Style style);
    const Color& color() const { return color_; }
    void setColor(const Color& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The side of the wheel for a style, in points.
    static double sideFor(Style style);

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void didMoveToWindow() override;

private:
    void updateTimer();

    Style style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int phase_ = 0;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace ui
