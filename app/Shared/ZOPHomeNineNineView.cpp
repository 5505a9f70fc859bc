/*
 * Draws an item tile with picture, title, prices and a quantity stepper tied to the shopping cart.
 * The constructor builds the views once; setData fills them and lays them out from the title's
 * measured height. Quantities flow both ways: a cart notification refreshes the stepper, and a
 * stepper change passes through changeNum to the delegate and the cart line. The static height
 * method repeats the layout sums of setData, so the two must change together.
 */
#include "app/Shared/ZOPHomeNineNineView.h"

#include <string>

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kPlaceholder = "default_image4";
constexpr const char* kMarkImage = "discount_big_mark";
constexpr double kTitleFontSize = 15.0;
constexpr double kStepperMax = 10000;

double screenWidth() {
    return ui::Screen::bounds().width();
}

// The title's height in two lines at most of the tile's width (a missing title measures as an empty one).
double titleHeight(const std::string& title) {
    // Font, width and line limit must match those of the title label, because both the row height
    // and the label's height come from this measurement.
    ui::TextAttributes attributes;
    attributes.font = theme::font(kTitleFontSize);
    return ceilToPoint(
        sizeWithMaxWidth(ui::AttributedString(title, attributes), screenWidth() - 20, 2).height);
}

double pictureHeight() {
    // The picture is half as high as it is wide: on a screen 320 wide it is 300 by 150.
    return (screenWidth() - 20) / 2;
}

// The line of the item in the cart's own entry of its shop; none when absent.
std::shared_ptr<ZOPShopCarTeam> cartLine(const ZOPTeam& team) {
    // The cart is keyed first by shop and then by item, so a missing shop ends the search early.
    const auto& entries = ZOPSettings::sharedInstance().shopCar()->shopCarPartners();
    const auto entry = entries.find(team.partner_id);
    if (entry == entries.end()) return nullptr;
    const auto& lines = entry->second->shopCarTeams();
    const auto line = lines.find(team.id);
    return line == lines.end() ? nullptr : line->second;
}

}  // namespace

ZOPHomeNineNineView::ZOPHomeNineNineView() {
    const double width = screenWidth();
    // This height is provisional; setData replaces it once the title is known.
    setFrame(ui::Rect(0, 0, width, 0.8 * width));
    setBackgroundColor(theme::background());
    containterView_ = std::make_shared<ui::View>(bounds());
    containterView_->setBackgroundColor(ui::Color::white());
    addSubview(containterView_);
    containterView_->addSubview(lineWithWidth(width, theme::hairline()));

    imageView_ = rq_imageViewWithFrame(ui::Rect(10, 10, width - 20, pictureHeight()));
    imageView_->setImage(ui::Image::named(kPlaceholder));
    containterView_->addSubview(imageView_);
    // The frame is sized from one stamp at half its image size, and the other stamps are later
    // shown in that same frame.
    const ui::Size stampSize = ui::Image::named(kStampLate).size();
    soldOutImage_ =
        std::make_shared<ui::ImageView>(ui::Rect(0, 0, stampSize.width / 2, stampSize.height / 2));
    soldOutImage_->setCenter(ui::Point(imageView_->bounds().width() / 2, imageView_->bounds().height() / 2));
    soldOutImage_->setHidden(true);
    imageView_->addSubview(soldOutImage_);
    const ui::Image mark = ui::Image::named(kMarkImage);
    markImage_ = std::make_shared<ui::ImageView>(mark);
    setOrigin(*markImage_, ui::Point(0, 5));
    markImage_->setHidden(true);
    imageView_->addSubview(markImage_);
    markLabel_ = rq_labelWithFrame(ui::Rect(0, 0, mark.size().width - 8, mark.size().height), theme::font(16),
                                   ui::Color::white(), 1);
    markImage_->addSubview(markLabel_);

    titleLabel_ = rq_labelWithFrame(ui::Rect(10, bottom(*imageView_) + 12, width - 20, 20),
                                    theme::font(kTitleFontSize), theme::darkText());
    titleLabel_->setNumberOfLines(2);
    containterView_->addSubview(titleLabel_);
    priceLabel_ =
        rq_labelWithFrame(ui::Rect(10, bottom(*titleLabel_), 50, 30), theme::font(16), theme::red());
    containterView_->addSubview(priceLabel_);
    oldPriceLabel_ = rq_labelWithFrame<UILabelStrikeThrough>(
        ui::Rect(right(*priceLabel_), top(*priceLabel_), 80, 30), theme::font(14), std::nullopt);
    oldPriceLabel_->setTextColor(theme::lightGreyText());
    containterView_->addSubview(oldPriceLabel_);
    const ui::Rect card = containterView_->frame();
    // The stepper sits in the card's right corner: at width 375 the card is 300 high, so it starts
    // at x 255, y 230. setData later moves it level with the price.
    chooseNumView_ = std::make_shared<ZOPChooseNumView>(
        ui::Rect(card.maxX() - 120, card.maxY() - 70, 120, 60), static_cast<std::int64_t>(kStepperMax), 0);
    // The stepper belongs to the tile, so its block never outlives the tile.
    chooseNumView_->setWillChangeBlock([this](std::int64_t value) { return changeNum(value); });
    containterView_->addSubview(chooseNumView_);
    lineView_ = lineWithWidth(width, theme::hairline());
    setBottom(*lineView_, card.height());
    containterView_->addSubview(lineView_);

    // The observer goes with the tile, so `this` is valid whenever it runs.
    observer_ = core::NotificationCenter::defaultCenter().addObserver(
        kZOPShopCarChangeNotify, [this](const core::Notification& note) { onShopCarChange(note.object); });
}

double ZOPHomeNineNineView::RQCellHeightWithModel(const ZOPTeam& team) {
    // The 66 is the sum of 10 above the picture, 12 below it and 44 for the price row, as at the
    // end of setData. With a screen 320 wide and a title 20 high, the row is 20 + 150 + 66 = 236.
    return titleHeight(team.title) + pictureHeight() + 66;
}

void ZOPHomeNineNineView::setData(std::shared_ptr<ZOPTeam> team) {
    data_ = std::move(team);
    // A null item leaves the old contents on display, but cart changes and stepper taps are then
    // ignored.
    if (!data_) return;
    const ZOPTeam& item = *data_;
    rq_setImageWithURL(*imageView_, item.image6, ui::Image::named(kPlaceholder));

    // One state drives the stamp, its spoken text and the stepper's type, so they cannot disagree.
    const std::int64_t state = ZOPResidentState::teamState(item);
    switch (state) {
        case ZOPChooseNumView::kSoldOut:
            soldOutImage_->setHidden(false);
            soldOutImage_->setImage(ui::Image::named(kStampSoldOut));
            break;
        case ZOPChooseNumView::kSaleOver:
            soldOutImage_->setHidden(false);
            soldOutImage_->setImage(ui::Image::named(kStampLate));
            break;
        case ZOPChooseNumView::kNotDeliverable:
            soldOutImage_->setHidden(false);
            soldOutImage_->setImage(ui::Image::named(kStampUnsupport));
            break;
        default:
            soldOutImage_->setHidden(true);
    }
    // The stamp is read with the tile.
    ui::setAccessibilityLabel(*soldOutImage_, ZOPChooseNumView::stateText(state));

    // Hidden first so that a tile used again for an item without a tag drops the earlier mark.
    markImage_->setHidden(true);
    if (!item.team_tag_value.empty()) {
        markImage_->setHidden(false);
        markLabel_->setText(item.team_tag_value);
    }

    const double title = titleHeight(item.title);
    titleLabel_->setText(item.title);
    chooseNumView_->setItemName(item.title);
    setHeight(*titleLabel_, title);

    ui::TextAttributes sign;
    sign.font = theme::priceFont(16);
    sign.color = theme::red();
    ui::AttributedString price("¥ ", sign);
    ui::TextAttributes amount;
    amount.font = theme::font(22);
    amount.color = theme::red();
    price.append(ui::AttributedString(item.team_price(), amount));
    priceLabel_->setAttributedText(price);
    // The price must be fitted before it is placed: its new size decides where its bottom edge
    // lands and where the old price starts.
    priceLabel_->sizeToFit();
    setLeft(*priceLabel_, 10);
    setBottom(*priceLabel_, bottom(*titleLabel_) + 30);

    oldPriceLabel_->setText(texts::yuan + item.market_price());
    oldPriceLabel_->sizeToFit();
    oldPriceLabel_->sizeToFit();  // places the line through the fitted text
    setLeft(*oldPriceLabel_, right(*priceLabel_) + 5);
    setCenterY(*oldPriceLabel_, centerY(*priceLabel_));

    setCenterY(*chooseNumView_, centerY(*priceLabel_));
    chooseNumView_->setType(state);
    chooseNumView_->setIsHot(item.tag);
    const std::int64_t stock = item.last_number();
    // A nonzero tag caps the quantity when the stock covers it. Tag 3 with stock 10 gives 3, tag 3
    // with stock 2 gives 2, and tag 0 with stock 10 gives 10.
    chooseNumView_->setMax(item.tag != 0 && item.tag <= stock ? item.tag : stock);
    showCartQuantity();

    setHeight(*containterView_, title + pictureHeight() + 10 + 12 + 44);
    setBottom(*lineView_, height(*containterView_));
    setHeight(*this, height(*containterView_));
}

// Needs data_ to be set; both callers check it first.
void ZOPHomeNineNineView::showCartQuantity() {
    // Shown as the cart holds it, even above a maximum that fell since: the server refuses the excess when
    // the order is placed.
    chooseNumView_->setValue(ZOPSettings::sharedInstance().shopCar()->teamQuantityWithTeam(*data_), false,
                             false);
}

void ZOPHomeNineNineView::onShopCarChange(const void* object) {
    if (!data_) return;
    // The cast is unchecked, so a poster of this notification must pass a ZOPShopCarTeam or null.
    // Null refreshes the tile whatever item changed, while a line for another item, or one without
    // an item, is skipped.
    if (const auto* line = static_cast<const ZOPShopCarTeam*>(object)) {
        if (!line->team() || line->team()->id != data_->id) return;
    }
    showCartQuantity();
}

// Runs before the stepper takes the new value, and returning false refuses the change. The
// direction comes from the quantity in the cart, not from the stepper: with 2 held, a new value of
// 3 is reported as an addition and 1 as a removal.
bool ZOPHomeNineNineView::changeNum(std::int64_t newValue) {
    if (!data_) return false;
    const auto line = cartLine(*data_);
    const std::int64_t held = line ? line->quantity() : 0;
    if (held < newValue) {
        if (delegate_) {
            const auto added = delegate_->nineViewAddTeam(data_, chooseNumView_->plusBtn().frame().center(),
                                                          *chooseNumView_);
            // Only an explicit false stops the addition; a delegate that gives no answer lets it
            // proceed.
            if (added && !*added) return false;
        }
    } else if (delegate_) {
        delegate_->nineViewRemoveTeam(data_);
    }
    // The line was looked up before the delegate ran, and the shared pointer keeps it valid even
    // if the delegate took it out of the cart. The comparison avoids a second write when the
    // delegate has already set the quantity. An item that had no line beforehand is left to the
    // delegate to add.
    if (line && line->quantity() != newValue) line->setQuantity(newValue);
    return true;
}
