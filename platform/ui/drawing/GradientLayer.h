#pragma once

#include <vector>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Layer.h"

namespace ui {

// A layer filled with a linear gradient. Start and end points are in the unit square of the layer's bounds
// ((0, 0) top left, (1, 1) bottom right); locations run from 0 to 1, spread evenly when not given.
class GradientLayer : public Layer {
  public:
    GradientLayer() = default;

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations);
    Point startPoint() const { return start_; }
    void setStartPoint(Point point);
    Point endPoint() const { return end_; }
    void setEndPoint(Point point);

    void drawInContext(GraphicsContext& context) override;

  private:
    std::vector<Color> colors_;
    std::vector<double> locations_;
    Point start_{0.5, 0.0};
    Point end_{0.5, 1.0};
};

}  // namespace ui
