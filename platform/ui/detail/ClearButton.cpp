/*
 * Draws a filled circle with a white cross at the centre of its bounds, picks the fill by the
 * highlighted state, and carries an accessibility label, since the drawing holds no text.
 */
#include "platform/ui/detail/ClearButton.h"

#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/views/Accessibility.h"

namespace ui::detail {

ClearButton::ClearButton() : Control(Rect(0, 0, kSide, kSide)) {
    setOpaque(false);
    setBackgroundColor(Color::clear());
    setAccessibilityLabel(*this, kName);
}

void ClearButton::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const Point c{b.midX(), b.midY()};
    const double r = kCircle / 2.0;
    context.fillEllipse(Rect(c.x - r, c.y - r, kCircle, kCircle),
                        isHighlighted() ? Color::white(0.55) : Color::white(0.7));
    // The cross reaches 3.5 from the centre each way, so it spans 7 in width and height.
    const double arm = 3.5;
    context.drawLine({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, Color::white(), 1.5);
    context.drawLine({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, Color::white(), 1.5);
}

}  // namespace ui::detail
