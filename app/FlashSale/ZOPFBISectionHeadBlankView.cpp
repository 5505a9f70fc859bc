/*
 * Paints the reusable gap view in the theme's background colour.
 */
#include "app/FlashSale/ZOPFBISectionHeadBlankView.h"

#include "app/Foundation/ZOPTheme.h"

ZOPFBISectionHeadBlankView::ZOPFBISectionHeadBlankView() {
    setBackgroundColor(theme::background());
}
