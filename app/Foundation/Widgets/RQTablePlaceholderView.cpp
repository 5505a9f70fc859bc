/*
 * Lays out an empty list's picture and sentence once, in the constructor, from the frame it is
 * given, so that frame should already have its final width.
 */
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"

RQTablePlaceholderView::RQTablePlaceholderView(const ui::Rect& frame) : ui::View(frame) {
    // A frame 320 points wide puts the picture at x = (320 - 120) / 2 = 100.
    imageView_ = rq_imageViewWithFrame(
        ui::Rect((frame.width() - kImageSide) / 2.0, kImageTop, kImageSide, kImageSide));
    addSubview(imageView_);
    // With the present constants this is 60 + 120 + 10 = 190.
    const double labelTop = imageView_->frame().maxY() + kLabelGap;
    label_ = rq_labelWithFrame(ui::Rect(0, labelTop, frame.width(), kLabelHeight), theme::font(15),
                               theme::greyText(), 1);
    label_->setText(kInitialText);
    // Why the list is empty: the keyboard stops at it, so a screen reader reads it.
    ui::setAccessibilityTraits(*label_, ui::AccessibilityTraitSummaryElement);
    addSubview(label_);
}
