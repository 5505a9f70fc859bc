/*
 * Shows a shop order with at most one extra row under its state. The static height method adds
 * that row for unpaid orders and for those that show a code, the same two tests by which setOrder
 * picks the buttons or the code. setOrder lets the base take the order first and then fills in and
 * switches the rows.
 */
#include "app/Orders/ZOPToShopeOrderCell.h"

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Screen.h"

ZOPToShopeOrderCell::ZOPToShopeOrderCell(Style style, std::string reuseIdentifier)
    : ZOPOrderCell(style, std::move(reuseIdentifier)) {
    contentView().addSubview(lineWithWidth(ui::Screen::bounds().width(), theme::hairline()));
}

bool ZOPToShopeOrderCell::showsCode(const ZOPOrder& order) {
    const std::int64_t code = order.orderState();
    return code == kOrderPay || code == kOrderConsume;
}

double ZOPToShopeOrderCell::RQCellHeightWithModel(const ZOPOrder& order) {
    // The code and the buttons share one allowance of kRowHeight, since an order is in one state
    // at a time.
    const bool row = order.orderState() == kOrderUnpay || showsCode(order);
    return ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(order) + kStateHeight +
           (row ? kRowHeight : 0) + kGapHeight;
}

void ZOPToShopeOrderCell::setOrder(std::shared_ptr<ZOPOrder> order) {
    ZOPOrderCell::setOrder(std::move(order));
    const auto& o = this->order();
    if (!o) return;
    const bool code = showsCode(*o);
    if (code) {
        consumeCode().setText(texts::codeLead + o->coupon);
        time().setText(kValidText + LWDateUtil::dateStringYMDWithSeconds(o->expire_time));
    }
    // Hidden first, so the two calls below decide what appears.
    buttonView().setHidden(true);
    showCodeRow(code);
    showButtons(o->orderState() == kOrderUnpay);
}
