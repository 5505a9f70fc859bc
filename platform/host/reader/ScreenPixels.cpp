/*
 * Turns rectangles into screen pixels in steps: content points by the window's zoom, then to
 * global coordinates, then by the device pixel ratio.
 */
#include "platform/host/reader/ScreenPixels.h"

#include <QWindow>

namespace host::ScreenPixels {

QRect scaled(const QRect& rect, qreal ratio) {
    if (ratio == 1.0) return rect;
    // The edges are rounded, not the size, so neighbours stay flush: at 1.5, x 1 and width 1 give
    // 2 to 3, and a rectangle at x 2 starts at 3.
    const QPoint topLeft(qRound(rect.x() * ratio), qRound(rect.y() * ratio));
    const QPoint bottomRight(qRound((rect.x() + rect.width()) * ratio),
                             qRound((rect.y() + rect.height()) * ratio));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

QRect ofWindowRect(const QWindow& window, const QRect& rect) {
    return scaled({window.mapToGlobal(rect.topLeft()), rect.size()}, window.devicePixelRatio());
}

QRect ofPointRect(const QWindow& window, const ui::Rect& points) {
    const auto* zoomed = dynamic_cast<const ZoomedWindow*>(&window);
    const double zoom = zoomed != nullptr ? zoomed->zoom() : 1.0;
    return ofWindowRect(window, {QPoint(qRound(points.x() * zoom), qRound(points.y() * zoom)),
                                 QSize(qRound(points.width() * zoom), qRound(points.height() * zoom))});
}

}  // namespace host::ScreenPixels
