/*
 * Draws a centred row of page dots and steps the page when a touch ends. The setters keep
 * currentPage_ within the pages and ask for a redraw, but send no event. Only endTracking sends
 * ValueChanged, and it runs before Control sends TouchUpInside.
 */
#include "platform/ui/controls/PageControl.h"

#include <algorithm>

#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/views/Touch.h"

namespace ui {

PageControl::PageControl() : PageControl(Rect()) {}

PageControl::PageControl(const Rect& frame) : Control(frame) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

void PageControl::setNumberOfPages(std::int64_t pages) {
    numberOfPages_ = std::max<std::int64_t>(0, pages);
    // Fewer pages pull the current one back: page 4 of 5 becomes 2 when 3 remain. With no pages
    // the inner max keeps the upper bound at 0, as clamp needs.
    currentPage_ = std::clamp<std::int64_t>(currentPage_, 0, std::max<std::int64_t>(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(std::int64_t page) {
    currentPage_ = std::clamp<std::int64_t>(page, 0, std::max<std::int64_t>(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const Color& color) {
    pageColor_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& color) {
    currentColor_ = color;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(std::int64_t pages) {
    if (pages <= 0) return {0, kHeight};
    // Gaps lie only between dots, so 3 pages take 3 * 7 + 2 * 9 = 39.
    return {static_cast<double>(pages) * kDotDiameter + static_cast<double>(pages - 1) * kDotSpacing,
            kHeight};
}

Size PageControl::sizeThatFits(Size) const {
    return sizeForNumberOfPages(numberOfPages_);
}

void PageControl::endTracking(const Touch& touch) {
    Control::endTracking(touch);
    if (!isTouchInside() || numberOfPages_ <= 0) return;
    const double x = touch.locationInView(this).x;
    const std::int64_t before = currentPage_;
    setCurrentPage(x < bounds().width() / 2.0 ? currentPage_ - 1 : currentPage_ + 1);
    // At either end the clamp leaves the page as it was, and no event is sent.
    if (currentPage_ != before) sendActionsForControlEvents(ValueChanged);
}

void PageControl::drawRect(GraphicsContext& context, const Rect&) {
    if (numberOfPages_ <= 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
    const Size size = sizeForNumberOfPages(numberOfPages_);
    const Rect b(Point(), bounds().size);
    // Three dots in a width of 100 start at 50 - 19.5 = 30.5, and the next ones follow at steps of
    // 16.
    double x = b.midX() - size.width / 2.0;
    const double y = b.midY() - kDotDiameter / 2.0;
    for (std::int64_t i = 0; i < numberOfPages_; ++i) {
        context.fillEllipse(Rect(x, y, kDotDiameter, kDotDiameter),
                            i == currentPage_ ? currentColor_ : pageColor_);
        x += kDotDiameter + kDotSpacing;
        // Dots beyond the control's width are not drawn.
        if (x > b.maxX() + kDotDiameter) break;
    }
}

}  // namespace ui
