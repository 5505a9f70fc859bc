/*
 * Builds the header, footer and tip row of one shop's section in the cart from its
 * ZOPShopCarPartner. The functions are static and keep no state, so a new price, check or edit
 * mode shows only once the piece is built again. subtotalText and tipText make the wording, which
 * footer and tipCell place beside their controls. isNewUserFlashSale is shared by both texts and
 * the tip row, so that they agree on free delivery. Taps go back through the callbacks, which may
 * be empty.
 */
#include "app/Checkout/ZOPShopCarSectionViews.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPCellArrow.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Model/ZOPPartner.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kUnselectedImage = "order_unselect";
constexpr const char* kSelectedImage = "order_selected";
constexpr double kStripShift = 30.0;

ui::Color priceOrange() {
    return theme::priceOrange();
}
ui::Color payYellow() {
    return theme::yellow();
}

double screenWidth() {
    return ui::Screen::bounds().width();
}

ui::TextAttributes textRun(const ui::Font& font, const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = font;
    attributes.color = color;
    return attributes;
}

ui::AttributedString moneyRun(double amount) {
    return ui::AttributedString(moneyMarkFloat(amount), textRun(theme::priceFont(15), priceOrange()));
}

}  // namespace

bool ZOPShopCarSectionViews::isNewUserFlashSale(const ZOPShopCarPartner& entry) {
    const auto user = ZOPSettings::sharedInstance().currentUser();
    // The user and the partner are tested before their fields are read, so a signed-out user or an
    // entry without a partner gives false.
    return user && entry.partner() && entry.partner()->vuz != 0 && user->has_pay == 0;
}

ZOPShopCarSectionViews::Header ZOPShopCarSectionViews::header(const ZOPShopCarPartner& entry, bool editing,
                                                              bool checked, std::function<void()> onTap,
                                                              std::function<void()> onCheck) {
    const double w = screenWidth();
    Header header;
    header.view = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    header.view->setBackgroundColor(ui::Color::white());
    header.view->addSubview(lineWithWidth(w, theme::hairline()));
    header.view->addSubview(ZOPMakeCellArrow(kHeaderHeight / 2));
    header.view->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([onTap = std::move(onTap)](ui::GestureRecognizer& tap) {
            // The callback runs only in the Ended state, so other states the recognizer reports do
            // not open the shop.
            if (tap.state() == ui::GestureState::Ended && onTap) onTap();
        }));

    // Outside edit mode the strip sits 30 points to the left: the check, from 10 to 30 inside it,
    // ends exactly at the screen's edge and the name moves from 40 to 10. The strip is opaque and
    // lies above the arrow, so its width of w - 60 leaves the right end uncovered.
    header.strip = std::make_shared<ui::View>(ui::Rect(editing ? 0 : -kStripShift, 0, w - 60, kHeaderHeight));
    header.strip->setBackgroundColor(ui::Color::white());
    header.view->addSubview(header.strip);

    header.check = std::make_shared<ui::Button>(ui::Rect(10, 0, 20, 20));
    setCenterY(*header.check, kHeaderHeight / 2);
    header.check->setImage(ui::Image::named(kUnselectedImage));
    header.check->setImage(ui::Image::named(kSelectedImage), ui::Selected);
    header.check->setSelected(checked);
    ui::setAccessibilityTraits(*header.check, ui::AccessibilityTraitToggle);
    header.check->addTarget(nullptr, ui::TouchUpInside, [onCheck = std::move(onCheck)](ui::Control&) {
        if (onCheck) onCheck();
    });
    header.strip->addSubview(header.check);

    const double labelLeft = right(*header.check) + 10;
    auto name = rq_labelWithFrame(ui::Rect(labelLeft, 0, w - right(*header.check) - 20, kHeaderHeight),
                                  theme::font(13), theme::darkText());
    const auto& partner = entry.partner();
    // A partner with a non-zero vuz shows the fixed flash-sale text in place of its own title; an
    // entry without a partner gets an empty name.
    name->setText(partner && partner->vuz != 0 ? std::string(texts::flashSaleToHome)
                                               : (partner ? partner->title : std::string()));
    // The check has no text of its own, so it is read with the shop's name; the name therefore has
    // to be set first.
    ui::setAccessibilityLabel(*header.check, std::string(texts::choose) + " " + name->text());
    // The header leads to the shop: its name is read as a link.
    ui::setAccessibilityTraits(*name, ui::AccessibilityTraitLink);
    header.strip->addSubview(name);
    return header;
}

ui::AttributedString ZOPShopCarSectionViews::subtotalText(const ZOPShopCarPartner& entry) {
    ui::AttributedString text(kSubtotalTitle, textRun(theme::font(13), theme::greyText()));
    text.append(moneyRun(entry.price()));
    // Either condition is enough: a new user at the flash-sale shop gets the free-delivery note
    // whatever the subtotal.
    const bool free = entry.freeDelivery() || isNewUserFlashSale(entry);
    text.append(ui::AttributedString(free ? kFreeDeliveryNote : kFeeNotIncludedNote,
                                     textRun(theme::font(13), theme::greyText())));
    return text;
}

ZOPShopCarSectionViews::Footer ZOPShopCarSectionViews::footer(const ZOPShopCarPartner& entry, bool editing,
                                                              std::function<void()> onPay) {
    const double w = screenWidth();
    Footer footer;
    footer.view = std::make_shared<ui::View>(ui::Rect(0, 0, w, kFooterHeight));
    footer.view->setBackgroundColor(ui::Color::clear());
    // The white band fills 40 of the footer's 50 points; the clear 10 below it form the gap before
    // the next section.
    auto band = std::make_shared<ui::View>(ui::Rect(0, 0, w, 40));
    band->setBackgroundColor(ui::Color::white());
    footer.view->addSubview(band);
    auto hairline = lineWithWidth(w, theme::hairline());
    setBottom(*hairline, bottom(*band));
    footer.view->addSubview(hairline);

    // Centred in the band, (40 - 28) / 2 = 6 from its top, and ending 10 points before the
    // screen's right edge.
    footer.pay = std::make_shared<ui::Button>(ui::Rect(w - 82, 6, 72, 28));
    footer.pay->layer().setCornerRadius(3);
    footer.pay->setClipsToBounds(true);
    footer.pay->setTitle(std::string(kPayTitle));
    footer.pay->setTitleColor(ui::Color::white());
    footer.pay->titleLabel().setFont(theme::font(13));
    const double minimum = entry.partner() ? moneyFloatValue(entry.partner()->delivery_begin_money) : 0.0;
    // Reaching the minimum exactly is enough: with a minimum of 20, a price of 20 enables the
    // button and 19.5 does not. Without a partner the minimum is 0, and edit mode disables the
    // button at any price.
    const bool enabled = entry.price() >= minimum && !editing;
    footer.pay->setEnabled(enabled);
    footer.pay->setBackgroundColor(enabled ? payYellow() : theme::hairline());
    footer.pay->addTarget(nullptr, ui::TouchUpInside, [onPay = std::move(onPay)](ui::Control&) {
        if (onPay) onPay();
    });
    footer.view->addSubview(footer.pay);

    // The width comes from the button's left edge, so the button has to be placed first; on a
    // screen 375 wide the label ends at 293 - 10 = 283.
    footer.money =
        rq_labelWithFrame(ui::Rect(0, 0, left(*footer.pay) - 10, 40), std::nullopt, std::nullopt, 2);
    footer.money->setAttributedText(subtotalText(entry));
    // The shop's subtotal is read before its checkout: the keyboard stops at it.
    ui::setAccessibilityTraits(*footer.money, ui::AccessibilityTraitSummaryElement);
    footer.view->addSubview(footer.money);
    return footer;
}

ui::AttributedString ZOPShopCarSectionViews::tipText(const ZOPShopCarPartner& entry) {
    const auto body = textRun(theme::font(13), theme::darkText());
    if (isNewUserFlashSale(entry)) return ui::AttributedString(texts::newResidentFreeDelivery, body);
    const auto& partner = entry.partner();
    const bool canDeliver = entry.canDelivery();
    // canDelivery() picks the target. While it is false the text counts up to the delivery
    // minimum: 20 with a price of 12.5 leaves 7.50. Once it is true it counts up to the
    // free-delivery amount: 30 with a price of 20 leaves 10.00. The difference is not clamped, so
    // the tip makes sense only for an entry still below its target.
    const double bound = !partner     ? 0.0
                         : canDeliver ? moneyFloatValue(ZOPResidentState::delivery_end_money(*partner))
                                      : moneyFloatValue(partner->delivery_begin_money);
    ui::AttributedString text(texts::stillShort, body);
    text.append(moneyRun(bound - entry.price()));
    text.append(ui::AttributedString(canDeliver ? texts::freeDelivery : texts::minimumSuffix, body));
    return text;
}

std::shared_ptr<ui::TableViewCell> ZOPShopCarSectionViews::tipCell(const ZOPShopCarPartner& entry) {
    const double w = screenWidth();
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "");
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto label = rq_labelWithFrame(ui::Rect(10, 0, w / 2, kTipHeight), theme::font(13), theme::darkText());
    label->setAttributedText(tipText(entry));
    cell->contentView().addSubview(label);
    // The new-user text names no shortfall, so its row ends here, without the arrow and the prompt
    // to add more.
    if (isNewUserFlashSale(entry)) return cell;

    auto arrow = ZOPMakeCellArrow(kTipHeight / 2);
    cell->contentView().addSubview(arrow);
    auto makeup = rq_labelWithFrame(ui::Rect(0, 0, 50, kTipHeight), theme::font(13), priceOrange(), 2);
    makeup->setText(texts::addMore);
    // The prompt is placed against the arrow's left edge, so the arrow has to be made before it.
    setRight(*makeup, left(*arrow));
    cell->contentView().addSubview(makeup);
    return cell;
}
