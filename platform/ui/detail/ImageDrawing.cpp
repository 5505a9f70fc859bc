#include "platform/ui/detail/ImageDrawing.h"

#include <algorithm>

#include "platform/ui/detail/ImageData.h"
#include "platform/ui/detail/PainterReach.h"
#include "platform/ui/detail/QtConvert.h"

namespace ui::detail {

// A picture out of the painter's reach is neither drawn nor decoded.
void drawImage(QPainter& painter, const Image& image, const Rect& rect) {
    if (image.isEmpty() || rect.isEmpty() || outOfReach(painter, toQt(rect))) {
        return;
    }
    const ImageData& d = *image.data();
    const QImage& src = d.image();
    if (src.isNull()) {
        return;
    }
    if (!d.interpolated && painter.testRenderHint(QPainter::SmoothPixmapTransform)) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        drawImage(painter, image, rect);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        return;
    }
    if (!d.resizable) {
        painter.drawImage(toQt(rect), src);
        return;
    }
    // Nine pieces: caps stay at their size (shrunk together when the target is smaller), the middle
    // stretches.
    const EdgeInsets c = d.capInsets;
    const double s = d.scale;
    const Rect r = rect.standardized();
    const double hx = std::min(1.0, c.left + c.right > 0 ? r.width() / (c.left + c.right) : 1.0);
    const double vy = std::min(1.0, c.top + c.bottom > 0 ? r.height() / (c.top + c.bottom) : 1.0);
    const double dl = c.left * hx, dr = c.right * hx, dt = c.top * vy, db = c.bottom * vy;
    const double sx[4] = {0, c.left * s, src.width() - c.right * s, static_cast<double>(src.width())};
    const double sy[4] = {0, c.top * s, src.height() - c.bottom * s, static_cast<double>(src.height())};
    const double dx[4] = {r.minX(), r.minX() + dl, r.maxX() - dr, r.maxX()};
    const double dy[4] = {r.minY(), r.minY() + dt, r.maxY() - db, r.maxY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF target(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            const QRectF source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            if (target.width() > 0 && target.height() > 0 && source.width() > 0 && source.height() > 0) {
                painter.drawImage(target, src, source);
            }
        }
    }
}

void drawTiled(QPainter& painter, const Image& image, const Rect& rect, double alpha) {
    if (image.isEmpty() || rect.isEmpty() || alpha <= 0.0 || outOfReach(painter, toQt(rect))) {
        return;
    }
    const ImageData& d = *image.data();
    if (d.image().isNull()) {
        return;
    }
    QBrush brush(d.image());
    brush.setTransform(QTransform::fromScale(1.0 / d.scale, 1.0 / d.scale));
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * std::min(alpha, 1.0));
    painter.fillRect(toQt(rect), brush);
    painter.setOpacity(opacity);
}

}  // namespace ui::detail
