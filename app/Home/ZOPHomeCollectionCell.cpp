/*
 * Draws a deal card from fixed subviews: the constructor places them for the current screen width,
 * and setTeam later only changes texts, picture and the two price positions. An entry from the
 * carousel passes through setImageItem, which takes the deal out of it first. The prices are
 * placed last, since their positions depend on how wide the new texts turn out.
 */
#include "app/Home/ZOPHomeCollectionCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Screen.h"

ZOPHomeCollectionCell::ZOPHomeCollectionCell() {
    const double w = ui::Screen::bounds().width();
    contentView().setBackgroundColor(ui::Color::clear());
    auto box = std::make_shared<ui::View>(ui::Rect(10, 0, w - 20, 100));
    box->setBackgroundColor(ui::Color::white());
    box->layer().setBorderWidth(theme::kHairline);
    box->layer().setBorderColor(theme::hairline());
    contentView().addSubview(box);
    // The texts stop where the picture starts: on a 375-point screen the box is 355 wide, this
    // label runs from 10 to 255 and the picture from 255 to 355.
    titleL_ = rq_labelWithFrame(ui::Rect(10, 10, w - 130, 16), theme::font(14), theme::darkText());
    box->addSubview(titleL_);
    subTitleL_ = rq_labelWithFrame(ui::Rect(10, 36, w - 130, 14), theme::font(12), theme::greyText());
    box->addSubview(subTitleL_);
    moneyL_ =
        rq_labelWithFrame(ui::Rect(10, 60, (w - 130) / 2, 20), theme::priceFont(18), theme::priceOrange());
    box->addSubview(moneyL_);
    oldMoneyL_ = rq_labelWithFrame<UILabelStrikeThrough>(ui::Rect(right(*moneyL_), 64, (w - 130) / 2, 14),
                                                         theme::priceFont(12), std::nullopt);
    oldMoneyL_->setTextColor(theme::lightGreyText());
    box->addSubview(oldMoneyL_);
    imageV_ = rq_imageViewWithFrame(ui::Rect(0, 0, 100, 100));
    setRight(*imageV_, box->bounds().width());
    imageV_->setImage(ui::Image::named(kPlaceholder));
    box->addSubview(imageV_);
}

void ZOPHomeCollectionCell::setImageItem(const std::shared_ptr<RQScrollViewItem>& item, const ui::Image&) {
    // The pointer form of any_cast gives null on another type instead of throwing, so an
    // unsuitable entry leaves the card as it was.
    const auto* team = item ? std::any_cast<std::shared_ptr<ZOPTeam>>(&item->userInfo) : nullptr;
    if (team && *team) setTeam(*team);
}

void ZOPHomeCollectionCell::setTeam(std::shared_ptr<ZOPTeam> team) {
    team_ = std::move(team);
    rq_setImageWithURL(*imageV_, team_->image0, ui::Image::named(kPlaceholder));
    titleL_->setText(team_->title);
    subTitleL_->setText(team_->title2);
    moneyL_->setText("¥" + team_->team_price());
    moneyL_->sizeToFit();
    oldMoneyL_->setText("¥" + team_->market_price());
    oldMoneyL_->sizeToFit();
    oldMoneyL_->sizeToFit();  // places the line through the fitted text
    // Both labels must be fitted before this: a price ending at x = 70 puts the old one at 75, its
    // bottom 2 points higher.
    setBottom(*oldMoneyL_, bottom(*moneyL_) - 2);
    setLeft(*oldMoneyL_, right(*moneyL_) + 5);
}
