#include "platform/ui/refresh/RefreshAutoNormalFooter.h"

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"

namespace ui {

void RefreshAutoNormalFooter::prepare() {
    RefreshAutoStateFooter::prepare();
    loading_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray);
    addSubview(loading_);
}

void RefreshAutoNormalFooter::placeSubviews() {
    RefreshAutoStateFooter::placeSubviews();
    placeSpinner();
}

void RefreshAutoNormalFooter::setState(RefreshState newState) {
    if (newState == state()) return;
    RefreshAutoStateFooter::setState(newState);
    if (newState == RefreshState::Refreshing) {
        // Beside the loading text the state has just put in the label.
        placeSpinner();
        loading_->startAnimating();
    } else {
        loading_->stopAnimating();
    }
}

void RefreshAutoNormalFooter::placeSpinner() {
    const Rect b = bounds();
    double centerX = b.width() * 0.5;
    // The spinner shows only while loading: the text beside it is measured then, not for a spinner out of
    // sight (a footer laid out at the start would read its bold font for nothing).
    if (state() == RefreshState::Refreshing && !refreshingTitleHidden()) {
        centerX -= stateLabel().sizeThatFits(Size()).width / 2.0 + kLabelLeftInset;
    }
    loading_->setCenter(Point(centerX, b.height() * 0.5));
}

}  // namespace ui
