#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui::detail {

// Puts `overlay` above everything in `window`, covering it and resizing with it, laid out at once: how alerts
// and action sheets show themselves.
inline void coverWindow(View& overlay, Window& window) {
    overlay.setFrame(window.bounds());
    overlay.setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    window.addSubview(overlay.sharedFromThis());
    overlay.layoutIfNeeded();
}

// The overlays of one kind that show over the key window now, oldest first.
template <class Overlay>
std::vector<std::shared_ptr<Overlay>> visibleOverlays() {
    std::vector<std::shared_ptr<Overlay>> out;
    Window* window = Window::keyWindow();
    if (window == nullptr) return out;
    for (const auto& sub : window->subviews()) {
        if (auto overlay = std::dynamic_pointer_cast<Overlay>(sub); overlay && overlay->isVisible()) {
            out.push_back(overlay);
        }
    }
    return out;
}

}  // namespace ui::detail
