#include "app/Goods/ZOPPartnerTeamCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPHomeStyle.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kInset = 8.0;
constexpr double kTagWidth = 40.0;
constexpr double kTagHeight = 13.0;
constexpr double kTagSpacing = 4.0;

ui::Font priceFont() {
    return ui::Font::named("HelveticaNeue", 20);
}

ui::Font marketFont() {
    return ui::Font::named("HelveticaNeue", 12);
}

std::shared_ptr<ZOPCoinLabel> makeTag(double x, double y, const char* text) {
    auto label = std::make_shared<ZOPCoinLabel>(ui::Rect(x, y, kTagWidth, kTagHeight));
    label->setText(text);
    return label;
}

double textWidth(const ui::Font& font, const std::string& text) {
    return text.empty() ? 0.0 : font.widthOfText(text);
}

}  // namespace

double ZOPPartnerTeamCell::tagGap() {
    return ui::Screen::bounds().width() > 320 ? 5.0 : 2.0;
}

ZOPPartnerTeamCell::ZOPPartnerTeamCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {
    const double w = frame.width();
    setBackgroundColor(ui::Color::white());
    layer().setCornerRadius(4);
    setClipsToBounds(true);
    auto& content = contentView();

    image_ = rq_imageViewWithFrame(ui::Rect(0, 0, w, w));
    content.addSubview(image_);
    title_ = rq_labelWithFrame(ui::Rect(kInset, w + 4, w - 2 * kInset, 35), ui::Font::system(14),
                               ZOPHouseStyle::bodyTextColor());
    title_->setNumberOfLines(2);
    content.addSubview(title_);
    price_ = rq_labelWithFrame(ui::Rect(kInset, bottom(*title_) + 4, 80, 20),
                               ui::Font::named("HelveticaNeue", 19), ZOPHomeStyle::orangeColor());
    content.addSubview(price_);
    market_price_ = rq_labelWithFrame<UILabelStrikeThrough>(
        ui::Rect(right(*price_), top(*price_) + 5, 50, 15), marketFont(), ZOPHomeStyle::struckPriceColor());
    market_price_->setTextColor(ZOPHomeStyle::struckPriceColor());
    content.addSubview(market_price_);

    limtLabel_ = makeTag(kInset, bottom(*price_) + 10, kLimitTag);
    productNumber_ = makeTag(right(*limtLabel_) + kTagSpacing, top(*limtLabel_), kStockTag);
    toHome_ = makeTag(right(*productNumber_) + kTagSpacing, top(*limtLabel_), kToHomeTag);
    for (const auto& label : {limtLabel_, productNumber_, toHome_}) content.addSubview(label);
}

void ZOPPartnerTeamCell::setTeam(std::shared_ptr<ZOPTeam> team) {
    team_ = std::move(team);
    const ZOPTeam empty;
    const ZOPTeam& item = team_ ? *team_ : empty;
    rq_setImageWithURL(*image_, item.image0, ui::Image::named(kPlaceholder));
    title_->setText(item.title);

    ui::TextAttributes sign;
    sign.font = ui::Font::named("HelveticaNeue", 14);
    sign.color = ZOPHomeStyle::orangeColor();
    ui::TextAttributes amount = sign;
    amount.font = priceFont();
    ui::AttributedString money("¥ ", sign);
    money.append(
        ui::AttributedString(item.rawTeam_price.empty() ? std::string() : item.team_price(), amount));
    price_->setAttributedText(money);
    setWidth(*price_, textWidth(priceFont(), price_->text()));
    setLeft(*price_, left(*title_));

    market_price_->setText("¥" + item.market_price());
    setWidth(*market_price_, textWidth(marketFont(), market_price_->text()));
    setBottom(*market_price_, bottom(*price_));
    setLeft(*market_price_, right(*price_) + 5);

    const double gap = tagGap();
    double x = left(*title_);
    limtLabel_->setHidden(item.tag < 1);
    if (item.tag >= 1) x += width(*limtLabel_) + gap;
    productNumber_->setHidden(item.display_number == 0);
    if (item.display_number != 0) {
        setLeft(*productNumber_, x);
        x += width(*productNumber_) + gap;
    }
    toHome_->setText(item.tohome == "Y" ? kToHomeTag : kAtShopTag);
    setLeft(*toHome_, x);
}
