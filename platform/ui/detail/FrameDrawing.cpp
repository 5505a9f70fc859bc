#include "platform/ui/detail/FrameDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/LayerPainter.h"
#include "platform/ui/detail/VisiblePictures.h"
#include "platform/ui/views/View.h"

namespace ui::detail {

QSize frameSize(const Size& points, double scale) {
    return {std::max(1, static_cast<int>(std::ceil(points.width * scale - 1e-9))),
            std::max(1, static_cast<int>(std::ceil(points.height * scale - 1e-9)))};
}

void drawFrame(View& view, double scale, QImage& frame, FrameState state, PicturesInSight pictures) {
    ensureGui();
    view.layoutIfNeeded();
    if (pictures == PicturesInSight::Decode) decodeVisiblePictures(view);
    const QSize size = frameSize(view.bounds().size, scale);
    if (frame.size() != size || frame.format() != QImage::Format_ARGB32_Premultiplied) {
        frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        setPointResolution(frame);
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
