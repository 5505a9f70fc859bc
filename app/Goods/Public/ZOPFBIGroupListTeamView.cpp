#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+ItemControl.h"
#include "app/Foundation/Widgets/ZOPChooseNumView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kTitleHeight = 36.0;
constexpr double kBelowTitle = 36.0;
constexpr double kButtonWidth = 40.0;
constexpr double kButtonHeight = 44.0;

}  // namespace

double ZOPFBIGroupListTeamView::tileWidth() {
    return (ui::Screen::bounds().width() - 30) * 0.5;
}

double ZOPFBIGroupListTeamView::RQCellHeight() {
    return tileWidth() + 80;
}

ZOPFBIGroupListTeamView::ZOPFBIGroupListTeamView(ui::Point origin)
    : ui::View(ui::Rect(origin.x, origin.y, tileWidth(), tileWidth() + 90)) {
    const double w = tileWidth();
    setBackgroundColor(ui::Color::white());

    imageView_ = rq_imageViewWithFrame(ui::Rect(0, 0, w, w));
    imageView_->layer().setBorderWidth(theme::kHairline);
    imageView_->layer().setBorderColor(theme::hairline());
    addSubview(imageView_);

    const ui::Size stamp = ui::Image::named(kStampSoldOut.image).size();
    soldOutImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, stamp.width * 0.5, stamp.height * 0.5));
    soldOutImage_->setCenter(ui::Point(w * 0.5, w * 0.5));
    soldOutImage_->setHidden(true);
    imageView_->addSubview(soldOutImage_);

    const ui::Image mark = ui::Image::named("discount_small_mark");
    markImage_ = std::make_shared<ui::ImageView>(ui::Rect(ui::Point(0, 0), mark.size()));
    markImage_->setImage(mark);
    markImage_->setHidden(true);
    imageView_->addSubview(markImage_);
    markLabel_ = rq_labelWithFrame(ui::Rect(0, 0, mark.size().width - 5, mark.size().height), theme::font(14),
                                   ui::Color::white(), 1);
    markImage_->addSubview(markLabel_);

    // Two lines of the system font need a little more than kTitleHeight; the title keeps both (at 36 points
    // the second line is cut: docs/pictures/goods-tile-title-36-and-41.png, left 36, right as drawn).
    const ui::Font titleFont = theme::font(14);
    titleLabel_ =
        rq_labelWithFrame(ui::Rect(0, w, w, std::max(kTitleHeight, std::ceil(2 * titleFont.lineHeight()))),
                          titleFont, theme::darkText());
    titleLabel_->setNumberOfLines(2);
    addSubview(titleLabel_);

    moneyLabel_ =
        rq_labelWithFrame(ui::Rect(0, w + 42, w / 3, 26), theme::priceFont(16), theme::priceOrange());
    moneyLabel_->setText("60");
    addSubview(moneyLabel_);

    oldMoneyLabel_ = rq_labelWithFrame<UILabelStrikeThrough>(
        ui::Rect(right(*moneyLabel_), top(*moneyLabel_) + 5, w / 3, 14), theme::priceFont(12),
        theme::lightGreyText());
    oldMoneyLabel_->setTextColor(theme::lightGreyText());
    oldMoneyLabel_->setText("12");
    addSubview(oldMoneyLabel_);

    joinBtn_ = std::make_shared<ui::Button>(ui::Rect(w - kButtonWidth, w + 38, kButtonWidth, kButtonHeight));
    joinBtn_->setImage(ui::Image::named("chosenum_plus"), ui::Normal);
    joinBtn_->setImage(ui::Image::named("chosenum_plus_gray"), ui::Disabled);
    rq_nameControlForItem(*joinBtn_, texts::addToCart, {});
    joinBtn_->addTarget(this, ui::TouchUpInside, [this](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender)) joinShopCar(*button);
    });
    addSubview(joinBtn_);
}

std::vector<std::shared_ptr<ZOPFBIGroupListTeamView>>& ZOPFBIGroupListTeamView::S_GroupTeamViews() {
    static std::vector<std::shared_ptr<ZOPFBIGroupListTeamView>> pool;
    return pool;
}

void ZOPFBIGroupListTeamView::receiveMemoryWarning() {
    // Moved out first: a tile's last reference may go while the pool is being cleared.
    auto released = std::move(S_GroupTeamViews());
    S_GroupTeamViews().clear();
}

std::shared_ptr<ZOPFBIGroupListTeamView> ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(
    ui::Point origin) {
    auto& pool = S_GroupTeamViews();
    if (pool.empty()) return std::make_shared<ZOPFBIGroupListTeamView>(origin);
    auto tile = pool.front();
    std::erase(pool, tile);
    tile->setFrame(ui::Rect(origin, tile->frame().size));
    tile->disableTap();
    return tile;
}

void ZOPFBIGroupListTeamView::removeFromSuperview() {
    auto& pool = S_GroupTeamViews();
    if (pool.size() < kPoolCapacity) {
        // A tile being destroyed (no owner left) cannot be kept.
        if (auto self = std::dynamic_pointer_cast<ZOPFBIGroupListTeamView>(weak_from_this().lock())) {
            pool.push_back(std::move(self));
        }
    }
    ui::View::removeFromSuperview();
}

void ZOPFBIGroupListTeamView::enableTap() {
    if (tap_) return;
    tap_ = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& recognizer) {
        if (recognizer.state() == ui::GestureState::Ended) tapped();
    });
    addGestureRecognizer(tap_);
}

void ZOPFBIGroupListTeamView::disableTap() {
    if (!tap_) return;
    removeGestureRecognizer(tap_.get());
    tap_.reset();
}

void ZOPFBIGroupListTeamView::tapped() {
    if (auto delegate = delagate()) delegate->groupListTeamViewTapWithTeam(team_);
}

void ZOPFBIGroupListTeamView::joinShopCar(ui::Button& sender) {
    const ui::Point centre(sender.frame().width() * 0.5, sender.frame().height() * 0.5);
    if (auto delegate = delagate()) delegate->addShopCar(team_, centre, *joinBtn_);
}

void ZOPFBIGroupListTeamView::setTeam(const std::shared_ptr<ZOPTeam>& team, bool cartable) {
    team_ = team;
    const ZOPTeam empty;
    const ZOPTeam& item = team ? *team : empty;
    rq_setImageWithURL(*imageView_, item.image0, ui::Image::named("default_image2"));

    if (!item.team_tag_value.empty()) {
        markImage_->setHidden(false);
        markLabel_->setText(item.team_tag_value);
    } else {
        markImage_->setHidden(true);
    }
    titleLabel_->setText(item.title);
    rq_nameControlForItem(*joinBtn_, texts::addToCart, item.title);

    moneyLabel_->setText(moneyMarkString(item.team_price()));
    moneyLabel_->sizeToFit();
    setLeft(*moneyLabel_, 0);
    setBottom(*moneyLabel_, bottom(*titleLabel_) + kBelowTitle);

    oldMoneyLabel_->setText(moneyMarkString(item.market_price()));
    oldMoneyLabel_->sizeToFit();
    setLeft(*oldMoneyLabel_, right(*moneyLabel_) + 4);
    setBottom(*oldMoneyLabel_, bottom(*moneyLabel_) - 2);

    soldOutImage_->setHidden(true);
    showState(ZOPResidentState::teamState(item));
    joinBtn_->setHidden(!cartable);
}

void ZOPFBIGroupListTeamView::showState(std::int64_t teamState) {
    // The greyed button says why it adds nothing: the stamp's words where one is laid over the picture, else
    // the words of its own picture (a sale still to come, goods bought at once).
    const auto stamp = [this](const Stamp& shown) {
        soldOutImage_->setImage(ui::Image::named(shown.image));
        soldOutImage_->setHidden(false);
        ui::setAccessibilityLabel(*soldOutImage_, shown.words);
        ui::setAccessibilityValue(*joinBtn_, shown.words);
    };
    ui::setAccessibilityLabel(*soldOutImage_, {});
    ui::setAccessibilityValue(*joinBtn_, {});
    ZOPChooseNumView::showPlusPicture(*joinBtn_, ZOPChooseNumView::plusPicture(teamState), ui::Disabled);
    switch (teamState) {
        case 0:
            joinBtn_->setEnabled(false);
            break;
        case 1:
            joinBtn_->setEnabled(false);
            stamp(kStampLate);
            break;
        case 2:
            joinBtn_->setEnabled(false);
            stamp(kStampSoldOut);
            break;
        case 3:
            joinBtn_->setEnabled(false);
            stamp(kStampUnsupport);
            break;
        case 4:
            joinBtn_->setEnabled(true);
            break;
        default:
            joinBtn_->setEnabled(false);
            break;
    }
}
