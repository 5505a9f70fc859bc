/*
 * Lays out one order line for a style fixed at creation and fills it from an order detail. The
 * constructor makes the common views and the label that belongs to the style; later code tests
 * those label pointers instead of the type. setOrderDetail and setMsg write the texts and then
 * call followWithReading, so that the accessibility label matches what is shown. Taps go through
 * one recognizer to tapAction, which calls the stored block.
 */
#include "app/Shared/ZOPShopCarOrderTeamView.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kPlaceholderImage = "default_image1";
constexpr const char* kQuantityFormat = "x%zd";

ui::Color refusedGrey() {
    return theme::disabledGrey();
}

}  // namespace

ZOPShopCarOrderTeamView::ZOPShopCarOrderTeamView(const ui::Rect& frame, std::int64_t type)
    : ui::View(frame), type_(type) {
    // The content is laid out by the screen's width, not by the frame passed in.
    const double w = ui::Screen::bounds().width();
    const bool refused = type == ZOPShopCarTeamViewTypeRefused;
    setBackgroundColor(ui::Color::white());
    auto content = std::make_shared<ui::View>(ui::Rect(0, 0, w, RQCellHeight()));
    content->setBackgroundColor(ui::Color::white());
    addSubview(content);

    teamImage_ = rq_imageViewWithFrame(ui::Rect(10, 10, 50, 50));
    teamImage_->setImage(ui::Image::named(kPlaceholderImage));
    teamImage_->layer().setCornerRadius(2);
    content->addSubview(teamImage_);

    titleL_ = rq_labelWithFrame(ui::Rect(70, 10, 100, 50), theme::font(14),
                                refused ? refusedGrey() : theme::darkText());
    titleL_->setNumberOfLines(3);
    content->addSubview(titleL_);

    priceL_ = rq_labelWithFrame(ui::Rect(w - 110, 10, 100, 15), theme::priceFont(15),
                                refused ? refusedGrey() : theme::priceOrange(), 2);
    content->addSubview(priceL_);

    // A type that is neither of the two gets neither extra label, and both pointers stay null.
    if (type == ZOPShopCarTeamViewTypeOrder) {
        numberLabel_ = rq_labelWithFrame(ui::Rect(left(*priceL_), 35, width(*priceL_), 15), theme::font(14),
                                         theme::greyText(), 2);
        content->addSubview(numberLabel_);
    } else if (refused) {
        coverLabel_ = rq_labelWithFrame(ui::Rect(10, 10, 50, 50), theme::font(13), ui::Color::white(), 1);
        coverLabel_->setBackgroundColor(ui::Color::black().withAlpha(0.6));
        coverLabel_->setNumberOfLines(0);
        content->addSubview(coverLabel_);
    }

    bottomLine_ = lineWithWidth(w - 10, theme::hairline());
    setLeft(*bottomLine_, 10);
    setBottom(*bottomLine_, RQCellHeight() - 1);
    content->addSubview(bottomLine_);
    // The line is read whole where the keyboard stops at it: pressed where a tap opens its item, in its turn
    // where nothing does (a form that lists the goods it is about).
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitSummaryElement);
}

// Joins the texts that are present with single spaces: a title, "¥12" and "x2" read as the title
// followed by "¥12 x2". Labels the style lacks are null and skipped, as are empty ones.
void ZOPShopCarOrderTeamView::followWithReading() {
    std::string reading;
    for (const ui::Label* label : {titleL_.get(), priceL_.get(), numberLabel_.get(), coverLabel_.get()}) {
        if (label == nullptr || label->text().empty()) continue;
        reading += (reading.empty() ? "" : " ") + label->text();
    }
    ui::setAccessibilityLabel(*this, reading);
}

void ZOPShopCarOrderTeamView::setOrderDetail(std::shared_ptr<ZOPOrderDetail> detail) {
    orderDetail_ = std::move(detail);
    // Without a detail or its team, the texts and picture already on show stay as they are.
    if (!orderDetail_ || !orderDetail_->team) return;
    const double w = ui::Screen::bounds().width();
    const ZOPTeam& team = *orderDetail_->team;
    rq_setImageWithURL(*teamImage_, team.image0, ui::Image::named(kPlaceholderImage));

    priceL_->setText("¥" + team.team_price());
    // The price is shrunk to its text and then moved back to end 10 points from the right edge;
    // the quantity and the title take their places from it, so it goes first.
    setSize(*priceL_, priceL_->sizeThatFits({0, 0}));
    setRight(*priceL_, w - 10);

    if (numberLabel_) {
        setWidth(*numberLabel_, width(*priceL_));
        setRight(*numberLabel_, right(*priceL_));
        numberLabel_->setText(stringWithCount(kQuantityFormat, orderDetail_->quantity));
    }

    // The 40 is four gaps of 10: left of the picture, after it, before the price and after the
    // price. On a 375-point screen with a price 60 wide, the title gets 225 and runs from 70 to
    // 295, and the price starts at 305.
    setWidth(*titleL_, w - width(*priceL_) - width(*teamImage_) - 40);
    setLeft(*titleL_, right(*teamImage_) + 10);
    titleL_->setText(team.title);
    titleL_->sizeToFit();
    followWithReading();
}

// The message is kept in every style, but only a line with a cover label shows it.
void ZOPShopCarOrderTeamView::setMsg(const std::string& msg) {
    msg_ = msg;
    if (coverLabel_) coverLabel_->setText(msg);
    followWithReading();
}

void ZOPShopCarOrderTeamView::setNotShowLine(bool hidden) {
    notShowLine_ = hidden;
    bottomLine_->setHidden(hidden);
}

void ZOPShopCarOrderTeamView::addTapGestureWithBlock(TapBlock block) {
    // The recognizer is added once, so replacing the block does not make a tap fire twice.
    if (!tap_) {
        tap_ = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) tapAction();
        });
        addGestureRecognizer(tap_);
    }
    tapBlock_ = std::move(block);
}

void ZOPShopCarOrderTeamView::tapAction() {
    // Without an order detail the block still runs and receives null, so it has to allow for that.
    if (tapBlock_) tapBlock_(orderDetail_ ? orderDetail_->team : nullptr);
}
