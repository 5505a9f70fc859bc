#pragma once

#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/views/View.h"

namespace ui {

// Draws view trees: what the host window shows, screenshots and snapshots of views. Layout runs first;
// running animations are drawn as they are at the run loop's current time.
class Renderer {
  public:
    // The view's bounds (untransformed, at its own origin) as an image at `scale` pixels per point.
    static Image snapshot(View& view, double scale = 2.0);
    // The layer and its sublayers into a context, in the layer's own coordinates.
    static void render(Layer& layer, GraphicsContext& context);
    // The layer as its superlayer would draw it (position, transform, opacity applied) into a context.
    static void renderInSuperlayer(Layer& layer, GraphicsContext& context);
};

}  // namespace ui
