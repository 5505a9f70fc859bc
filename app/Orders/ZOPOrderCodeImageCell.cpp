#include "app/Orders/ZOPOrderCodeImageCell.h"

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/Screen.h"

ZOPOrderCodeImageCell::ZOPOrderCodeImageCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    codeImageL_ = rq_imageViewWithFrame(ui::Rect(0, 0, ui::Screen::bounds().width(), kHeight));
    contentView().addSubview(codeImageL_);
}

void ZOPOrderCodeImageCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    // Always drawn here: the code is a voucher and never leaves the device to be drawn elsewhere.
    codeImageL_->setImage(generateBarCode(order->coupon, ui::Screen::bounds().width(), kHeight));
}
