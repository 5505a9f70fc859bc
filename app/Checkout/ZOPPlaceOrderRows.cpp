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
#include "app/Foundation/ZOPHouseStyle.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Model/ZOPPartner.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kTagWidth = 23.0;
constexpr double kNameLineHeight = 46.0;
const char* const kTagImages[] = {"", "icon_home", "icon_company", "icon_school"};

double screenWidth() {
    return ui::Screen::bounds().width();
}
ui::Color orange() {
    return ui::Color::rgb255(255, 120, 0);
}

bool hasTag(const ZOPExpress& express) {
    return express.express_type >= 1 && express.express_type <= 3;
}

ui::AttributedString addressText(const ZOPExpress& express) {
    ui::TextAttributes style;
    style.font = ui::Font::system(11);
    return ui::AttributedString(express.express, style);
}

std::shared_ptr<ui::TableViewCell> plainCell() {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "");
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

std::shared_ptr<ui::ImageView> picture(const char* name, const ui::Rect& frame) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(name));
    view->setFrame(frame);
    return view;
}

}  // namespace

double ZOPPlaceOrderRows::addressTextHeight(const ZOPExpress& express) {
    const double textWidth = screenWidth() - 90 - (express.express_type > 0 ? 35 : 0);
    return sizeWithMaxWidth(addressText(express), textWidth, 2).height + kNameLineHeight;
}

double ZOPPlaceOrderRows::addressRowHeight(const std::optional<ZOPExpress>& express,
                                           const ZOPShopCarPartner& entry) {
    if (!express || express->id == 0) return kAddressRowWithoutAddress;
    const bool banner = ZOPPlaceOrderFigures::courierDelivers(entry, express);
    return addressTextHeight(*express) + (banner ? kCourierBannerHeight : 0.0);
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryMode(std::int64_t tohome,
                                                                   const ZOPShopCarPartner& entry,
                                                                   const std::optional<ZOPExpress>& express) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto title =
        rq_labelWithFrame(ui::Rect(10, 8, 65, 20), ui::Font::system(14), ZOPHouseStyle::bodyTextColor());
    title->setText(tohome != 0 ? ZOPPlaceOrderFigures::kToHomeTitle : ZOPPlaceOrderFigures::kInShopTitle);
    cell->contentView().addSubview(title);
    auto note = rq_labelWithFrame(ui::Rect(10, bottom(*title), w - 20, 18),
                                  ui::Font::named("HelveticaNeue", 12), ZOPHouseStyle::secondaryTextColor());
    note->setText(ZOPPlaceOrderFigures::deliveryNote(tohome, entry));
    cell->contentView().addSubview(note);
    const bool flashSale = entry.partner() && entry.partner()->vuz != 0;
    if (tohome != 0 && flashSale && !(express && express->poiInfo.is_express == 1)) {
        auto tag = std::make_shared<ZOPCoinLabel>(ui::Rect(right(*title), 8, 40, 13));
        tag->setText(kCourierTag);
        setCenterY(*tag, centerY(*title));
        cell->contentView().addSubview(tag);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::address(const std::optional<ZOPExpress>& express,
                                                              const ZOPShopCarPartner& entry) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto& content = cell->contentView();
    if (!express || express->id == 0) {
        auto icon = picture("icon_new_address", ui::Rect(10, 10, 20, 20));
        setCenterY(*icon, kAddressRowWithoutAddress / 2);
        content.addSubview(icon);
        auto label = rq_labelWithFrame(ui::Rect(right(*icon) + 10, 0, 100, 20), ui::Font::system(14),
                                       ZOPHouseStyle::bodyTextColor());
        label->setText(kNewAddress);
        setCenterY(*label, centerY(*icon));
        content.addSubview(label);
        content.addSubview(ZOPMakeCellArrow(kAddressRowWithoutAddress / 2));
        return cell;
    }
    const double textHeight = addressTextHeight(*express);
    content.addSubview(picture("icon_email_head", ui::Rect(0, 0, w, 3)));
    content.addSubview(ZOPMakeCellArrow(textHeight / 2));

    auto name =
        rq_labelWithFrame(ui::Rect(10, 12, 0, 0), ui::Font::system(15), ZOPHouseStyle::bodyTextColor());
    name->setText(express->name);
    name->sizeToFit();
    content.addSubview(name);
    auto mobile = rq_labelWithFrame(ui::Rect(right(*name) + 5, 12, 0, 0), ui::Font::system(14),
                                    ZOPHouseStyle::bodyTextColor());
    mobile->setText(express->mobile);
    mobile->sizeToFit();
    setCenterY(*mobile, centerY(*name));
    content.addSubview(mobile);

    auto tag = std::make_shared<ui::ImageView>();
    tag->setFrame(ui::Rect(10, 37, kTagWidth, 12));
    const bool tagged = hasTag(*express);
    tag->setHidden(!tagged);
    if (tagged) tag->setImage(ui::Image::named(kTagImages[express->express_type]));
    content.addSubview(tag);
    const double textLeft = tagged ? right(*tag) + 5 : 10;
    const double textWidth = tagged ? w - 125 : w - 90;
    auto place = rq_labelWithFrame(ui::Rect(textLeft, 35, textWidth, 0), ui::Font::system(11),
                                   ZOPHouseStyle::secondaryTextColor());
    place->setNumberOfLines(2);
    place->setText(express->express);
    setHeight(*place, sizeWithMaxWidth(addressText(*express), textWidth, 2).height);
    content.addSubview(place);
    setCenterY(*tag, centerY(*place));

    if (ZOPPlaceOrderFigures::courierDelivers(entry, express)) {
        auto banner = std::make_shared<ui::View>(ui::Rect(0, textHeight, w, kCourierBannerHeight));
        banner->setBackgroundColor(ui::Color::rgb255(255, 249, 230));
        banner->addSubview(lineWithWidth(w, ZOPHouseStyle::separatorColor()));
        auto text = rq_labelWithFrame(ui::Rect(10, 0, w - 20, kCourierBannerHeight),
                                      ui::Font::system(w <= 320 ? 12 : 14), orange());
        text->setText(kCourierBanner);
        banner->addSubview(text);
        content.addSubview(banner);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryTime(const std::string& text, bool fixed) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto icon = picture("icon_appoint_time", ui::Rect(10, 10, 20, 20));
    cell->contentView().addSubview(icon);
    auto title = rq_labelWithFrame(ui::Rect(right(*icon) + 10, 0, 100, 42), ui::Font::system(14),
                                   ui::Color::rgb255(255, 205, 0));
    title->setText(kTimeTitle);
    cell->contentView().addSubview(title);
    auto arrow = ZOPMakeCellArrow(21);
    arrow->setHidden(fixed);
    cell->contentView().addSubview(arrow);
    const double valueRight = fixed ? w - 10 : left(*arrow) - 10;
    auto value = rq_labelWithFrame(ui::Rect(right(*title), 0, valueRight - right(*title), 42),
                                   ui::Font::system(14), ZOPHouseStyle::secondaryTextColor(), 2);
    value->setText(text);
    cell->contentView().addSubview(value);
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::message(
    const std::string& msg, ui::TextFieldDelegate* delegate,
    std::function<void(const std::string&)> onChange) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto title =
        rq_labelWithFrame(ui::Rect(10, 0, 0, 0), ui::Font::system(14), ZOPHouseStyle::bodyTextColor());
    title->setText(kMessageTitle);
    title->sizeToFit();
    setCenterY(*title, 21);
    cell->contentView().addSubview(title);
    auto field = rq_textfieldWithFrame(
        ui::Rect(right(*title) + 4, top(*title), w - right(*title) - 8, height(*title)), delegate,
        kMessagePlaceholder, ui::ReturnKeyType::Done, ui::KeyboardType::Default);
    field->setTextColor(ZOPHouseStyle::secondaryTextColor());
    field->setFont(ui::Font::system(12));
    field->setText(msg);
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
    cell->rightLabel().setFont(ui::Font::named("HelveticaNeue", 14));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryTip(const ZOPShopCarPartner& entry) {
    auto cell = std::make_shared<ZOPTwoLabelOrderCell>();
    if (entry.partner() && entry.partner()->vuz != 0 && ZOPPlaceOrderFigures::isNewUserFlashSale(entry)) {
        setWidth(cell->leftLabel(), width(cell->leftLabel()) + 100);
        cell->leftLabel().setAttributedText(ZOPPlaceOrderFigures::tipText(entry));
        return cell;
    }
    if (entry.isRealShopCar()) {
        auto arrow = ZOPMakeCellArrow(20);
        cell->contentView().addSubview(arrow);
        setRight(cell->rightLabel(), left(*arrow) - 10);
        cell->rightLabel().setTextColor(orange());
        cell->rightLabel().setText(kMakeupTitle);
    }
    cell->leftLabel().setAttributedText(ZOPPlaceOrderFigures::tipText(entry));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::payMethod(std::int64_t row, std::int64_t service) {
    auto cell = plainCell();
    cell->textLabel().setFont(ui::Font::system(14));
    cell->textLabel().setTextColor(ZOPHouseStyle::bodyTextColor());
    cell->textLabel().setText(row == 0 ? "支付宝" : "微信支付");
    cell->imageView().setImage(ui::Image::named(row == 0 ? "icon_alipay" : "icon_weixin"));
    cell->setAccessoryView(std::make_shared<ui::ImageView>(
        ui::Image::named(row == service ? "order_selected" : "order_unselect")));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::deliveryFee(double fee) {
    auto cell = std::make_shared<ZOPTwoLabelCell>(ui::TableViewCell::Style::Default, "");
    cell->leftLabel().setText(kFeeTitle);
    cell->rightLabel().setTextColor(ZOPHouseStyle::bodyTextColor());
    cell->rightLabel().setFont(fee > 0 ? ui::Font::named("HelveticaNeue", 14) : ui::Font::system(14));
    cell->rightLabel().setText(ZOPPlaceOrderFigures::feeText(fee));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderRows::coupon(bool hasHongbao,
                                                             const std::optional<ZOPHongBao>& hongbao,
                                                             double subtotal) {
    auto cell = std::make_shared<ZOPTwoLabelCell>(ui::TableViewCell::Style::Default, "");
    cell->leftLabel().setText(kCouponTitle);
    cell->leftLabel().setTextColor(orange());
    cell->rightLabel().setText(ZOPPlaceOrderFigures::couponText(hasHongbao, hongbao, subtotal));
    if (!hasHongbao) {
        cell->rightLabel().setTextColor(ZOPHouseStyle::secondaryTextColor());
        cell->rightLabel().setFont(ui::Font::system(14));
        return cell;
    }
    auto arrow = ZOPMakeCellArrow(21);
    cell->contentView().addSubview(arrow);
    setRight(cell->rightLabel(), left(*arrow) - 10);
    if (hongbao) {
        cell->rightLabel().setTextColor(orange());
        cell->rightLabel().setFont(ui::Font::named("HelveticaNeue", 14));
    } else {
        cell->rightLabel().setTextColor(ZOPHouseStyle::secondaryTextColor());
    }
    return cell;
}
