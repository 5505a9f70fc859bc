/*
 * Builds the order confirmation's cells by hand, taking amounts and texts from
 * ZOPPlaceOrderFigures. Each call makes a new cell, so nothing of an earlier row has to be reset
 * and a changed figure appears only once the table is reloaded. The message row alone reports
 * back, through the callback it is given. Colours, fonts and arrows repeat conditions that the
 * figures and the controller also test, and these have to be changed together.
 */
#include "app/Checkout/ZOPPlaceOrderRows.h"

#include "app/Checkout/ZOPPlaceOrderFigures.h"
#include "app/Checkout/ZOPTwoLabelOrderCell.h"
#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UITextField+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Widgets/ZOPCoinLabel.h"
#include "app/Foundation/ZOPCellArrow.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPOrderFormRows.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

double screenWidth() {
    return ui::Screen::bounds().width();
}
ui::Color orange() {
    return theme::priceOrange();
}

std::shared_ptr<ui::TableViewCell> plainCell() {
    return ZOPOrderFormRows::plainCell();
}

}  // namespace

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryMode(std::int64_t tohome,
                                                                   const ZOPShopCarPartner& entry,
                                                                   const std::optional<ZOPExpress>& express) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto title = rq_labelWithFrame(ui::Rect(10, 8, 65, 20), theme::font(14), theme::darkText());
    title->setText(tohome != 0 ? texts::toHome : texts::toShop);
    cell->contentView().addSubview(title);
    // The note hangs from the title's lower edge: 8 + 20 = 28, and 18 more end at 46, within the
    // 54 the controller gives this row. A taller title would need a taller row.
    auto note =
        rq_labelWithFrame(ui::Rect(10, bottom(*title), w - 20, 18), theme::priceFont(12), theme::greyText());
    note->setText(ZOPPlaceOrderFigures::deliveryNote(tohome, entry));
    cell->contentView().addSubview(note);
    const bool flashSale = entry.partner() && entry.partner()->vuz != 0;
    // The tag also shows while no address is chosen, since only a point whose is_express is 1
    // takes it away.
    if (tohome != 0 && flashSale && !(express && express->poiInfo.is_express == 1)) {
        auto tag = std::make_shared<ZOPCoinLabel>(ui::Rect(right(*title), 8, 40, 13));
        tag->setText(texts::stewardDelivery);
        // The tag is 13 high beside a title of 20, so it is moved from its first position to the
        // title's centre at 18.
        setCenterY(*tag, centerY(*title));
        cell->contentView().addSubview(tag);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::message(
    const std::string& msg, ui::TextFieldDelegate* delegate,
    std::function<void(const std::string&)> onChange) {
    const double w = screenWidth();
    auto cell = plainCell();
    // Starts with an empty frame because sizeToFit finds the real size; the field below is placed
    // from the measured right edge, so the title must be sized first.
    auto title = rq_labelWithFrame(ui::Rect(10, 0, 0, 0), theme::font(14), theme::darkText());
    title->setText(kMessageTitle);
    title->sizeToFit();
    // 21 is the middle of the 42 high row set by the controller.
    setCenterY(*title, 21);
    cell->contentView().addSubview(title);
    // The 8 taken off the width are a gap of 4 on either side: on a screen 320 wide with the title
    // ending at 80, the field runs from 84 to 316.
    auto field = rq_textfieldWithFrame(
        ui::Rect(right(*title) + 4, top(*title), w - right(*title) - 8, height(*title)), delegate,
        kMessagePlaceholder, ui::ReturnKeyType::Done, ui::KeyboardType::Default);
    field->setTextColor(theme::greyText());
    field->setFont(theme::font(12));
    field->setText(msg);
    ui::setAccessibilityLabel(*field, kMessageName);
    // Reports on each edit and not at the end of editing, so the owner has the latest text even if
    // the order is confirmed with the keyboard still up. The empty test matters because calling an
    // empty std::function throws.
    field->addTarget(nullptr, ui::EditingChanged, [onChange = std::move(onChange)](ui::Control& sender) {
        if (onChange) onChange(static_cast<ui::TextField&>(sender).text());
    });
    cell->contentView().addSubview(field);
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::subtotal(const ZOPShopCarPartner& entry) {
    auto cell = std::make_shared<ZOPTwoLabelOrderCell>();
    cell->leftLabel().setText(kSubtotalTitle);
    cell->rightLabel().setText(moneyMarkFloat(entry.price()));
    cell->rightLabel().setTextColor(orange());
    cell->rightLabel().setFont(theme::priceFont(14));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryTip(const ZOPShopCarPartner& entry) {
    auto cell = std::make_shared<ZOPTwoLabelOrderCell>();
    if (entry.partner() && entry.partner()->vuz != 0 && ZOPPlaceOrderFigures::isNewUserFlashSale(entry)) {
        // This text stands alone in its row, so the left label may grow by 100 into the space the
        // right label would use. No arrow is drawn, in line with the controller's
        // deliveryTipLeadsOn, which refuses the tap in this case.
        setWidth(cell->leftLabel(), width(cell->leftLabel()) + 100);
        cell->leftLabel().setAttributedText(ZOPPlaceOrderFigures::tipText(entry));
        return cell;
    }
    if (entry.isRealShopCar()) {
        auto arrow = ZOPMakeCellArrow(20);
        cell->contentView().addSubview(arrow);
        // Moved to end 10 before the arrow, which would otherwise share the right edge with the
        // text.
        setRight(cell->rightLabel(), left(*arrow) - 10);
        cell->rightLabel().setTextColor(orange());
        cell->rightLabel().setText(texts::addMore);
    }
    cell->leftLabel().setAttributedText(ZOPPlaceOrderFigures::tipText(entry));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryFee(double fee) {
    auto cell = std::make_shared<ZOPTwoLabelCell>(ui::TableViewCell::Style::Default, "");
    cell->leftLabel().setText(texts::deliveryCost);
    cell->rightLabel().setTextColor(theme::darkText());
    // Uses the same test as feeText: an amount gets the price font, the word for free the ordinary
    // one.
    cell->rightLabel().setFont(fee > 0 ? theme::priceFont(14) : theme::font(14));
    cell->rightLabel().setText(ZOPPlaceOrderFigures::feeText(fee));
    return cell;
}

// Has three looks: none available is grey without an arrow, available but unused is grey with one,
// and a chosen coupon is an orange amount with one.
std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::coupon(bool hasHongbao,
                                                             const std::optional<ZOPHongBao>& hongbao,
                                                             double subtotal) {
    auto cell = std::make_shared<ZOPTwoLabelCell>(ui::TableViewCell::Style::Default, "");
    cell->leftLabel().setText(texts::redEnvelopeDeduction);
    cell->leftLabel().setTextColor(orange());
    cell->rightLabel().setText(ZOPPlaceOrderFigures::couponText(hasHongbao, hongbao, subtotal));
    // Returning here leaves out the arrow, as there is no coupon to pick.
    if (!hasHongbao) {
        cell->rightLabel().setTextColor(theme::greyText());
        cell->rightLabel().setFont(theme::font(14));
        return cell;
    }
    auto arrow = ZOPMakeCellArrow(21);
    cell->contentView().addSubview(arrow);
    setRight(cell->rightLabel(), left(*arrow) - 10);
    if (hongbao) {
        cell->rightLabel().setTextColor(orange());
        cell->rightLabel().setFont(theme::priceFont(14));
    } else {
        cell->rightLabel().setTextColor(theme::greyText());
    }
    return cell;
}
