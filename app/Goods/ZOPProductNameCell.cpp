/*
 * Shows an item's name, its prices with the remaining stock, and a label for home or shop service,
 * as three blocks stacked under each other. The constructor builds the views once; show refills
 * them for each item and works downwards, because each block is placed from the bottom of the one
 * above. The row height is computed separately from the same title measurement, so a change to the
 * layout must be made in both places.
 */
#include "app/Goods/ZOPProductNameCell.h"

#include <cmath>
#include <string>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPItemTitle.h"
#include "app/Goods/ZOPSaleRowTexts.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kStripHeight = 35.0;

}  // namespace

double ZOPProductNameCell::RQCellHeightWithModel(const std::any& model) {
    // Casting through the pointer gives null for an empty model or one of another type instead of
    // throwing, and such a model is then measured like a missing item.
    const auto* team = std::any_cast<std::shared_ptr<ZOPTeam>>(&model);
    // The 80 is the margin of 10 above the title plus two strips of 35. A title 41.3 high gives 42
    // + 80 = 122.
    return std::ceil(ZOPItemTitleHeight(itemOf(team ? *team : nullptr).title)) + 80;
}

ZOPProductNameCell::ZOPProductNameCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto& content = contentView();

    paroductNameLabel_ =
        rq_labelWithFrame(ui::Rect(10, 10, w - 20, 30), ZOPItemTitleFont(), theme::darkText());
    // Zero lifts the limit on lines, so a long title wraps; show sets the height that it needs.
    paroductNameLabel_->setNumberOfLines(0);
    content.addSubview(paroductNameLabel_);

    productView_ = std::make_shared<ui::View>(ui::Rect(0, bottom(*paroductNameLabel_), w, kStripHeight));
    productView_->setBackgroundColor(ui::Color::white());
    content.addSubview(productView_);

    productNowMoneyLabel_ =
        rq_labelWithFrame(ui::Rect(10, 0, 100, 25), theme::priceFont(19), theme::priceOrange());
    productNowMoneyLabel_->setText("¥12.00");
    productView_->addSubview(productNowMoneyLabel_);

    productOldMoneyLabel_ =
        rq_labelWithFrame<UILabelStrikeThrough>(ui::Rect(right(*productNowMoneyLabel_) + 10, 10, 100, 15),
                                                theme::priceFont(14), theme::lightGreyText());
    productOldMoneyLabel_->setTextColor(theme::lightGreyText());
    productOldMoneyLabel_->setText("¥24.00");
    productView_->addSubview(productOldMoneyLabel_);

    productNumberLabel_ = rq_labelWithFrame(ui::Rect(0, 0, 100, 15), theme::font(12), theme::greyText(), 2);
    setRight(*productNumberLabel_, w - 10);
    setBottom(*productNumberLabel_, bottom(*productOldMoneyLabel_));
    productView_->addSubview(productNumberLabel_);

    // Twelve shorter than the screen and moved in by 12, so the line reaches the right edge.
    spaceLine_ = lineWithWidth(w - 12, theme::hairline());
    setLeft(*spaceLine_, 12);
    setNoneCeilfBottom(*spaceLine_, kStripHeight);
    productView_->addSubview(spaceLine_);

    imageLabelView_ = std::make_shared<ui::View>(ui::Rect(0, bottom(*productView_), w, kStripHeight));
    imageLabelView_->setBackgroundColor(ui::Color::white());
    content.addSubview(imageLabelView_);

    toHome_ = std::make_shared<JTImageLabel>(ui::Rect(10, 0, 100, kStripHeight));
    toHome_->setRound(true);
    toHome_->setSpace(3);
    toHome_->textLabel().setFont(theme::font(12));
    toHome_->textLabel().setTextColor(theme::greyText());
    toHome_->imageView().setImage(ui::Image::named("icon_draw"));
    toHome_->textLabel().setText(texts::toHome);
    imageLabelView_->addSubview(toHome_);
}

void ZOPProductNameCell::show(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    const ZOPTeam& item = itemOf(team);

    paroductNameLabel_->setText(item.title);
    // Not rounded up here as it is in RQCellHeightWithModel, so the blocks end less than one point
    // above the row's bottom.
    setHeight(*paroductNameLabel_, ZOPItemTitleHeight(item.title));
    setTop(*productView_, bottom(*paroductNameLabel_));

    ui::TextAttributes sign;
    sign.font = theme::priceFont(19);
    sign.color = theme::priceOrange();
    // Copied from the sign's attributes, so the amount differs in font size alone.
    ui::TextAttributes amount = sign;
    amount.font = theme::priceFont(30);
    ui::AttributedString price("¥ ", sign);
    price.append(ui::AttributedString(item.team_price(), amount));
    productNowMoneyLabel_->setAttributedText(price);
    // The old price, and through it the stock text, is placed from this label's edges, so its size
    // must be final before they are positioned.
    productNowMoneyLabel_->sizeToFit();
    // The large figures' line is a little taller in our fonts than the strip; the price keeps to the strip.
    if (height(*productNowMoneyLabel_) > kStripHeight) setHeight(*productNowMoneyLabel_, kStripHeight);

    productOldMoneyLabel_->setText("¥" + item.market_price());
    productOldMoneyLabel_->sizeToFit();
    // If the price ends at 90 with its bottom at 35, the old price starts at 95 and ends at 32.
    // Both edges are set after sizeToFit, which changes the size they depend on.
    setLeft(*productOldMoneyLabel_, right(*productNowMoneyLabel_) + 5);
    setBottom(*productOldMoneyLabel_, bottom(*productNowMoneyLabel_) - 3);

    setTop(*imageLabelView_, bottom(*productView_));

    // Visibility is set in both branches because a reused cell still has the state of its previous
    // item.
    if (item.display_number != 0) {
        productNumberLabel_->setHidden(false);
        productNumberLabel_->setText(texts::onlyLeft + std::to_string(item.last_number()) + texts::portions);
        productNumberLabel_->sizeToFit();
        // Fitting changes the width, so the right edge is set again: on a screen 320 wide, a text
        // of 60 runs from 250 to 310.
        setRight(*productNumberLabel_, ui::Screen::bounds().width() - 10);
        setBottom(*productNumberLabel_, bottom(*productOldMoneyLabel_));
    } else {
        productNumberLabel_->setHidden(true);
    }

    // Exactly "Y" selects the home text; any other value, an empty one included, gives the shop
    // text.
    toHome_->textLabel().setText(item.tohome == "Y" ? texts::toHome : texts::toShop);
    setLeft(*toHome_, 10);
    toHome_->sizeToFit();
}
