#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui::detail {

// Puts `overlay` above everything in `window`, covering it and resizing with it, laid out at once: how alerts
// and action sheets show themselves.
inline void coverWindow(View& overlay, Window& window) {
    overlay.setFrame(window.bounds());
    overlay.setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    window.addSubview(overlay.sharedFromThis());
    overlay.layoutIfNeeded();
}

}  // namespace ui::detail
