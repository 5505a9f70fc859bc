#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include "platform/ui/AffineTransform.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"

namespace ui::detail {

// Conversions between our value types and Qt's, for the drawing code.
inline QRectF toQt(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }
inline QPointF toQt(Point p) { return {p.x, p.y}; }
inline QColor toQt(const Color& c) { return QColor::fromRgba(c.argb()); }
inline QTransform toQt(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }
inline Rect fromQt(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QPainterPath toQt(const BezierPath& path);
// The Qt font for a font of ours, measured on the 72-dpi point device (cached).
const QFont& toQt(const Font& font);

}  // namespace ui::detail
