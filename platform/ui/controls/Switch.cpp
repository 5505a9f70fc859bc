/*
 * Keeps its state in plain fields and paints the whole control from them in drawRect, so each
 * appearance setter stores its value and asks for a redraw. The constructor and setFrame keep only
 * the origin they are given, and sizeThatFits ignores its argument, which holds the size fixed.
 */
#include "platform/ui/controls/Switch.h"

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

namespace {
constexpr double kThumbInset = 2.0;
}  // namespace

Switch::Switch() : Switch(Rect()) {}

Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, Size(kWidth, kHeight))) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

void Switch::setFrame(const Rect& frame) {
    Control::setFrame(Rect(frame.origin, Size(kWidth, kHeight)));
}

Size Switch::sizeThatFits(Size) const {
    return {kWidth, kHeight};
}

void Switch::setOn(bool on) {
    setOn(on, false);
}

void Switch::setOn(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(const Color& color) {
    onTint_ = color;
    setNeedsDisplay();
}

void Switch::setTintColor(const Color& color) {
    tint_ = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(const Color& color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

void Switch::endTracking(const Touch& touch) {
    Control::endTracking(touch);
    if (!isTouchInside()) return;
    // Flipped before the action goes out, so a listener reads the new value from isOn().
    setOn(!on_, true);
    sendActionsForControlEvents(ValueChanged);
}

void Switch::drawRect(GraphicsContext& context, const Rect&) {
    const Rect track(0, 0, kWidth, kHeight);
    const BezierPath outline = BezierPath::roundedRect(track, kHeight / 2.0);
    if (on_) {
        context.fillPath(outline, onTint_);
    } else {
        context.fillPath(outline, Color::white());
        StrokeStyle border;
        border.lineWidth = 1.5;
        // A 1.5 stroke reaches 0.75 to each side of its path, so the inset of 0.75 keeps the
        // border within the track; the radius shrinks alike, from 15.5 to 14.75.
        context.strokePath(BezierPath::roundedRect(track.insetBy(0.75, 0.75), kHeight / 2.0 - 0.75), tint_,
                           border);
    }
    const double diameter = kHeight - 2.0 * kThumbInset;
    // The diameter is 31 - 4 = 27, so the thumb starts at x = 2 when off and at 51 - 2 - 27 = 22
    // when on.
    const double x = on_ ? kWidth - kThumbInset - diameter : kThumbInset;
    const Rect thumb(x, kThumbInset, diameter, diameter);
    context.fillEllipse(thumb.offsetBy(0, 1.5), Color::black().withAlpha(isEnabled() ? 0.12 : 0.05));
    context.fillEllipse(thumb, thumbTint_);
    StrokeStyle edge;
    edge.lineWidth = 0.5;
    context.strokePath(BezierPath::oval(thumb), Color::black().withAlpha(0.1), edge);
}

}  // namespace ui
