#include "app/Foundation/Widgets/DOPBackgroundCellView.h"

#include "platform/ui/drawing/GraphicsContext.h"

DOPBackgroundCellView::DOPBackgroundCellView() : DOPBackgroundCellView(ui::Rect()) {}

DOPBackgroundCellView::DOPBackgroundCellView(const ui::Rect& frame) : ui::View(frame) {}

void DOPBackgroundCellView::drawRect(ui::GraphicsContext& context, const ui::Rect&) {
    // One-point lines centred on the edges, so half of each falls inside the view.
    const ui::Rect b = bounds();
    context.drawLine({b.minX(), b.minY()}, {b.maxX(), b.minY()}, lineColor(), 1.0);
    context.drawLine({b.minX(), b.maxY()}, {b.maxX(), b.maxY()}, lineColor(), 1.0);
}
