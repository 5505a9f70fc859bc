/*
 * Builds the rows and section headers of the order forms and fills their total label. The builders
 * make a new cell or view on each call, placed by frames worked out from the screen width, and
 * keep no state between calls. The address row is measured by addressRowHeight and built by
 * `address`; both rely on addressTextHeight, so a table should pass the same express and banner
 * flag to both.
 */
#include "app/Shared/ZOPOrderFormRows.h"

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPCellArrow.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPExpressLabel.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kTagWidth = 23.0;
// Everything in the address row but the address text: that text starts at 35, which leaves 11
// points below it.
constexpr double kNameLineHeight = 46.0;

double screenWidth() {
    return ui::Screen::bounds().width();
}

// The font must stay the one the address label uses in `address`, or the measured height would no
// longer match what is drawn.
ui::AttributedString addressText(const ZOPExpress& express) {
    ui::TextAttributes style;
    style.font = theme::font(11);
    return ui::AttributedString(express.express, style);
}

std::shared_ptr<ui::ImageView> picture(const char* name, const ui::Rect& frame) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(name));
    view->setFrame(frame);
    return view;
}

}  // namespace

std::shared_ptr<ui::TableViewCell> ZOPOrderFormRows::plainCell() {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "");
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

// On a 320-point screen the text wraps at 230 points, or at 195 when express_type is above 0,
// which leaves room for the tag. Text past the second line adds no height. A measured text height
// of 27 gives 27 + 46 = 73.
double ZOPOrderFormRows::addressTextHeight(const ZOPExpress& express) {
    const double textWidth = screenWidth() - 90 - (express.express_type > 0 ? 35 : 0);
    return sizeWithMaxWidth(addressText(express), textWidth, 2).height + kNameLineHeight;
}

double ZOPOrderFormRows::addressRowHeight(const std::optional<ZOPExpress>& express, bool courierBanner) {
    // A missing express and one with id 0 both mean that there is no address. The banner adds
    // nothing then, since that form of the row does not show it.
    if (!express || express->id == 0) return kAddressRowWithoutAddress;
    return addressTextHeight(*express) + (courierBanner ? kCourierBannerHeight : 0.0);
}

std::shared_ptr<ui::TableViewCell> ZOPOrderFormRows::addressFailed() {
    auto cell = plainCell();
    auto label = rq_labelWithFrame(ui::Rect(10, 0, screenWidth() - 40, kAddressRowWithoutAddress),
                                   theme::font(14), theme::greyText());
    label->setText(kAddressFailed);
    cell->contentView().addSubview(label);
    cell->contentView().addSubview(ZOPMakeCellArrow(kAddressRowWithoutAddress / 2));
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPOrderFormRows::address(const std::optional<ZOPExpress>& express,
                                                             bool courierBanner,
                                                             const ui::Color& newAddressColor) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto& content = cell->contentView();
    // Must stay the same test as in addressRowHeight, else the row would get the height of the
    // other layout.
    if (!express || express->id == 0) {
        auto icon = picture("icon_new_address", ui::Rect(10, 10, 20, 20));
        // The y of 10 in the icon's frame is only a start: the icon is centred in the row and the
        // label below is centred on the icon.
        setCenterY(*icon, kAddressRowWithoutAddress / 2);
        content.addSubview(icon);
        auto label =
            rq_labelWithFrame(ui::Rect(right(*icon) + 10, 0, 100, 20), theme::font(14), newAddressColor);
        label->setText(texts::addAddress);
        setCenterY(*label, centerY(*icon));
        content.addSubview(label);
        content.addSubview(ZOPMakeCellArrow(kAddressRowWithoutAddress / 2));
        return cell;
    }
    // The height without the banner: the arrow is centred on this part and the banner starts right
    // under it, so showing the banner does not move the arrow.
    const double textHeight = addressTextHeight(*express);
    content.addSubview(picture("icon_email_head", ui::Rect(0, 0, w, 3)));
    content.addSubview(ZOPMakeCellArrow(textHeight / 2));

    auto name = rq_labelWithFrame(ui::Rect(10, 12, 0, 0), theme::font(15), theme::darkText());
    name->setText(express->name);
    // The name gets its width only here, and the mobile's left edge is taken from it, so this has
    // to run first. The two fonts differ in size, which is why the mobile is then centred on the
    // name.
    name->sizeToFit();
    content.addSubview(name);
    auto mobile = rq_labelWithFrame(ui::Rect(right(*name) + 5, 12, 0, 0), theme::font(14), theme::darkText());
    mobile->setText(express->mobile);
    mobile->sizeToFit();
    setCenterY(*mobile, centerY(*name));
    content.addSubview(mobile);

    auto tag = std::make_shared<ui::ImageView>();
    tag->setFrame(ui::Rect(10, 37, kTagWidth, 12));
    const bool tagged = ZOPExpressLabel::hasImage(express->express_type);
    tag->setHidden(!tagged);
    ZOPExpressLabel::showIn(*tag, express->express_type);
    content.addSubview(tag);
    // Without a tag the address takes over its place. At 320 points a tagged text starts at 10 +
    // 23 + 5 = 38 and is 195 wide, an untagged one starts at 10 and is 230 wide.
    const double textLeft = tagged ? right(*tag) + 5 : 10;
    const double textWidth = tagged ? w - 125 : w - 90;
    auto place = rq_labelWithFrame(ui::Rect(textLeft, 35, textWidth, 0), theme::font(11), theme::greyText());
    place->setNumberOfLines(2);
    place->setText(express->express);
    // The label starts with no height and gets the measured one here, for at most two lines. The
    // tag is centred only afterwards because it needs the final height: a text 26 high has its
    // centre at 35 + 13 = 48, so the tag runs from 42 to 54.
    setHeight(*place, sizeWithMaxWidth(addressText(*express), textWidth, 2).height);
    content.addSubview(place);
    setCenterY(*tag, centerY(*place));

    if (courierBanner) {
        auto banner = std::make_shared<ui::View>(ui::Rect(0, textHeight, w, kCourierBannerHeight));
        banner->setBackgroundColor(theme::paleYellow());
        banner->addSubview(lineWithWidth(w, theme::hairline()));
        // Screens up to 320 points wide get the smaller font, as the banner's text has less room
        // there.
        auto text = rq_labelWithFrame(ui::Rect(10, 0, w - 20, kCourierBannerHeight),
                                      theme::font(w <= 320 ? 12 : 14), theme::priceOrange());
        text->setText(kCourierBanner);
        banner->addSubview(text);
        content.addSubview(banner);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPOrderFormRows::deliveryTime(const std::string& text, bool fixed) {
    const double w = screenWidth();
    auto cell = plainCell();
    auto icon = picture("icon_appoint_time", ui::Rect(10, 10, 20, 20));
    cell->contentView().addSubview(icon);
    auto title = rq_labelWithFrame(ui::Rect(right(*icon) + 10, 0, 100, 42), theme::font(14), theme::yellow());
    title->setText(texts::chooseVisitTime);
    cell->contentView().addSubview(title);
    auto arrow = ZOPMakeCellArrow(21);
    arrow->setHidden(fixed);
    cell->contentView().addSubview(arrow);
    // A hidden arrow needs no room, so a fixed day's text runs up to 10 points from the screen's
    // edge: at 320 points from 140 to 310. Otherwise it stops 10 points before the arrow.
    const double valueRight = fixed ? w - 10 : left(*arrow) - 10;
    auto value = rq_labelWithFrame(ui::Rect(right(*title), 0, valueRight - right(*title), 42),
                                   theme::font(14), theme::greyText(), 2);
    value->setText(text);
    cell->contentView().addSubview(value);
    // A fixed day is no choice: a tap does nothing, and a reader hears the row greyed, with the day and why,
    // where the keyboard stops at it in its turn.
    if (fixed) {
        ui::setAccessibilityTraits(*cell,
                                   ui::AccessibilityTraitNotEnabled | ui::AccessibilityTraitSummaryElement);
        ui::setAccessibilityValue(*cell, ZOPOrderFormTexts::kFixedDayText);
    }
    return cell;
}

std::shared_ptr<ui::View> ZOPOrderFormRows::sectionHeader(const std::string& title, double height,
                                                          const ui::Color& background) {
    const double w = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, height));
    header->setBackgroundColor(background);
    auto label = rq_labelWithFrame(ui::Rect(10, 0, w, height), theme::font(12), theme::greyText());
    label->setText(title);
    // The label is marked and not the view around it, since the label carries the text to be read.
    ui::setAccessibilityTraits(*label, ui::AccessibilityTraitHeader);
    header->addSubview(label);
    return header;
}

// The visible text is the bare amount, while the spoken label puts the title before it. Each
// change of the total has to come through here: setting the label's text alone would leave the old
// amount in the spoken one.
void ZOPOrderFormRows::showTotal(ui::Label& amount, const std::string& text) {
    amount.setText(text);
    ui::setAccessibilityLabel(amount, std::string(ZOPOrderFormTexts::kTotalTitle) + " " + text);
    ui::setAccessibilityTraits(amount, ui::AccessibilityTraitSummaryElement);
}

// Rows and pay methods share their numbers, so the row equal to `service` is the chosen one: with
// `service` 1, row 0 shows the empty mark and row 1 the tick. The cell does not follow later
// changes, so after a new choice both rows have to be built again.
std::shared_ptr<ui::TableViewCell> ZOPOrderFormRows::payMethod(std::int64_t row, std::int64_t service) {
    auto cell = plainCell();
    cell->textLabel().setFont(theme::font(14));
    cell->textLabel().setTextColor(theme::darkText());
    cell->textLabel().setText(row == 0 ? texts::alipay : texts::weChatPay);
    cell->imageView().setImage(ui::Image::named(row == 0 ? "icon_alipay" : "icon_weixin"));
    cell->setAccessoryView(std::make_shared<ui::ImageView>(
        ui::Image::named(row == service ? "order_selected" : "order_unselect")));
    // The tick is a picture: the row is read as one way to pay of two, chosen or not.
    ui::setAccessibilityTraits(
        *cell, ui::AccessibilityTraitOption | (row == service ? ui::AccessibilityTraitSelected : 0u));
    return cell;
}
