/*
 * Paints a linear gradient across the layer's bounds. The setters store their value and mark the
 * display changed; drawInContext() then maps the unit-square points into the bounds and passes
 * everything to the context.
 */
#include "platform/ui/drawing/GradientLayer.h"

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

void GradientLayer::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    markDisplayChanged();
}

void GradientLayer::setLocations(std::vector<double> locations) {
    locations_ = std::move(locations);
    markDisplayChanged();
}

void GradientLayer::setStartPoint(Point point) {
    start_ = point;
    markDisplayChanged();
}

void GradientLayer::setEndPoint(Point point) {
    end_ = point;
    markDisplayChanged();
}

void GradientLayer::drawInContext(GraphicsContext& context) {
    if (colors_.empty()) return;
    const Rect b = presentation().bounds;
    // With bounds starting at x = 10 and 200 wide, a unit x of 0.5 lands at 110.
    auto place = [&b](Point unit) { return Point(b.x() + unit.x * b.width(), b.y() + unit.y * b.height()); };
    // Locations only count when there is one per colour.
    const std::vector<double> locations =
        locations_.size() == colors_.size() ? locations_ : std::vector<double>{};
    context.drawLinearGradient(colors_, locations, place(start_), place(end_), b);
}

}  // namespace ui
