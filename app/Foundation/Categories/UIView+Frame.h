#pragma once

// Frame arithmetic on views, in points. A setter changes only the named quantity and keeps the rest of the
// frame (or of the centre). The rounding setters convert the value to single precision and round it up to a
// whole point (100.00000001 gives 100, 100.2 gives 101); setOrigin, setSize and setNoneCeilfBottom do not
// round.

#include "platform/ui/geometry/Point.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/views/View.h"

double left(const ui::View& view);
void setLeft(ui::View& view, double x);
double top(const ui::View& view);
void setTop(ui::View& view, double y);
double right(const ui::View& view);
void setRight(ui::View& view, double right);
double bottom(const ui::View& view);
void setBottom(ui::View& view, double bottom);
double noneCeilfBottom(const ui::View& view);
void setNoneCeilfBottom(ui::View& view, double bottom);
double centerX(const ui::View& view);
void setCenterX(ui::View& view, double x);
double centerY(const ui::View& view);
void setCenterY(ui::View& view, double y);
double width(const ui::View& view);
void setWidth(ui::View& view, double width);
double height(const ui::View& view);
void setHeight(ui::View& view, double height);
ui::Point origin(const ui::View& view);
void setOrigin(ui::View& view, ui::Point origin);
ui::Size size(const ui::View& view);
void setSize(ui::View& view, ui::Size size);

// Removes every subview from the view, in the order of the subview list.
void removeAllSubviews(ui::View& view);

// The frame rounding rule: the value in single precision, rounded up.
double ceilToPoint(double value);
