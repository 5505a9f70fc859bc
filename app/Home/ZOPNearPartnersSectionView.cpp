/*
 * Lays out a section header from the right edge inwards, arrow first and then the link text, and
 * makes the whole header one tap target. A tap anywhere on it goes to the delegate, which opens
 * the list.
 */
#include "app/Home/ZOPNearPartnersSectionView.h"

#include <memory>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

ZOPNearPartnersSectionView::ZOPNearPartnersSectionView() {
    const double w = ui::Screen::bounds().width();
    const double h = RQCellHeight();
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("icon_right_more"));
    // The arrow is placed before the label because the label's right edge is measured from the
    // arrow's left, 5 points away.
    setRight(*arrow, w - 7);
    setCenterY(*arrow, h / 2);
    addSubview(arrow);
    auto more = rq_labelWithFrame(ui::Rect(0, 0, 50, h), theme::font(12), theme::greyText(), 2);
    more->setText(kMoreText);
    setRight(*more, left(*arrow) - 5);
    addSubview(more);
    setUserInteractionEnabled(true);
    addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& recognizer) {
            // Reports only the Ended state, so other states of the gesture do not call the
            // delegate.
            if (recognizer.state() == ui::GestureState::Ended) tap();
        }));
}

void ZOPNearPartnersSectionView::setData(const std::any& data) {
    ZOPHomeSectionView::setData(data);
    titleL().setText(kTitle);
    flagV().setBackgroundColor(theme::yellow());
}

void ZOPNearPartnersSectionView::tap() {
    if (delegate()) delegate()->homeSectionViewPartnerMore();
}
