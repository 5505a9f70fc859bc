#include "app/Home/ZOPTeamView.h"

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPHomeStyle.h"
#include "platform/ui/text/AttributedString.h"

namespace {

constexpr double kTagHeight = 13;
constexpr double kTagGap = 5;

ui::Font priceFont(double size) {
    return ui::Font::named(ZOPTeamView::kPriceFont, size);
}

}  // namespace

ZOPTeamView::ZOPTeamView(const ui::Rect& frame) : ui::View(frame) {
    const double w = frame.width();
    setBackgroundColor(ui::Color::white());
    image_ = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 92, 92));
    image_->setContentMode(ui::ContentMode::ScaleAspectFill);
    image_->setClipsToBounds(true);
    image_->layer().setCornerRadius(2);
    addSubview(image_);
    const double left = right(*image_) + 10;
    title_ = std::make_shared<ui::Label>(ui::Rect(left, 10, w - right(*image_) - 20, 20));
    title_->setFont(ui::Font::system(14));
    title_->setTextColor(ZOPHouseStyle::bodyTextColor());
    addSubview(title_);
    price_ = std::make_shared<ui::Label>(ui::Rect(left, bottom(*title_) + 8, 0, 20));
    addSubview(price_);
    oldMoney_ = std::make_shared<UILabelStrikeThrough>();
    oldMoney_->setFont(priceFont(12));
    oldMoney_->setTextColor(ZOPHomeStyle::struckPriceColor());
    oldMoney_->setText("¥ 12.0");
    addSubview(oldMoney_);
    const double tagTop = bottom(*image_) - kTagHeight;
    const auto tag = [&](const char* text) {
        auto label = std::make_shared<ZOPCoinLabel>(ui::Rect(left, tagTop, 0, kTagHeight));
        label->setText(text);
        addSubview(label);
        return label;
    };
    limtLabel_ = tag(kLimitText);
    productNumber_ = tag(kLowStockText);
    toHome_ = tag(kToHomeText);
    auto line = lineWithWidth(w, ZOPHouseStyle::separatorColor());
    setBottom(*line, RQCellHeight());
    addSubview(line);
}

void ZOPTeamView::setTeam(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    if (!team) return;
    rq_setImageWithURL(*image_, team->image0, ui::Image::named(kPlaceholder));
    title_->setText(team->title);

    const ui::Color orange = ZOPHomeStyle::orangeColor();
    ui::AttributedString price("¥ ", {.font = priceFont(14), .color = orange});
    price.append(ui::AttributedString(team->team_price(), {.font = priceFont(20), .color = orange}));
    price_->setAttributedText(price);
    // Measured afresh: a reused tile's earlier width must not cut a longer price.
    setWidth(*price_, 0);
    price_->sizeToFit();
    setHeight(*price_, 20);

    oldMoney_->setText("¥" + team->market_price());
    setWidth(*oldMoney_, 0);
    oldMoney_->sizeToFit();
    setLeft(*oldMoney_, right(*price_) + 5);
    setBottom(*oldMoney_, bottom(*price_) - 1);

    // Tags from the title's left edge, 5 points apart; the delivery mode always shows.
    double x = left(*title_);
    limtLabel_->setHidden(team->tag < 1);
    if (!limtLabel_->isHidden()) x = right(*limtLabel_) + kTagGap;
    productNumber_->setHidden(team->display_number == 0);
    if (!productNumber_->isHidden()) {
        setLeft(*productNumber_, x);
        x = right(*productNumber_) + kTagGap;
    }
    toHome_->setText(team->tohome == "Y" ? kToHomeText : kAtShopText);
    setLeft(*toHome_, x);
}
