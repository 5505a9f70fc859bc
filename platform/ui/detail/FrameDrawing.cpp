#include "platform/ui/detail/FrameDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/LayerPainter.h"
#include "platform/ui/detail/VisiblePictures.h"
#include "platform/ui/views/View.h"

namespace ui::detail {

void drawFrame(View& view, double scale, QImage& frame, FrameState state, PicturesInSight pictures) {
    ensureGui();
    view.layoutIfNeeded();
    if (pictures == PicturesInSight::Decode) decodeVisiblePictures(view);
    const Rect b = view.bounds();
    const int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale - 1e-9)));
    if (frame.width() != w || frame.height() != h || frame.format() != QImage::Format_ARGB32_Premultiplied) {
        frame = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        frame.setDotsPerMeterX(pointDotsPerMeter());
        frame.setDotsPerMeterY(pointDotsPerMeter());
        state = FrameState::Drawn;
    }
    if (state != FrameState::Clear) frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    LayerPainter(painter).paintContent(view.layer(), view.layer().presentation());
}

}  // namespace ui::detail
