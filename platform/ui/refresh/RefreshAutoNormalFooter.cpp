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
    const Rect b = bounds();
    double centerX = b.width() * 0.5;
    // The spinner shows only while loading, beside the loading text: the text is measured then, not for a
    // spinner out of sight (a footer laid out at the start would read its bold font for nothing).
    const bool besideText = state() == RefreshState::Refreshing && !refreshingTitleHidden();
    if (besideText) centerX -= stateLabel().sizeThatFits(Size()).width / 2.0 + kLabelLeftInset;
    loading_->setCenter(Point(centerX, b.height() * 0.5));
}

void RefreshAutoNormalFooter::setState(RefreshState newState) {
    if (newState == state()) return;
    RefreshAutoStateFooter::setState(newState);
    // The spinner moves beside the state's text before the next frame.
    setNeedsLayout();
    if (newState == RefreshState::Refreshing) {
        loading_->startAnimating();
    } else {
        loading_->stopAnimating();
    }
}

}  // namespace ui
