/*
 * Builds the whole notice in its constructor and then only forwards taps to the two blocks it was
 * given. The band lies at the bottom with the sentence on it, and the buttons are added after it
 * as its siblings, so they lie on top. The view does not hide or remove itself: that is left to
 * the close block.
 */
#include "app/Home/ZOPHomeCommitSendView.h"

#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPHomeCommitSendView::ZOPHomeCommitSendView(std::function<void()> check, std::function<void()> close)
    : ui::View(ui::Rect(0, 0, ui::Screen::bounds().width(), kHeight)),
      check_(std::move(check)),
      close_(std::move(close)) {
    const double w = bounds().width();
    // A notice: a screen reader says its sentence as it appears.
    ui::setAccessibilityLabel(*this, kText);
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitNotice);
    auto background = std::make_shared<ui::View>(bounds());
    // Only the band is see-through: the sentence on it is drawn whole.
    background->setBackgroundColor(theme::noteBand().withAlpha(0.94));
    // The recognizer sits on the band and not on the whole view, so a tap on the cross does not
    // count as a tap on the notice as well. An empty block makes the tap do nothing.
    background->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended && check_) check_();
        }));
    addSubview(background);

    textLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 0, w - 20, kHeight));
    textLabel_->setText(kText);
    textLabel_->setTextColor(theme::darkText());
    // The limit is exclusive: a 320-point screen gets the 12-point font, a 375-point one gets 14.
    textLabel_->setFont(theme::font(w > 320 ? 14 : 12));
    textLabel_->setUserInteractionEnabled(false);
    // On the band its tap answers: the keyboard reaches the band as a button read by the sentence, before the
    // two buttons over it.
    background->addSubview(textLabel_);

    const ui::Color orange = theme::priceOrange();
    // Both buttons are centred on the 44-point strip: 10.5 + 23 / 2 = 22 here and 12 + 20 / 2 = 22
    // for the cross, with 12 points between them.
    checkButton_ = std::make_shared<ui::Button>(ui::Rect(w - 118, 10.5, 74, 23));
    checkButton_->setTitle(std::string(kCheckTitle));
    checkButton_->titleLabel().setFont(theme::font(12));
    checkButton_->setTitleColor(orange);
    checkButton_->layer().setCornerRadius(3);
    checkButton_->layer().setBorderWidth(1.0);
    checkButton_->layer().setBorderColor(orange);
    checkButton_->setImage(ui::Image::named(kCheckImage));
    // The left inset moves the picture to the right end of the button, and the negative title
    // inset below pulls the title back to the left.
    checkButton_->setImageEdgeInsets(ui::EdgeInsets(0, 60, 0, 0));
    checkButton_->setTitleEdgeInsets(ui::EdgeInsets(0, -20, 0, 0));
    checkButton_->addAction(ui::TouchUpInside, [this](ui::Control&) {
        if (check_) check_();
    });
    addSubview(checkButton_);

    closeButton_ = std::make_shared<ui::Button>(ui::Rect(w - 32, 12, 20, 20));
    closeButton_->setImage(ui::Image::named(kCloseImage));
    ui::setAccessibilityLabel(*closeButton_, texts::close);
    closeButton_->addAction(ui::TouchUpInside, [this](ui::Control&) {
        if (close_) close_();
    });
    addSubview(closeButton_);
}
