#pragma once

#include <QPainter>

namespace ui::detail {

// The Qt painter behind a GraphicsContext.
struct PainterHandle {
    QPainter* painter = nullptr;
};

}  // namespace ui::detail
