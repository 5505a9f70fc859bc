#pragma once

#include "platform/ui/gestures/PanGestureRecognizer.h"

namespace ui {

enum RectEdge : unsigned { EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8 };

// A pan that starts within 20 points of one of the window's edges.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
  public:
    static constexpr double kEdgeWidth = 20.0;

    using PanGestureRecognizer::PanGestureRecognizer;

    unsigned edges() const { return edges_; }
    void setEdges(unsigned edges) { edges_ = edges; }

  protected:
    bool canStartAt(Point windowPoint) const override;

  private:
    unsigned edges_ = EdgeLeft;
};

}  // namespace ui
