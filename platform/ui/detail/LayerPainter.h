#pragma once

#include <QPainter>

#include "platform/ui/drawing/Layer.h"

namespace ui::detail {

// Paints a layer tree with Qt.
class LayerPainter {
  public:
    explicit LayerPainter(QPainter& painter) : painter_(painter) {}
    // The layer as placed in its superlayer.
    void paintPlaced(Layer& layer);
    // The layer's own content and sublayers, in its bounds coordinates.
    void paintContent(Layer& layer, const LayerState& state);

  private:
    void paintShadow(Layer& layer, const LayerState& state, const QPainterPath& shape);
    QPainter& painter_;
};

}  // namespace ui::detail
