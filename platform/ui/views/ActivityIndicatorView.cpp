/*
 * Draws a wheel of spokes and turns it by advancing step_ from a repeating timer. Starting,
 * stopping and moving to or from a window all end in updateTimer, which compares whether the wheel
 * should run with whether a timer exists, and creates or ends the timer to match. Each tick moves
 * step_ and asks for a redraw, and drawRect works out every spoke's brightness from step_.
 */
#include "platform/ui/views/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Timer.h"
#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

namespace {
constexpr int kSpokes = 12;

Size styleSize(ActivityIndicatorView::Style style) {
    return style == ActivityIndicatorView::Style::WhiteLarge ? Size(37, 37) : Size(20, 20);
}

Color styleColor(ActivityIndicatorView::Style style) {
    return style == ActivityIndicatorView::Style::Gray ? Color::gray() : Color::white();
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style)
    : View(Rect(Point(), styleSize(style))), style_(style), color_(styleColor(style)) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
    setUserInteractionEnabled(false);
    // Matches the initial state: not animating, with hidesWhenStopped_ true.
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame) : ActivityIndicatorView(Style::White) {
    setFrame(frame);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    // The timer's callback captures this, so it is ended before the view goes.
    if (timer_) timer_->invalidate();
}

void ActivityIndicatorView::setStyle(Style style) {
    style_ = style;
    // Replaces a colour given earlier through setColor; the frame keeps its size.
    color_ = styleColor(style);
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(const Color& color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating, the choice is only stored, and stopAnimating applies it.
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    updateTimer();
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
    updateTimer();
}

void ActivityIndicatorView::didMoveToWindow() {
    View::didMoveToWindow();
    updateTimer();
}

// The wheel only turns while someone can see it: animating and in a window.
void ActivityIndicatorView::updateTimer() {
    const bool run = animating_ && window() != nullptr;
    if (run && !timer_) {
        // A weak pointer lets a tick notice that the view is gone without the callback keeping it
        // alive. It needs a view owned by a shared_ptr: for another one it is already expired and
        // the ticks do nothing.
        std::weak_ptr<View> weak = weak_from_this();
        timer_ = core::Timer::scheduled(1.0 / kStepsPerSecond, true, [this, weak](core::Timer&) {
            if (weak.expired()) return;
            // Wraps from 11 to 0. Stopping does not reset step_, so the wheel resumes where it
            // stood.
            step_ = (step_ + 1) % kSpokes;
            setNeedsDisplay();
        });
    } else if (!run && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return styleSize(style_);
}

void ActivityIndicatorView::drawRect(GraphicsContext& context, const Rect&) {
    // The wheel keeps its style's size, centred in whatever frame it is given.
    const Rect b(Point(), bounds().size);
    const double radius = styleSize(style_).width / 2.0;
    const Point c = b.center();
    StrokeStyle style;
    style.lineWidth = std::max(1.5, radius * 0.2);
    style.cap = LineCap::Round;
    for (int i = 0; i < kSpokes; ++i) {
        // The current step is brightest; the spokes behind it fade.
        const int behind = (step_ - i + kSpokes) % kSpokes;
        // With step_ at 2, spoke 2 is 0 behind and gets alpha 1, while spoke 3 is 11 behind and
        // gets 0.25.
        const double alpha = 1.0 - 0.75 * static_cast<double>(behind) / (kSpokes - 1);
        // The quarter turn taken off puts spoke 0 at the top.
        const double angle = 2.0 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2.0;
        const Point inner(c.x + std::cos(angle) * radius * 0.45, c.y + std::sin(angle) * radius * 0.45);
        // The round cap adds half the line width, so the line ends that much earlier: at radius 10
        // and width 2 it stops at 9 and the cap reaches 10.
        const Point outer(c.x + std::cos(angle) * (radius - style.lineWidth / 2.0),
                          c.y + std::sin(angle) * (radius - style.lineWidth / 2.0));
        BezierPath spoke;
        spoke.moveTo(inner);
        spoke.lineTo(outer);
        context.strokePath(spoke, color_.withAlpha(color_.alpha() * alpha), style);
    }
}

}  // namespace ui
