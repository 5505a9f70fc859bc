#pragma once

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {

// The background of a navigation or tab bar: its background image when it has one; else its tint (a light
// grey without one). A translucent bar first blurs what lies behind it, so the content scrolled under it
// shows only as soft colour, never as legible shapes, and then lays the tint over it.
class BarBackground {
  public:
    static constexpr double kBlurRadius = 12.0;  // points
    static constexpr double kTranslucentAlpha = 0.95;

    static Color defaultTint();
    static void draw(GraphicsContext& context, const Rect& area, const Image& image, const Color& tint,
                     bool translucent);
};

}  // namespace ui
