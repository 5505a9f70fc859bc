#include "app/Orders/ZOPRefundViewController.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Shared/ZOPShopCarOrderTableTeamsView.h"
#include "platform/core/Guard.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kWarningColor = theme::priceOrange();

double screenWidth() {
    return ui::Screen::bounds().width();
}

}  // namespace

std::vector<std::shared_ptr<ZOPRefundCellModel>> ZOPRefundViewController::makeSections() {
    if (!order()) return {};
    using Model = ZOPRefundCellModel;
    return {Model::cellModelWithTag(Model::kItemsTag, kItemsTitle,
                                    ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(*order())),
            reasonSection(kReasonTitle),
            Model::cellModelWithTag(Model::kAmountTag, texts::refundAmount, kReasonRowHeight),
            explainSection(texts::remarks)};
}

void ZOPRefundViewController::viewDidLoad() {
    ZOPEvidenceFormViewController::viewDidLoad();
    setTitle(texts::askRefund);
    tableView().setTableFooterView(tableFooter());
}

std::shared_ptr<ui::View> ZOPRefundViewController::tableFooter() const {
    const double w = screenWidth();
    if (!order() || leadingDoubleValue(order()->hongbao_amount) <= 0) return std::make_shared<ui::View>();
    auto band = std::make_shared<ui::View>(ui::Rect(0, 0, w, kWarningHeight));
    band->setBackgroundColor(theme::paleYellow());
    auto warning = std::make_shared<JTImageLabel>(ui::Rect(10, 0, w - 20, kWarningHeight));
    warning->imageView().setImage(ui::Image::named("warning"));
    warning->setSpace(10);
    warning->textLabel().setText(kRedEnvelopeWarning);
    warning->textLabel().setFont(theme::font(14));
    warning->textLabel().setTextColor(kWarningColor);
    ui::setAccessibilityTraits(warning->textLabel(), ui::AccessibilityTraitSummaryElement);
    band->addSubview(warning);
    return band;
}

std::vector<std::string> ZOPRefundViewController::reasonArray() {
    return {"不想买了", "信息填写错误", texts::otherReason};
}

std::shared_ptr<ui::TableViewCell> ZOPRefundViewController::formCell(std::int64_t tag) {
    return tag == ZOPRefundCellModel::kItemsTag ? itemsCell() : amountCell();
}

std::shared_ptr<ui::TableViewCell> ZOPRefundViewController::itemsCell() {
    auto cell = plainCell();
    auto lines = std::make_shared<ZOPShopCarOrderTableTeamsView>(ui::Rect(0, 0, screenWidth(), 0));
    lines->setLastNotShowLine(true);
    lines->setOrder(order());
    cell->contentView().addSubview(lines);
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPRefundViewController::amountCell() {
    auto cell = plainCell();
    moneyLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 0, 100, kReasonRowHeight));
    moneyLabel_->setFont(theme::priceFont(14));
    moneyLabel_->setTextColor(kWarningColor);
    moneyLabel_->setText(std::string(kMoneyFormat) + (order() ? order()->price() : std::string()));
    // The amount is read in its turn at its label, the one stop of a row that a tap does nothing on.
    ui::setAccessibilityTraits(*moneyLabel_, ui::AccessibilityTraitSummaryElement);
    cell->contentView().addSubview(moneyLabel_);
    return cell;
}

void ZOPRefundViewController::applyRefund(ZOPOrder& order) {
    if (order.orderState() == kOrderPay) {
        order.coupon.clear();
        order.zop_setState("refunding");
    } else {
        order.zop_setState("refundreq");
    }
}

ZOPNetAPIManager::Task ZOPRefundViewController::send(const std::string& desc, const std::string& image,
                                                     ZOPNetAPIManager::JSONBlock block) {
    return ZOPNetAPIManager::sharedManager().orderrefundWithOrderId(order()->id, reason(), desc, image,
                                                                    std::move(block));
}
