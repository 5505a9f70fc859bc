/*
 * Swaps the stock footer's text for a picture and a centred spinner. The first layout creates the
 * picture, and each state change then decides which of the two is visible. The spinner is the base
 * class's own, noticed as it is added.
 */
#include "app/Foundation/Widgets/ZOPRefershFooter.h"

#include <cmath>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"

void ZOPRefershFooter::prepare() {
    ui::RefreshAutoNormalFooter::prepare();
    setHeight(*this, kHeight);
}

void ZOPRefershFooter::didAddSubview(ui::View* subview) {
    ui::RefreshAutoNormalFooter::didAddSubview(subview);
    // Only a borrowed pointer is kept; other kinds of subviews fail the cast and pass through.
    if (auto* indicator = dynamic_cast<ui::ActivityIndicatorView*>(subview)) {
        indicatorView_ = indicator;
        indicator->setHidden(true);
        setCenterX(*indicator, ui::Screen::bounds().width() * 0.5);
    }
}

void ZOPRefershFooter::placeSubviews() {
    if (!nomoreDataImage_) {
        nomoreDataImage_ = std::make_shared<ui::ImageView>(ui::Image::named(kImageName));
        setCenterX(*nomoreDataImage_, ui::Screen::bounds().width() * 0.5);
        insertSubview(nomoreDataImage_, 0);
        nomoreDataImage_->setHidden(true);
    }
    // The label and spinner are hidden after the base layout, so that it cannot bring them back.
    ui::RefreshAutoNormalFooter::placeSubviews();
    stateLabel().setHidden(true);
    if (indicatorView_ != nullptr) indicatorView_->setHidden(true);
}

void ZOPRefershFooter::setState(ui::RefreshState newState) {
    if (newState == state()) return;
    ui::RefreshAutoNormalFooter::setState(newState);
    // A state can arrive before the first layout; the picture must exist, as it is used below
    // without a check.
    if (nomoreDataImage_ == nullptr) placeSubviews();
    if (newState == ui::RefreshState::NoMoreData) {
        if (indicatorView_ != nullptr) indicatorView_->setHidden(true);
        nomoreDataImage_->setHidden(false);
    } else {
        if (indicatorView_ != nullptr) {
            // Centred again here, since the footer's height counts too: 60 points put it at 30.
            indicatorView_->setCenter(
                ui::Point(ui::Screen::bounds().width() * 0.5, ceilToPoint(frame().height() * 0.5)));
            indicatorView_->setHidden(false);
        }
        nomoreDataImage_->setHidden(true);
    }
}

void ZOPRefershFooter::zop_endRefreshingWithNoMoreData(bool hidePicture) {
    endRefreshingWithNoMoreData();
    // Comes last, so that hidePicture overrides the picture shown by setState.
    if (nomoreDataImage_) nomoreDataImage_->setHidden(hidePicture);
}
