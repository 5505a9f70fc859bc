/*
 * Shows a title and an arrow that are laid out as one centred group. Setting a title only stores
 * the text and asks for layout; layoutSubviews then measures the label, limits its width and hangs
 * the arrow on its right edge.
 */
#include "app/Home/ZOPHomeTitleView.h"

#include <algorithm>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Accessibility.h"

ZOPHomeTitleView::ZOPHomeTitleView(const ui::Rect& frame)
    : ZOPHomeTitleView(frame, ui::Image::named(kArrowImage)) {}

ZOPHomeTitleView::ZOPHomeTitleView(const ui::Rect& frame, const ui::Image& rightImage) : ui::View(frame) {
    // The block is looked up at the time of the tap, so it can be set or replaced after
    // construction; with none set, a tap does nothing.
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        if (tapBlock_) tapBlock_();
    }));
    rightImageView_ = std::make_shared<ui::ImageView>(rightImage);
    addSubview(rightImageView_);
    titleLabel_ =
        rq_labelWithFrame(ui::Rect(0, 0, 100, frame.size.height), theme::font(17), theme::darkText());
    titleLabel_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    // The title is pressed to choose another place: read as a button.
    ui::setAccessibilityTraits(*titleLabel_, ui::AccessibilityTraitButton);
    addSubview(titleLabel_);
}

void ZOPHomeTitleView::setTitle(const std::string& title) {
    titleLabel_->setText(title);
    setNeedsLayout();
}

void ZOPHomeTitleView::layoutSubviews() {
    ui::View::layoutSubviews();
    const double arrowWidth = rightImageView_->frame().width();
    const double w = bounds().width();
    const double h = bounds().height();
    // Measures the whole text first; without this, a label cut for a long title would keep its old
    // width for the next one.
    titleLabel_->sizeToFit();
    setWidth(*titleLabel_, std::min(titleLabel_->frame().width(), w - arrowWidth - 8));
    // Shifting the label left by half the arrow and gap centres the group. With width 200, a
    // 10-point arrow and a 100-point label, the label spans 43 to 143 and the arrow 147 to 157,
    // leaving 43 on both sides.
    titleLabel_->setCenter(ui::Point(w / 2 - (arrowWidth + 4) / 2, h / 2));
    setLeft(*rightImageView_, right(*titleLabel_) + 4);
    setCenterY(*rightImageView_, centerY(*titleLabel_));
}
