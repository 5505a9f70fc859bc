/*
 * Shows an order's state as text in a fixed band: `setOrder` passes the order to the base, gets
 * the words from `sentenceFor` and writes them to the label made in the constructor.
 */
#include "app/Orders/ZOPOrderHeaderCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPOrderHeaderCell::ZOPOrderHeaderCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto band = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeight));
    band->setBackgroundColor(theme::paleYellow());
    contentView().addSubview(band);
    // 5 points above, 40 of text and 5 below make up the 50 of `kHeight`.
    textL_ = rq_labelWithFrame(ui::Rect(10, 5, w - 20, 40), theme::font(14), theme::priceOrange());
    textL_->setNumberOfLines(2);
    band->addSubview(textL_);
    // The order's state in a sentence, the page's first stop after its title.
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitSummaryElement);
}

std::string ZOPOrderHeaderCell::sentenceFor(const ZOPOrder& order) {
    // The order's own text takes the place of `%@`, so "A" becomes "A" followed by the note in
    // brackets; in other states the text stands alone.
    if (order.orderState() == kOrderUnpay) return stringWithValues(kUnpaidPattern, {order.orderDetailStr()});
    return order.orderDetailStr();
}

void ZOPOrderHeaderCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    textL_->setText(sentenceFor(*order));
}
