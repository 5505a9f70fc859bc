/*
 * Draws the stepper and switches its look as the quantity or the sale state changes. A tap on
 * either button goes through changeValue to setValue, which checks the bounds and the owner's
 * veto, stores the number, then refreshes the label, the spoken values, the plus picture and the
 * layout. The spoken text is built from value_, type_ and plusImageName_, so these must be stored
 * before followValueWithReading runs; setPlusImage ends with that call. ValueChanged goes out
 * last, from the animation's completion.
 */
#include "app/Foundation/Widgets/ZOPChooseNumView.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIColor+HexString.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+ItemControl.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/Guard.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kPlusImage = "chosenum_plus";
constexpr const char* kPlusGrayImage = "chosenum_plus_gray";
constexpr const char* kMinusImage = "chosenum_minus";
constexpr const char* kRightNowImage = "chosenum_rightnow";
constexpr const char* kReadyToBeginImage = "chosenum_ready_to_begin";
constexpr const char* kDailyLimitText = "该商品每天限购%zd份";
constexpr const char* kStockLeftText = "该商品仅剩%zd份";

}  // namespace

ZOPChooseNumView::ZOPChooseNumView(const ui::Rect& frame, std::int64_t max, std::int64_t min)
    : ui::Control(frame), min_(min), max_(max) {
    const double w = frame.size.width;
    const double h = frame.size.height;
    // With a width of 100 the minus button covers 0 to 50, the plus button 50 to 100 and the
    // number 25 to 75, overlapping both. doAnimateWithNeedAnimate restores the same frames when it
    // expands, so the two places must agree.
    minusBtn_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w / 2, h));
    minusBtn_->setTag(kMinusTag);
    minusBtn_->setImage(ui::Image::named(kMinusImage));
    ui::setAccessibilityLabel(*minusBtn_, texts::decrease);
    plusBtn_ = std::make_shared<ui::Button>(ui::Rect(w / 2, 0, w / 2, h));
    plusBtn_->setTag(kPlusTag);
    // This also writes the spoken values of both buttons, so it can run only once minusBtn_ and
    // plusBtn_ exist.
    setPlusImage({kPlusImage, ""});
    ui::setAccessibilityLabel(*plusBtn_, texts::increase);
    numLabel_ = std::make_shared<ui::Label>(ui::Rect(w / 4, 0, w / 2, h));
    numLabel_->setTextAlignment(ui::TextAlignment::Center);
    numLabel_->setFont(theme::font(16));
    numLabel_->setTextColor(theme::stepperText());
    setBackgroundColor(ui::Color::clear());
    addSubview(minusBtn_);
    addSubview(plusBtn_);
    addSubview(numLabel_);
    for (const auto& button : {minusBtn_, plusBtn_}) {
        button->addTarget(this, ui::TouchUpInside, [this](ui::Control& sender) { changeValue(sender); });
    }
}

void ZOPChooseNumView::setValue(std::int64_t value) {
    setValue(value, true, true);
}

void ZOPChooseNumView::setValue(std::int64_t value, bool sendChangeAction, bool needAnimate) {
    if (sendChangeAction) {
        // A step below the lower bound is dropped silently; only the upper bound has a toast.
        if (value < min_) return;
        if (value > max_) {
            if (ui::Window* window = ui::Window::keyWindow()) hudPostError(*window, overLimitText());
            return;
        }
        // The owner is asked after the bounds, so it sees only values within them, and before
        // anything is stored, so a refusal leaves the view as it was.
        if (!willChangeValue(value)) return;
    }
    value_ = value;
    numLabel_->setText(std::to_string(value));
    followValueWithReading();
    // The resident's press changed the count: a screen reader says it, the focus staying on the button.
    if (sendChangeAction) ui::accessibilityAnnounce(std::to_string(value));
    if (type_ == kNormal) followValueWithPlusImage();
    // value_ already holds the new number when ValueChanged is sent. A completion with finished
    // false sends no event, although the value stays changed.
    doAnimateWithNeedAnimate(needAnimate, [this, sendChangeAction](bool finished) {
        if (finished && sendChangeAction) sendActionsForControlEvents(ui::ValueChanged);
    });
}

void ZOPChooseNumView::setType(std::int64_t type) {
    // Stored first because setPlusImage and followValueWithReading below both read type_.
    type_ = type;
    minusBtn_->setHidden(true);
    numLabel_->setHidden(true);
    setUserInteractionEnabled(false);
    if (type == kNormal) {
        // Hiding is separate from the alpha that a collapse sets, so a stepper collapsed at its
        // lower bound still looks collapsed after returning to kNormal.
        minusBtn_->setHidden(false);
        numLabel_->setHidden(false);
        setUserInteractionEnabled(true);
        followValueWithPlusImage();
    } else {
        setPlusImage(plusPicture(type));
    }
    followValueWithReading();
}

// Both buttons share this handler and are told apart by tag alone. At the upper bound plus still
// asks for value_ + 1, which is how setValue comes to show the toast.
void ZOPChooseNumView::changeValue(const ui::Control& sender) {
    if (sender.tag() == kPlusTag) {
        setValue(value_ + 1);
    } else if (sender.tag() == kMinusTag) {
        setValue(value_ - 1);
    }
}

bool ZOPChooseNumView::willChangeValue(std::int64_t value) const {
    return !willChangeBlock_ || willChangeBlock_(value);
}

void ZOPChooseNumView::doAnimateWithNeedAnimate(bool needAnimate,
                                                std::function<void(bool finished)> complete) {
    const double w = frame().size.width;
    const double h = frame().size.height;
    const bool collapse = value_ == min_;
    if (collapse) {
        // Switched off before the animation starts, so the fading button takes no taps while it
        // slides under the plus button.
        minusBtn_->setUserInteractionEnabled(false);
    } else {
        minusBtn_->setUserInteractionEnabled(true);
    }
    // The completion given by setValue uses a bare this, so it is guarded by a weak reference; a
    // strong one would let the animation keep the view alive.
    std::weak_ptr<ui::View> weak = sharedFromThis();
    ui::ViewAnimation::animate(
        needAnimate ? kAnimationDuration : 0.0,
        [this, collapse, w, h] {
            if (collapse) {
                // Only the centres move: at a width of 100 both go to x = 75, the middle of the
                // plus button. Expanding sets the whole frames again.
                minusBtn_->setCenter(plusBtn_->center());
                numLabel_->setCenter(plusBtn_->center());
                minusBtn_->setAlpha(0);
                numLabel_->setAlpha(0);
            } else {
                minusBtn_->setFrame(ui::Rect(0, 0, w / 2, h));
                numLabel_->setFrame(ui::Rect(w / 4, 0, w / 2, h));
                minusBtn_->setAlpha(1);
                numLabel_->setAlpha(1);
            }
        },
        core::guard(weak, [complete = std::move(complete)](bool finished) {
            if (complete) complete(finished);
        }));
}

std::string ZOPChooseNumView::overLimitText() const {
    // An isHot_ of 0 means no daily limit. The smaller bound is named: isHot_ 5 with max_ 5 gives
    // the daily limit of 5, while isHot_ 5 with max_ 3 gives the 3 left in stock.
    if (isHot_ != 0 && isHot_ <= max_) return stringWithCount(kDailyLimitText, isHot_);
    return stringWithCount(kStockLeftText, max_);
}

std::string ZOPChooseNumView::stateText(std::int64_t type) {
    switch (type) {
        case kSaleOver:
            return texts::saleOverStamp;
        case kSoldOut:
            return texts::soldOutStamp;
        case kNotDeliverable:
            return texts::notDeliveredStamp;
        default:
            return {};
    }
}

ZOPChooseNumView::PlusPicture ZOPChooseNumView::plusPicture(std::int64_t type) {
    switch (type) {
        case kNotYetOnSale:
            return {kReadyToBeginImage, texts::startingSoon};
        case kDirectPurchaseOnly:
            return {kRightNowImage, texts::buyNow};
        // Covers the states that stateText puts into words. kNormal would land here too, so
        // setType asks for a picture only in the other states.
        default:
            return {kPlusGrayImage, ""};
    }
}

void ZOPChooseNumView::showPlusPicture(ui::Button& button, const PlusPicture& picture, unsigned state) {
    button.setImage(ui::Image::named(picture.image), state);
    ui::setAccessibilityLabel(button.imageView(), picture.words);
}

void ZOPChooseNumView::setPlusImage(const PlusPicture& picture) {
    // The name is kept because the trait below and followValueWithReading tell from it whether the
    // plus button stands at its limit.
    plusImageName_ = picture.image;
    showPlusPicture(*plusBtn_, picture);
    // Grey at the upper bound, or a picture in the stepper's place (it takes no touches): a press adds
    // nothing.
    ui::setAccessibilityTrait(*plusBtn_, ui::AccessibilityTraitNotEnabled,
                              type_ != kNormal || plusImageName_ == kPlusGrayImage);
    followValueWithReading();
}

void ZOPChooseNumView::setItemName(const std::string& name) {
    rq_nameControlForItem(*minusBtn_, texts::decrease, name);
    rq_nameControlForItem(*plusBtn_, texts::increase, name);
}

void ZOPChooseNumView::followValueWithReading() {
    const std::string count = type_ == kNormal && value_ != min_ ? std::to_string(value_) : std::string();
    ui::setAccessibilityValue(*minusBtn_, count);
    // With value_ 3, min_ 0, max_ 3 and no daily limit, the minus button reads "3" and the plus
    // button "3 该商品仅剩3份". In a sale state the count is empty and only the state's words remain,
    // without the leading space.
    std::string why = type_ != kNormal                   ? stateText(type_)
                      : plusImageName_ == kPlusGrayImage ? overLimitText()
                                                         : std::string();
    if (!count.empty() && !why.empty()) why = " " + why;
    ui::setAccessibilityValue(*plusBtn_, count + why);
}

void ZOPChooseNumView::followValueWithPlusImage() {
    // setMax and setMin only store their bound, so the picture follows a new bound at the next
    // setValue or setType.
    setPlusImage({value_ == max_ ? kPlusGrayImage : kPlusImage, ""});
}
