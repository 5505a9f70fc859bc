/*
 * Draws a short text inside a filled, outlined circle. The constructor uses one width for both
 * sides of the frame, and drawRect computes everything from that stored width, not from the view's
 * current bounds.
 */
#include "app/Foundation/Categories/TitleTagView.h"

#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/drawing/GraphicsContext.h"

#include <algorithm>

TitleTagView::TitleTagView(std::string text, double width, Look look)
    : ui::View(ui::Rect(0, 0, width, width)), text_(std::move(text)), width_(width), look_(std::move(look)) {
    // The corners outside the circle are not painted, so what lies behind must show through.
    setOpaque(false);
}

void TitleTagView::drawRect(ui::GraphicsContext& context, const ui::Rect&) {
    const ui::Rect canvas(0, 0, width_, width_);
    const ui::BezierPath circle = ui::BezierPath::roundedRect(canvas, width_ / 2);
    context.save();
    context.clip(circle);
    context.fillPath(circle, look_.backgroundColor);
    context.strokePath(circle, look_.borderColor, ui::StrokeStyle{.lineWidth = 1.0});
    if (!text_.empty()) {
        // Measured in a box as wide as one and a half characters, so two characters stand one above the
        // other.
        ui::Size measured = look_.font.boundingSize(text_, look_.font.pointSize() * 1.5);
        measured.height = std::min(measured.height, 100.0);
        // Centres the box: width 40 and a measured 15 by 30 give the origin (12.5, 5).
        const ui::Rect box((width_ - measured.width) / 2, (width_ - measured.height) / 2, measured.width,
                           measured.height);
        context.drawText(text_, box, look_.font, look_.textColor);
    }
    context.restore();
}
