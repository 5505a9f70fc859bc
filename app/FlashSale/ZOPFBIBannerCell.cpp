/*
 * Sizes the shared picture cell as an inset banner: 355 by 177.5 on a 375-point screen.
 */
#include "app/FlashSale/ZOPFBIBannerCell.h"

#include "platform/ui/views/Screen.h"

ZOPFBIBannerCell::ZOPFBIBannerCell()
    : ZOPFBIPictureCell(ui::Rect(10, 0, ui::Screen::bounds().width() - 20, RQCellHeight()), kPlaceholder) {}

double ZOPFBIBannerCell::RQCellHeight() {
    return (ui::Screen::bounds().width() - 20) * 0.5;
}
