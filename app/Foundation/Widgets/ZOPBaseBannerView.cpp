/*
 * Passes a finished tap on to the delegate with the banner held at that moment; the delegate is a
 * plain pointer, so it must be cleared before its object goes away.
 */
#include "app/Foundation/Widgets/ZOPBaseBannerView.h"

#include "platform/ui/gestures/TapGestureRecognizer.h"

ZOPBaseBannerView::ZOPBaseBannerView(const ui::Rect& frame) : ui::View(frame) {
    setUserInteractionEnabled(true);
    addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) { tapAction(tap); }));
}

void ZOPBaseBannerView::tapAction(ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != ui::GestureState::Ended) return;
    if (delegate_ != nullptr) delegate_->bannerViewTap(banner_);
}
