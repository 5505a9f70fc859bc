#include "app/Orders/ZOPStarRatingView.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kTitleTop = 20;
constexpr double kTitleHeight = 15;
constexpr double kLineInset = 20;
constexpr double kStarsGap = 15;
constexpr double kTipGap = 12;

}  // namespace

const std::array<std::string, ZOPStarRatingView::kMaxRating + 1>& ZOPStarRatingView::severArray() {
    static const std::array<std::string, kMaxRating + 1> verdicts = {
        "请点击选择星级", "非常不满意", "不满意", "一般", "满意", "非常满意"};
    return verdicts;
}

ZOPStarRatingView::ZOPStarRatingView(const ui::Rect& frame, const std::string& title) : ui::Control(frame) {
    setBackgroundColor(ui::Color::clear());
    const double w = ui::Screen::bounds().width();
    const ui::Font titleFont = theme::font(13);
    const double t = title.empty() ? 0 : titleFont.widthOfText(title);
    titleLabel_ =
        rq_labelWithFrame(ui::Rect((w - t) / 2, kTitleTop, t, kTitleHeight), titleFont, theme::darkText());
    titleLabel_->setText(title);
    addSubview(titleLabel_);
    const double lineWidth = ((w - t) - 4 * kLineInset) / 2;
    for (const double x : {kLineInset, titleLabel_->frame().maxX() + kLineInset}) {
        auto line = lineWithWidth(lineWidth, theme::hairline());
        setLeft(*line, x);
        line->setCenter(ui::Point(line->center().x, titleLabel_->center().y));
        addSubview(line);
    }
    ratingControl_ = std::make_shared<StarRatingControl>(
        ui::Point(0, titleLabel_->frame().maxY() + kStarsGap), ui::Image::named(kEmptyStar),
        ui::Image::named(kSolidStar), 0.0F, kMaxRating);
    ratingControl_->setStarSpacing(static_cast<std::uint64_t>(kStarSpacing));
    setCenterX(*ratingControl_, w / 2);
    ratingControl_->setEditingChangedBlock([this](std::uint64_t rating) {
        // The control lives inside this row, so the row outlives its callback.
        setRating(static_cast<std::int64_t>(rating));
    });
    addSubview(ratingControl_);
    tipLabel_ = rq_labelWithFrame(ui::Rect(0, ratingControl_->frame().maxY() + kTipGap, w, kTitleHeight),
                                  theme::font(14), theme::greyText(), 1);
    tipLabel_->setText(severArray()[0]);
    addSubview(tipLabel_);
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitAdjustable);
    ui::setAccessibilityLabel(*this, title);
    showRating();
}

std::string ZOPStarRatingView::spokenRating(std::int64_t rating) {
    const std::string& verdict =
        severArray()[static_cast<std::size_t>(std::clamp<std::int64_t>(rating, 0, kMaxRating))];
    return rating <= 0 ? verdict : fmt::format(fmt::runtime(kStarsFormat), rating, verdict);
}

void ZOPStarRatingView::showRating() {
    ratingControl_->setRating(static_cast<float>(rating_));
    tipLabel_->setText(severArray()[static_cast<std::size_t>(rating_)]);
    ui::setAccessibilityValue(*this, spokenRating(rating_));
    ui::setAccessibilityRange(*this, {static_cast<double>(rating_), 0, static_cast<double>(kMaxRating)});
}

void ZOPStarRatingView::setRating(std::int64_t rating) {
    rating_ = std::clamp<std::int64_t>(rating, 0, kMaxRating);
    showRating();
    sendActionsForControlEvents(ui::ValueChanged);
}

void ZOPStarRatingView::accessibilityIncrement() {
    if (rating_ < kMaxRating) setRating(rating_ + 1);
}

void ZOPStarRatingView::accessibilityDecrement() {
    if (rating_ > 0) setRating(rating_ - 1);
}
