/*
 * Lays out an item's notes, introduction and pictures from top to bottom, and computes the height
 * of that same layout before a cell exists. RQCellHeightWithModel and show share textHeight and
 * pictureHeight for the variable parts, while the fixed gaps are written in both. A change to a
 * gap in the constructor or in show therefore has to be matched in the height's constants, or the
 * last picture is cut off or followed by a blank strip.
 */
#include "app/Goods/ZOPTeamIntroductionCell.h"

#include <cmath>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kTextFontSize = 13.0;

double screenWidth() {
    return ui::Screen::bounds().width();
}

std::shared_ptr<ui::ImageView> bullet(double x, double y) {
    auto view = std::make_shared<ui::ImageView>(ui::Rect(x, y, 4, 4));
    view->setImage(ui::Image::named("icon_circle"));
    return view;
}

}  // namespace

double ZOPTeamIntroductionCell::textHeight(const std::string& text) {
    if (text.empty()) return 0;
    ui::TextAttributes attributes;
    // The font and the width of W - 30 must stay those of the two body labels, or the measured
    // height no longer fits the text they draw.
    attributes.font = theme::font(kTextFontSize);
    return std::ceil(ui::AttributedString(text, attributes).boundingSize(screenWidth() - 30).height);
}

double ZOPTeamIntroductionCell::pictureHeight(const std::string& url) {
    const double w = screenWidth();
    // The fallback keeps a 4:3 shape: at a width of 320 it is 240, at 375 it is 281.25 rounded up
    // to 282.
    return imageHeightWithUrl(url, w, std::ceil(w / 320 * 240));
}

double ZOPTeamIntroductionCell::RQCellHeightWithModel(const std::any& model) {
    // The pointer form of any_cast yields null for an empty model or one of another type instead
    // of throwing.
    const auto* team = std::any_cast<std::shared_ptr<ZOPTeam>>(&model);
    const ZOPTeam& item = itemOf(team ? *team : nullptr);
    double height = textHeight(item.summary);
    for (const auto& url : item.imagesArr) height += pictureHeight(url);
    // The 60 is 20 above the heading, 15 for it, 15 to the text and 10 below. The 110 is 20 + 13 +
    // 15 down to the notes, 22 + 15 for the gap and heading after them, then 15 to the text and 10
    // below.
    return item.vuz != 0 ? height + 60 : height + textHeight(item.use_rule) + 110;
}

ZOPTeamIntroductionCell::ZOPTeamIntroductionCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double w = screenWidth();
    auto& content = contentView();
    content.setBackgroundColor(ui::Color::white());
    content.addSubview(lineWithWidth(w, theme::hairline()));

    const ui::Font heading = theme::boldFont(kTextFontSize);
    const ui::Font body = theme::font(kTextFontSize);
    ruleLabel_ = rq_labelWithFrame(ui::Rect(10, 20, 200, 13), heading, theme::greyText());
    ruleLabel_->setText("使用须知");
    content.addSubview(ruleLabel_);
    // The bullet starts 5 lower than the text beside it, which puts it next to the first line.
    circleImage_ = bullet(10, bottom(*ruleLabel_) + 20);
    content.addSubview(circleImage_);
    // The height of 100 is provisional; show sets the measured one. The x comes to 10 + 4 + 10 =
    // 24, the same as the introduction text's.
    remarkLabel_ = rq_labelWithFrame(
        ui::Rect(right(*circleImage_) + 10, bottom(*ruleLabel_) + 15, w - 30, 100), body, theme::darkText());
    remarkLabel_->setNumberOfLines(0);
    content.addSubview(remarkLabel_);
    introductLabel_ =
        rq_labelWithFrame(ui::Rect(10, bottom(*remarkLabel_) + 22, 100, 15), heading, theme::greyText());
    introductLabel_->setText("商品介绍");
    content.addSubview(introductLabel_);
    remarkImage_ = bullet(10, bottom(*introductLabel_) + 20);
    content.addSubview(remarkImage_);
    introductContontLabel_ = rq_labelWithFrame(ui::Rect(24, 10, w - 30, 100), body, theme::darkText());
    introductContontLabel_->setNumberOfLines(0);
    content.addSubview(introductContontLabel_);
}

// Positions chain downwards, each taken from the bottom of the view above, so the steps must keep
// this order. Both branches set whatever the other changes, because a reused cell may have shown
// the other kind of item before.
void ZOPTeamIntroductionCell::show(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    const ZOPTeam& item = itemOf(team);
    const double w = screenWidth();

    // Items of the flash-sale shop have no usage notes; every other kind is laid out as a shop item.
    const bool flashSale = item.vuz != 0;
    ruleLabel_->setHidden(flashSale);
    remarkLabel_->setHidden(flashSale);
    circleImage_->setHidden(flashSale);
    if (flashSale) {
        // With the notes hidden, the introduction heading moves up to where the notes' heading
        // stands.
        setTop(*introductLabel_, 20);
        remarkImage_->setHidden(item.summary.empty());
    } else {
        remarkImage_->setHidden(false);
        remarkLabel_->setText(item.use_rule);
        setHeight(*remarkLabel_, textHeight(item.use_rule));
        setTop(*introductLabel_, bottom(*remarkLabel_) + 22);
    }

    introductContontLabel_->setText(item.summary);
    setTop(*introductContontLabel_, bottom(*introductLabel_) + 15);
    setHeight(*introductContontLabel_, textHeight(item.summary));
    setTop(*remarkImage_, bottom(*introductLabel_) + 20);

    // A reused cell still carries the previous item's pictures, which would otherwise stay beneath
    // or below the new ones.
    for (const auto& picture : pictures_) picture->removeFromSuperview();
    pictures_.clear();
    // For a shop item with notes 32 high and an introduction 48 high, the first picture starts at
    // 110 + 32 + 48 = 190.
    double y = bottom(*introductContontLabel_) + 10;
    for (const auto& url : item.imagesArr) {
        const double h = pictureHeight(url);
        auto picture = rq_imageViewWithFrame(ui::Rect(0, y, w, h));
        rq_setImageWithURL(*picture, url, ui::Image::named("default_image2"));
        contentView().addSubview(picture);
        pictures_.push_back(picture);
        // Pictures follow each other without a gap, as the plain sum in RQCellHeightWithModel
        // expects.
        y += h;
    }
}
