/*
 * Lays out one item tile from its width and fills it from a team. The constructor stacks a square
 * picture, the name and the price, and puts the discount mark over the picture with its label
 * inside. setTeam then changes the content without moving a view, so one tile can serve many
 * teams.
 */
#include "app/Shared/ZOPPartnerListView.h"

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Screen.h"

double ZOPPartnerListView::tileWidth() {
    // The 40 is two outer margins and two gaps of 10 each; a 400-point screen gives 120.
    return (ui::Screen::bounds().width() - 40) / 3;
}

double ZOPPartnerListView::RQCellHeight() {
    // The 50 is 8 + 20 for the name and 6 + 16 for the price, so it must follow the constructor's
    // offsets.
    return tileWidth() + 50;
}

ZOPPartnerListView::ZOPPartnerListView(const ui::Rect& frame) : ui::View(frame) {
    const double w = frame.size.width;
    imageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, w));
    imageView_->setImage(ui::Image::named(kPlaceholder));
    addSubview(imageView_);
    markImage_ = std::make_shared<ui::ImageView>(ui::Image::named(kMarkImage));
    markImage_->setHidden(true);
    imageView_->addSubview(markImage_);
    const ui::Size mark = markImage_->frame().size;
    markLabel_ = rq_labelWithFrame(ui::Rect(0, 0, mark.width - 5, mark.height), theme::font(14),
                                   ui::Color::white(), 1);
    markImage_->addSubview(markLabel_);
    nameLabel_ = rq_labelWithFrame(ui::Rect(0, w + 8, w, 20), theme::font(13), theme::darkText());
    addSubview(nameLabel_);
    priceLabel_ =
        rq_labelWithFrame(ui::Rect(0, bottom(*nameLabel_) + 6, w, 16), theme::font(14), theme::priceOrange());
    addSubview(priceLabel_);
}

void ZOPPartnerListView::setTeam(std::shared_ptr<ZOPTeam> team) {
    team_ = std::move(team);
    // A null team leaves the old picture and texts in place, but team() is then null and the shop
    // cell ignores the tap.
    if (!team_) return;
    rq_setImageWithURL(*imageView_, team_->image0, ui::Image::named(kPlaceholder));
    nameLabel_->setText(team_->title);
    priceLabel_->setText(texts::yuan + team_->team_price());
    markImage_->setHidden(team_->team_tag_value.empty());
    markLabel_->setText(team_->team_tag_value);
}
