#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/StrokeStyle.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/text/Font.h"

namespace ui::detail {

// Conversions between our value types and Qt's, for the drawing code.
inline QRectF toQt(const Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}
inline QPointF toQt(Point p) {
    return {p.x, p.y};
}
inline QColor toQt(const Color& c) {
    return QColor::fromRgba(c.argb());
}
inline QTransform toQt(const AffineTransform& t) {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}
inline Rect fromQt(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

inline Qt::PenCapStyle toQt(LineCap cap) {
    switch (cap) {
        case LineCap::Round:
            return Qt::RoundCap;
        case LineCap::Square:
            return Qt::SquareCap;
        case LineCap::Butt:
            break;
    }
    return Qt::FlatCap;
}
inline Qt::PenJoinStyle toQt(LineJoin join) {
    switch (join) {
        case LineJoin::Round:
            return Qt::RoundJoin;
        case LineJoin::Bevel:
            return Qt::BevelJoin;
        case LineJoin::Miter:
            break;
    }
    return Qt::MiterJoin;
}
// The cap, join and miter limit of a stroke, on a Qt pen or path stroker.
template <class PenOrStroker>
void setOutline(PenOrStroker& target, const StrokeStyle& style) {
    target.setCapStyle(toQt(style.cap));
    target.setJoinStyle(toQt(style.join));
    // Qt measures the miter from the join's centre line, half the length it is measured by here.
    target.setMiterLimit(style.miterLimit / 2.0);
}

QPainterPath toQt(const BezierPath& path);
// The Qt font for a font of ours, measured on the 72-dpi point device (cached).
const QFont& toQt(const Font& font);

}  // namespace ui::detail
