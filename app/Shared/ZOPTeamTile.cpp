/*
 * Builds a goods tile's parts once and refills them for each item shown. The constructor adds the
 * subviews at the host's frames; show() can then run repeatedly on the same tile, so it sets
 * texts, widths, hidden flags and places anew. Its steps build on each other: the price's text
 * gives its width, that width places the struck price, and the tags are laid out from left to
 * right.
 */
#include "app/Shared/ZOPTeamTile.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/text/AttributedString.h"

namespace {

std::shared_ptr<ZOPCoinLabel> makeTag(ui::View& host, ui::Point place, const char* text) {
    auto tag = std::make_shared<ZOPCoinLabel>(ui::Rect(place.x, place.y, 0, ZOPTeamTile::kTagHeight));
    tag->setText(text);
    host.addSubview(tag);
    return tag;
}

}  // namespace

ZOPTeamTile::ZOPTeamTile(ui::View& host, const Frames& frames) {
    image_ = rq_imageViewWithFrame(frames.image);
    host.addSubview(image_);
    title_ = rq_labelWithFrame(frames.title, theme::font(14), theme::darkText());
    host.addSubview(title_);
    price_ = rq_labelWithFrame(frames.price, std::nullopt, std::nullopt);
    host.addSubview(price_);
    struckPrice_ = rq_labelWithFrame<UILabelStrikeThrough>(frames.struckPrice, theme::priceFont(12),
                                                           theme::lightGreyText());
    host.addSubview(struckPrice_);
    limitTag_ = makeTag(host, frames.tags, kLimitTag);
    stockTag_ = makeTag(host, frames.tags, kStockTag);
    serveTag_ = makeTag(host, frames.tags, texts::toHome);
}

void ZOPTeamTile::show(const ZOPTeam& team, const Look& look) const {
    rq_setImageWithURL(*image_, team.image0, ui::Image::named(kPlaceholder));
    title_->setText(team.title);

    const ui::Color orange = theme::priceOrange();
    ui::AttributedString price("¥ ", {.font = theme::priceFont(14), .color = orange});
    const bool blank = look.blankWithoutPrice && team.rawTeam_price.empty();
    price.append(ui::AttributedString(blank ? std::string() : team.team_price(),
                                      {.font = theme::priceFont(20), .color = orange}));
    price_->setAttributedText(price);
    struckPrice_->setText("¥" + team.market_price());
    // Measured afresh: a reused tile's earlier widths must not cut longer prices.
    if (look.fittedPrices) {
        setWidth(*price_, price_->sizeThatFits(ui::Size()).width);
        struckPrice_->sizeToFit();
    } else {
        // The whole text is measured at 20 points although "¥ " is drawn at 14, so the label comes
        // out slightly wider than its text.
        setWidth(*price_, theme::priceFont(20).widthOfText(price_->text()));
        setWidth(*struckPrice_, struckPrice_->font().widthOfText(struckPrice_->text()));
    }
    // Needs the sizes set above. With the price ending at 100 and its bottom at 60, a lift of 2
    // puts the struck price's left at 105 and its bottom at 58.
    setLeft(*struckPrice_, right(*price_) + 5);
    setBottom(*struckPrice_, bottom(*price_) - look.struckLift);

    // The limit tag keeps its place; the delivery mode always shows.
    double x = left(*limitTag_);
    limitTag_->setHidden(team.tag < 1);
    // x is where the next shown tag starts. A limit tag at 10, 50 wide, with a gap of 4 moves x to
    // 64; a hidden one leaves x at 10, so the next tag takes its place.
    if (!limitTag_->isHidden()) x = right(*limitTag_) + look.tagGap;
    stockTag_->setHidden(team.display_number == 0);
    if (!stockTag_->isHidden()) {
        setLeft(*stockTag_, x);
        x = right(*stockTag_) + look.tagGap;
    }
    serveTag_->setText(team.tohome == "Y" ? texts::toHome : texts::toShop);
    setLeft(*serveTag_, x);
}
