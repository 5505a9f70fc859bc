#pragma once

#include <QRect>

#include "platform/ui/geometry/Rect.h"

class QWindow;

namespace host {

// Where an object lies on the screen as a screen reader reads it: in the screen's own pixels. Qt's bridge
// passes an object's rectangle on as the object gives it, while the window's coordinates are Qt's
// device-independent pixels; at a scale of 2 (a HiDPI screen, QT_SCALE_FACTOR=2) the reader would find every
// object at half its place and size.
// A desktop window that draws the points of its content at a zoom of its own (the program's window, smaller
// where the screen is short: HostWindow); a window that is not one draws a point as a pixel of its own.
class ZoomedWindow {
  public:
    virtual ~ZoomedWindow() = default;
    virtual double zoom() const = 0;
};

namespace ScreenPixels {

// `rect` in device-independent pixels, scaled by `ratio` (the window's device pixel ratio).
QRect scaled(const QRect& rect, qreal ratio);
// `rect` in the window's coordinates, on the screen in its pixels.
QRect ofWindowRect(const QWindow& window, const QRect& rect);
// `points` of the window's content (drawn smaller in a window that fits a small screen: ZoomedWindow), on
// the screen in its pixels.
QRect ofPointRect(const QWindow& window, const ui::Rect& points);

}  // namespace ScreenPixels

}  // namespace host
