/*
 * Sizes the shared picture cell to the screen's width; at 414 points the height 93.84 becomes 94.
 */
#include "app/FlashSale/ZOPFBIBottomCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "platform/ui/views/Screen.h"

ZOPFBIBottomCell::ZOPFBIBottomCell()
    : ZOPFBIPictureCell(ui::Rect(0, 0, ui::Screen::bounds().width(), RQCellHeight()), kPlaceholder) {}

double ZOPFBIBottomCell::RQCellHeight() {
    return ceilToPoint(ui::Screen::bounds().width() / 375 * 85);
}
