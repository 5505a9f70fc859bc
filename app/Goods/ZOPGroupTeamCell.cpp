/*
 * Lays out a picture with a title, a price and a line of cities beside it, sized by their text.
 * The constructor builds the views with provisional frames, and setTeam() fills and places them
 * again for each item. The order there matters: the price is fitted first, the title takes the
 * width left over, and the cities hang below the fitted title.
 */
#include "app/Goods/ZOPGroupTeamCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kPlaceholder = "default_image1";

std::string joined(const std::vector<std::string>& names, const std::string& separator) {
    std::string text;
    // Two names "A" and "B" give "A、B", with no separator before the first; an empty list gives an
    // empty string.
    for (const auto& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}

}  // namespace

ZOPGroupTeamCell::ZOPGroupTeamCell(std::string reuseIdentifier)
    : ZOPBaseTableViewCell(Style::Default, std::move(reuseIdentifier)) {
    const double w = ui::Screen::bounds().width();
    setSelectionStyle(SelectionStyle::None);
    image_ = std::make_shared<ui::ImageView>(ui::Image::named(kPlaceholder));
    image_->setFrame(ui::Rect(10, 10, 50, 50));
    contentView().addSubview(image_);
    titleLabel_ = rq_labelWithFrame(ui::Rect(70, 10, 100, 30), theme::font(14), theme::darkText());
    titleLabel_->setNumberOfLines(2);
    contentView().addSubview(titleLabel_);
    moneyLabel_ = rq_labelWithFrame(ui::Rect(0, 10, 100, 15), theme::priceFont(15), theme::darkText());
    moneyLabel_->setTextAlignment(ui::TextAlignment::Right);
    setRight(*moneyLabel_, w - 10);
    contentView().addSubview(moneyLabel_);
    adressLabel_ = rq_labelWithFrame(ui::Rect(70, 40, 100, 20), theme::font(14), theme::greyText());
    contentView().addSubview(adressLabel_);
    // Nothing on the row is pressed: it is read whole (the item, its price, its cities) in its turn.
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitSummaryElement);
}

void ZOPGroupTeamCell::setTeam(std::shared_ptr<ZOPTeam> team, const std::vector<std::string>& cities) {
    team_ = std::move(team);
    const double w = ui::Screen::bounds().width();
    rq_setImageWithURL(*image_, team_ ? team_->image0 : std::string(), ui::Image::named(kPlaceholder));
    moneyLabel_->setText(team_ ? "¥" + team_->team_price() : std::string());
    moneyLabel_->sizeToFit();
    // Fitting changed the label's width, so its right edge is set again to stay 10 points from the
    // screen's edge.
    setRight(*moneyLabel_, w - 10);

    // The 40 is four gaps of 10: before the picture, between picture and title, between title and
    // price, and after the price. On a 320-point screen with a price 60 wide the text gets 320 -
    // 50 - 60 - 40 = 170, running from 70 to 240, and the price starts at 250.
    const double textWidth = w - width(*image_) - width(*moneyLabel_) - 40;
    // The full width is given back before each fit, since the last sizeToFit() may have left the
    // label shaped for another item's title.
    titleLabel_->setFrame(ui::Rect(right(*image_) + 10, 10, textWidth, 30));
    titleLabel_->setText(team_ ? team_->title : std::string());
    titleLabel_->sizeToFit();
    adressLabel_->setFrame(ui::Rect(left(*titleLabel_), bottom(*titleLabel_) + 5, textWidth, 20));
    adressLabel_->setText(stringWithValues(kCitiesText, {joined(cities, kCitySeparator)}));
    adressLabel_->sizeToFit();
}
