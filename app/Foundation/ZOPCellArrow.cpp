/*
 * Places the arrow from the screen's width, not from a cell's: on a 375-point screen its right
 * edge lands at 375 - 7 = 368.
 */
#include "app/Foundation/ZOPCellArrow.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kArrowRightMargin = 10.0 - 3.0;

}  // namespace

std::shared_ptr<ui::ImageView> ZOPMakeCellArrow(double centerY) {
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("icon_right_more"));
    setRight(*arrow, ui::Screen::bounds().width() - kArrowRightMargin);
    setCenterY(*arrow, centerY);
    return arrow;
}
