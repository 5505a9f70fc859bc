/*
 * Puts a fixed caption and the refunded amount side by side; the constructor builds both labels
 * and setOrder fills in the amount.
 */
#include "app/Orders/ZOPOrderRefundPriceCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/Screen.h"

ZOPOrderRefundPriceCell::ZOPOrderRefundPriceCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto title = rq_labelWithFrame(ui::Rect(10, 0, 100, kHeight), theme::font(14), theme::priceOrange());
    title->setText(texts::refundAmount);
    // Starts where the caption ends, 10 + 100 = 110, and stops 10 short of the right edge: 200
    // wide on a 320-point screen.
    priceLabel_ =
        rq_labelWithFrame(ui::Rect(110, 0, w - 120, kHeight), theme::priceFont(15), theme::priceOrange(), 2);
    contentView().addSubview(title);
    contentView().addSubview(priceLabel_);
}

// The order must not be null, since its amount is read directly.
void ZOPOrderRefundPriceCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    priceLabel_->setText(stringWithValues(kAmountPattern, {order->refund_amount()}));
}
