/*
 * Draws one address row and works out its height. The constructor creates the subviews once;
 * setExpress then fills them and sets the frames that depend on the text, and layoutSubviews
 * places what depends on the content view's size and on editing. The static height method measures
 * the same text in the same font before a cell exists, so the spacing constants, the font and the
 * line limit must stay in step between the two paths. The city id must be set before setExpress,
 * which reads it to decide on the marks.
 */
#include "app/Account/ZOPExpressCell.h"

#include "app/Account/ZOPExpressTexts.h"
#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPExpressLabel.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kLeft = 20.0;
constexpr double kNameTop = 10.0;
constexpr double kNameHeight = 18.0;
constexpr double kMobileGap = 5.0;
constexpr double kMobileWidth = 120.0;
constexpr double kMarkWidth = 23.0;
constexpr double kMarkHeight = 12.0;
constexpr double kAddressGap = 4.0;
constexpr double kLineGap = 12.0;
constexpr double kEdgeInset = 7.0;
constexpr double kOutOfRangeWidth = 100.0;
constexpr double kOutOfRangeHeight = 14.0;
// Equals the fixed spacing around the address text: kNameTop 10, kNameHeight 18, kAddressGap 4 and
// kLineGap 12 make 44. Change it together with them, or the divider no longer ends at the bottom
// of the row.
constexpr double kHeightAddition = 44.0;
constexpr double kPlainNarrower = 90.0;
// The label picture moves the text right by kMarkWidth 23 plus kMobileGap 5, and the larger
// deduction keeps the text clear of the marks on the right.
constexpr double kLabelNarrower = 125.0;
constexpr unsigned kAddressLines = 2;

// Used for measuring only. Its font has to match the one set on adressL_, or the measured height
// will not fit the drawn text.
ui::AttributedString addressText(const std::string& text) {
    ui::TextAttributes attributes;
    attributes.font = theme::font(11);
    return ui::AttributedString(text, attributes);
}

}  // namespace

ZOPExpressCell::ZOPExpressCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCell::Style::Default, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    ui::View& content = contentView();
    content.setBackgroundColor(ui::Color::white());

    // The width starts at 0 because setExpress sizes the label to each name.
    nameL_ = std::make_shared<ui::Label>(ui::Rect(kLeft, kNameTop, 0, kNameHeight));
    nameL_->setFont(theme::font(14));
    nameL_->setTextColor(theme::darkText());
    content.addSubview(nameL_);
    mobileL_ = std::make_shared<ui::Label>(ui::Rect(kLeft, kNameTop, kMobileWidth, kNameHeight));
    mobileL_->setFont(theme::font(14));
    mobileL_->setTextColor(theme::darkText());
    content.addSubview(mobileL_);
    markV_ = std::make_shared<ui::ImageView>(ui::Rect(kLeft, 0, kMarkWidth, kMarkHeight));
    content.addSubview(markV_);
    adressL_ = std::make_shared<ui::Label>(ui::Rect(kLeft, 0, 0, 0));
    adressL_->setFont(theme::font(11));
    adressL_->setTextColor(theme::greyText());
    adressL_->setNumberOfLines(static_cast<int>(kAddressLines));
    content.addSubview(adressL_);
    undeliveLabel_ = std::make_shared<JTImageLabel>(ui::Rect(0, 0, kOutOfRangeWidth, kOutOfRangeHeight));
    undeliveLabel_->imageView().setImage(ui::Image::named(ZOPExpressTexts::kOutOfRangeImage));
    undeliveLabel_->textLabel().setText(ZOPExpressTexts::kOutOfRange);
    undeliveLabel_->textLabel().setFont(theme::font(11));
    undeliveLabel_->textLabel().setTextColor(theme::outOfRangeRed());
    undeliveLabel_->textLabel().setTextAlignment(ui::TextAlignment::Right);
    undeliveLabel_->setHidden(true);
    content.addSubview(undeliveLabel_);
    // Gets its frame in layoutSubviews, as its place depends on the height of the address.
    line_ = std::make_shared<ui::View>();
    line_->setBackgroundColor(theme::hairline());
    content.addSubview(line_);
    accessory_ = std::make_shared<ui::ImageView>(ui::Image::named(ZOPExpressTexts::kArrowImage));
    accessory_->setHidden(true);
    content.addSubview(accessory_);
}

// On a screen 375 wide the text gets 285 without a label picture and 250 with one.
double ZOPExpressCell::addressWidth(const ZOPExpress& express) {
    return ui::Screen::bounds().width() -
           (ZOPExpressLabel::hasImage(express.express_type) ? kLabelNarrower : kPlainNarrower);
}

double ZOPExpressCell::RQCellHeightWithModel(const ZOPExpress& express) {
    // The row height counts any positive label as narrowing the text, as the list always has.
    const double width =
        ui::Screen::bounds().width() - (express.express_type > 0 ? kLabelNarrower : kPlainNarrower);
    return sizeWithMaxWidth(addressText(express.express), width, kAddressLines).height + kHeightAddition;
}

// A city id of 0 accepts every address, whatever its deliverable flag says.
bool ZOPExpressCell::isInRange(const ZOPExpress& express, std::int64_t cityId) {
    return cityId == 0 || express.deliverable != 0;
}

void ZOPExpressCell::setExpress(const ZOPExpress& express, bool isSelected) {
    express_ = express;
    nameL_->setText(express.name);
    // Fits the label first to learn the name's width, then restores the fixed position and height.
    // The number follows it: a name 42 wide puts the number at 20 + 42 + 5 = 67.
    nameL_->sizeToFit();
    nameL_->setFrame(ui::Rect(kLeft, kNameTop, nameL_->frame().width(), kNameHeight));
    mobileL_->setText(express.mobile);
    mobileL_->setFrame(ui::Rect(nameL_->frame().maxX() + kMobileGap, kNameTop, kMobileWidth, kNameHeight));

    const bool labelled = ZOPExpressLabel::hasImage(express.express_type);
    markV_->setHidden(!labelled);
    ZOPExpressLabel::showIn(*markV_, express.express_type);
    const double addressLeft = labelled ? kLeft + kMarkWidth + kMobileGap : kLeft;
    const double addressTop = nameL_->frame().maxY() + kAddressGap;
    const ui::Size size =
        sizeWithMaxWidth(addressText(express.express), addressWidth(express), kAddressLines);
    adressL_->setText(express.express);
    adressL_->setFrame(ui::Rect(addressLeft, addressTop, addressWidth(express), size.height));
    // Centres the picture on the text block. The address starts at 10 + 18 + 4 = 32, so a text 28
    // high puts the 12 high picture at 32 + 8 = 40.
    markV_->setFrame(ui::Rect(kLeft, addressTop + (size.height - kMarkHeight) / 2, kMarkWidth, kMarkHeight));

    const bool inRange = isInRange(express, cityId_);
    undeliveLabel_->setHidden(inRange);
    if (inRange && isSelected) {
        setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named(ZOPExpressTexts::kSelectedImage)));
    } else {
        // Clears the mark explicitly, because a reused cell may still carry it from an earlier
        // address.
        setAccessoryView(nullptr);
    }
    // The divider hangs below the address frame just changed, so it has to be placed again.
    setNeedsLayout();
}

void ZOPExpressCell::layoutSubviews() {
    // The base class lays out first, and the content view's bounds are read only afterwards.
    ui::TableViewCell::layoutSubviews();
    const ui::View& content = contentView();
    const double contentWidth = content.bounds().width();
    const double middle = content.bounds().height() / 2;
    // The divider's lower edge lies kLineGap below the address, which for a text of height h is 32
    // + h + 12 = h + 44, the row height.
    line_->setFrame(ui::Rect(0, adressL_->frame().maxY() + kLineGap - theme::kHairline,
                             ui::Screen::bounds().width(), theme::kHairline));
    undeliveLabel_->setFrame(ui::Rect(contentWidth - kEdgeInset - kOutOfRangeWidth,
                                      middle - kOutOfRangeHeight / 2, kOutOfRangeWidth, kOutOfRangeHeight));
    // Keeps the arrow's own size and changes only its position.
    const ui::Size arrow = accessory_->frame().size;
    accessory_->setFrame(ui::Rect(contentWidth - kEdgeInset - arrow.width, middle - arrow.height / 2,
                                  arrow.width, arrow.height));
    accessory_->setHidden(!isEditing());
    // While editing the arrow stands in for the selected mark.
    if (accessoryView()) accessoryView()->setHidden(isEditing());
    // The arrow and the out-of-range mark share the same right edge and vertical middle, so the
    // mark gives way while editing. Outside editing the range is judged again from the stored
    // address.
    undeliveLabel_->setHidden(isEditing() || isInRange(express_, cityId_));
}
