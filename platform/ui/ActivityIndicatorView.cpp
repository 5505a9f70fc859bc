/*
 * Draws a wheel of fading spokes and turns it by stepping phase_ on a repeating timer, with a
 * redraw after each step. Starting, stopping and moving between windows only change the
 * conditions; updateTimer then compares them with the timer it holds and creates or drops it. Any
 * new condition for turning therefore belongs there.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/StrokeStyle.h"

namespace ui {
namespace {

constexpr int kSpokes = 12;

Color defaultColor(ActivityIndicatorView::Style style) {
    return style == ActivityIndicatorView::Style::Gray ? Color::gray() : Color::white();
}

}  // namespace

// Starts hidden, in keeping with a wheel that is stopped and hides when stopped.
ActivityIndicatorView::ActivityIndicatorView(Style style)
    : View(Rect(0, 0, sideFor(style), sideFor(style))), style_(style), color_(defaultColor(style)) {
    setOpaque(false);
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
    setHidden(true);
}

// The timer's callback holds a bare `this`, so it must not fire once the view is gone.
ActivityIndicatorView::~ActivityIndicatorView() {
    if (timer_) timer_->invalidate();
}

double ActivityIndicatorView::sideFor(Style style) { return style == Style::WhiteLarge ? 37.0 : 20.0; }

// Replaces a color set through setColor with the style's own. The new frame starts at the origin,
// so the center is saved and put back: going from 20 to 37 points grows the wheel in place.
void ActivityIndicatorView::setStyle(Style style) {
    style_ = style;
    color_ = defaultColor(style);
    const Point c = center();
    setFrame(Rect(0, 0, sideFor(style), sideFor(style)));
    setCenter(c);
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(const Color& color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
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

// Leaving a window stops the timer but keeps animating_, so the wheel resumes when it is shown
// again.
void ActivityIndicatorView::didMoveToWindow() {
    View::didMoveToWindow();
    updateTimer();
}

// The wheel turns only on the real-time clock: under the virtual clock of tests it stands still, so a spinner
// left running does not keep the loop busy.
void ActivityIndicatorView::updateTimer() {
    const bool wanted = animating_ && window() != nullptr && core::RunLoop::main().isRealTime();
    if (wanted && !timer_) {
        // Twelve steps of 1/12 second make one turn. phase_ survives a stop, so the wheel goes on
        // from where it stood.
        timer_ = core::Timer::scheduled(1.0 / kSpokes, true, [this](core::Timer&) {
            phase_ = (phase_ + 1) % kSpokes;
            setNeedsDisplay();
        });
    } else if (!wanted && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return {sideFor(style_), sideFor(style_)}; }

void ActivityIndicatorView::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const double side = std::min(b.width(), b.height());
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    // At 20 points the stroke is 1.8 wide; below about 16.7 the minimum of 1.5 takes over.
    const double thickness = std::max(1.5, side * 0.09);
    const Point c(b.x() + b.width() / 2.0, b.y() + b.height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // Adding kSpokes keeps the remainder from going negative: at phase 3, spoke 2 has age 11.
        const int age = (i - phase_ + kSpokes) % kSpokes;  // the newest spoke is the darkest
        const double angle = 2.0 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2.0;
        // Alpha falls evenly from full at age 0 to a quarter at age 11.
        const Color spoke = color_.withAlpha(color_.alpha() * (1.0 - 0.75 * age / (kSpokes - 1)));
        BezierPath path;
        path.moveTo(Point(c.x + inner * std::cos(angle), c.y + inner * std::sin(angle)));
        // Stops half a stroke short, as the round cap adds that much: 9.1 plus 0.9 reaches the
        // radius of 10.
        path.lineTo(Point(c.x + (outer - thickness / 2) * std::cos(angle),
                          c.y + (outer - thickness / 2) * std::sin(angle)));
        StrokeStyle style;
        style.lineWidth = thickness;
        style.cap = LineCap::Round;
        context.strokePath(path, spoke, style);
    }
}

}  // namespace ui
