#include "app/FlashSale/ZOPFBISectionHeadBlankView.h"

#include "app/Foundation/ZOPHouseStyle.h"

ZOPFBISectionHeadBlankView::ZOPFBISectionHeadBlankView() {
    setBackgroundColor(ZOPHouseStyle::backgroundColor());
}
