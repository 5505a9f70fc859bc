#pragma once

#include <cstdint>

#include "platform/ui/controls/Control.h"

namespace ui {

// A row of dots, one per page, the current one highlighted. A tap left of the centre moves to the previous
// page and right of it to the next one, and sends ValueChanged.
class PageControl : public Control {
  public:
    static constexpr double kDotDiameter = 7.0;
    static constexpr double kDotSpacing = 9.0;
    static constexpr double kHeight = 37.0;

    PageControl();
    explicit PageControl(const Rect& frame);

    std::int64_t numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(std::int64_t pages);
    // Kept between 0 and the last page.
    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return pageColor_; }
    void setPageIndicatorTintColor(const Color& color);
    Color currentPageIndicatorTintColor() const { return currentColor_; }
    void setCurrentPageIndicatorTintColor(const Color& color);

    // The size the dots of `pages` pages take.
    static Size sizeForNumberOfPages(std::int64_t pages);
    Size sizeThatFits(Size size) const override;

    void endTracking(const Touch& touch) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    std::int64_t numberOfPages_ = 0;
    std::int64_t currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Color pageColor_ = Color::white(1.0, 0.35);
    Color currentColor_ = Color::white();
};

}  // namespace ui
