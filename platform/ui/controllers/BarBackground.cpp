/*
 * Paints a bar's background into one rectangle without keeping any state: a non-empty image ends
 * the work early, so blur and alpha cap belong to the tint path alone.
 */
#include "platform/ui/controllers/BarBackground.h"

#include <algorithm>

namespace ui {

Color BarBackground::defaultTint() {
    return Color(0.97, 0.97, 0.97, 1.0);
}

void BarBackground::draw(GraphicsContext& context, const Rect& area, const Image& image, const Color& tint,
                         bool translucent) {
    if (!image.isEmpty()) {
        context.drawImage(image, area);
        return;
    }
    Color color = tint.isClear() ? defaultTint() : tint;
    if (translucent) {
        context.blurBehind(area, kBlurRadius);
        // An opaque tint drops to 0.95 so the blur shows through; one at 0.5 stays 0.5.
        color = color.withAlpha(std::min(color.alpha(), kTranslucentAlpha));
    }
    context.fillRect(area, color);
}

}  // namespace ui
