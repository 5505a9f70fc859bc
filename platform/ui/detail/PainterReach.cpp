/*
 * Judges by bounding boxes in device coordinates whether a rectangle can show up at all.
 */
#include "platform/ui/detail/PainterReach.h"

namespace ui::detail {

bool outOfReach(const QPainter& painter, const QRectF& rect) {
    const QTransform& toDevice = painter.combinedTransform();
    const QRectF onDevice = toDevice.mapRect(rect);
    if (!onDevice.intersects(QRectF(painter.viewport()))) {
        return true;
    }
    // Bounding boxes may overlap where rotated shapes do not.
    return painter.hasClipping() && !onDevice.intersects(toDevice.mapRect(painter.clipBoundingRect()));
}

}  // namespace ui::detail
