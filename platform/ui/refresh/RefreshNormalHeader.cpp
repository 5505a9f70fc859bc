/*
 * Adds an arrow and a spinner to the state header, both centred on one point so that either can
 * take the other's place. Each state change first runs the parent's handling, then shows one of
 * the two. prepare() has to run before placement or a state change, because both use the views it
 * creates.
 */
#include "platform/ui/refresh/RefreshNormalHeader.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"

namespace ui {

void RefreshNormalHeader::prepare() {
    RefreshStateHeader::prepare();
    arrow_ = std::make_shared<Label>(Rect(0, 0, 15, 40));
    arrow_->setText("↓");
    arrow_->setFont(Font::system(22));
    arrow_->setTextColor(Color::rgb255(150, 150, 150));
    arrow_->setTextAlignment(TextAlignment::Center);
    arrow_->setBackgroundColor(Color::clear());
    arrow_->setOpaque(false);
    addSubview(arrow_);
    loading_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray);
    addSubview(loading_);
}

void RefreshNormalHeader::placeSubviews() {
    RefreshStateHeader::placeSubviews();
    const Rect b = bounds();
    // The wider text decides the place, so the arrow clears both lines: in a width of 320 with
    // texts 84 and 120 wide, the centre is 160 - (60 + 25) = 75. With the state label hidden it
    // stays in the middle.
    double centerX = b.width() * 0.5;
    if (!stateLabel().isHidden()) {
        const double stateWidth = stateLabel().sizeThatFits(Size()).width;
        const double timeWidth =
            lastUpdatedTimeLabel().isHidden() ? 0.0 : lastUpdatedTimeLabel().sizeThatFits(Size()).width;
        centerX -= std::max(stateWidth, timeWidth) / 2.0 + kLabelLeftInset;
    }
    const Point c(centerX, b.height() * 0.5);
    arrow_->setCenter(c);
    loading_->setCenter(c);
}

void RefreshNormalHeader::setState(RefreshState newState) {
    // Has to come before the parent call, after which state() would already equal the new state.
    if (newState == state()) return;
    RefreshStateHeader::setState(newState);
    switch (newState) {
        case RefreshState::Idle:
        case RefreshState::NoMoreData:
            loading_->stopAnimating();
            arrow_->setHidden(false);
            arrow_->setTransform(AffineTransform());
            break;
        case RefreshState::Pulling:
            loading_->stopAnimating();
            arrow_->setHidden(false);
            // Almost a half turn, which makes the down arrow point up.
            arrow_->setTransform(AffineTransform::rotation(std::numbers::pi - 0.0001));
            break;
        case RefreshState::Refreshing:
        case RefreshState::WillRefresh:
            loading_->startAnimating();
            arrow_->setHidden(true);
            break;
    }
}

}  // namespace ui
