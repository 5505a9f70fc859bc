#pragma once

#include <QPainter>
#include <QRectF>

namespace ui::detail {

// Whether `rect` (in the painter's coordinates) lies wholly outside what the painter can reach: its device
// and its clip. What is drawn there leaves no pixel.
bool outOfReach(const QPainter& painter, const QRectF& rect);

}  // namespace ui::detail
