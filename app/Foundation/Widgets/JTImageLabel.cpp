/*
 * Places an image and a text side by side, working out both frames anew on each layout pass.
 * sizeToFit sets only the view's width and asks for a layout; layoutSubviews then measures the
 * image and the room left for the text and passes them to one of two helpers, chosen by the
 * image's side. The setters for space and side only store their value, so a change shows at the
 * next layout.
 */
#include "app/Foundation/Widgets/JTImageLabel.h"

#include "app/Foundation/Categories/UIView+Frame.h"

JTImageLabel::JTImageLabel() : JTImageLabel(ui::Rect()) {}

JTImageLabel::JTImageLabel(const ui::Rect& frame)
    : ui::View(frame),
      textLabel_(std::make_shared<ui::Label>()),
      imageView_(std::make_shared<ui::ImageView>()) {
    textLabel_->setTextAlignment(ui::TextAlignment::Left);
    addSubview(imageView_);
    addSubview(textLabel_);
}

void JTImageLabel::sizeToFit() {
    textLabel_->sizeToFit();
    // An image 20 wide, a space of 5 and a text 40 wide make the view 69 wide. The 4 spare points
    // give the text a room of 44 at layout.
    setWidth(*this, imageView_->image().size().width + space_ + width(*textLabel_) + 4);
    setNeedsLayout();
}

void JTImageLabel::layoutSubviews() {
    ui::View::layoutSubviews();
    const ui::Size imageSize = imageView_->image().size();
    const double iw = imageSize.width;
    const double ih = imageSize.height;
    const double y0 = (height(*this) - ih) / 2.0;
    const double w0 = width(*this) - iw - space_;
    if (round_) {
        imageView_->setClipsToBounds(true);
        // Half the width as radius turns a square image into a circle.
        imageView_->layer().setCornerRadius(iw / 2.0);
    }
    if (imageRight_) {
        layoutImageAfterText(iw, ih, y0, w0);
    } else {
        layoutImageBeforeText(iw, ih, y0, w0);
    }
}

// Other alignments are left as they are: no owner puts an image after a centred or justified text.
void JTImageLabel::layoutImageAfterText(double iw, double ih, double y0, double w0) {
    const double w = width(*this);
    const double h = height(*this);
    const ui::TextAlignment alignment = textLabel_->textAlignment();
    if (alignment == ui::TextAlignment::Left) {
        textLabel_->setFrame(ui::Rect(0, 0, w0, h));
        textLabel_->sizeToFit();
        // In a view 100 wide with an image of 20 and a space of 5, a text of 90 is cut to 75, so
        // the image still ends on the right edge.
        if (width(*textLabel_) > w - space_ - iw) setWidth(*textLabel_, w - space_ - iw);
        setHeight(*textLabel_, h);
        imageView_->setFrame(ui::Rect(right(*textLabel_) + space_, y0, iw, ih));
    } else if (alignment == ui::TextAlignment::Right) {
        textLabel_->setFrame(ui::Rect(0, 0, w0, h));
        textLabel_->sizeToFit();
        setHeight(*textLabel_, h);
        imageView_->setFrame(ui::Rect(w - iw, y0, iw, ih));
        // The image has to be placed first, as the text is moved to end beside it.
        setRight(*textLabel_, left(*imageView_) - space_);
    }
}

void JTImageLabel::layoutImageBeforeText(double iw, double ih, double y0, double w0) {
    const double w = width(*this);
    const double h = height(*this);
    const ui::TextAlignment alignment = textLabel_->textAlignment();
    const bool centre = alignment == ui::TextAlignment::Center;
    const bool rightAligned = alignment == ui::TextAlignment::Right;
    if (alignment != ui::TextAlignment::Left && !centre && !rightAligned) return;
    // The width the text needs on its line, which may be more than the room there is.
    const double tw = textLabel_->sizeThatFits(ui::Size(0, h)).width;
    if (alignment == ui::TextAlignment::Left || tw > w0) {
        imageView_->setFrame(ui::Rect(0, y0, iw, ih));
        textLabel_->setFrame(ui::Rect(iw + space_, 0, w0, h));
        return;
    }
    // Right-aligned, the image, the gap and the text end on the view's right edge.
    const double x0 = rightAligned ? w - tw - space_ - iw : (w - tw - iw) / 2.0;
    // Right-aligned in a view 100 wide, with image 20, space 5 and text 45, x0 is 30 and the text
    // runs from 55 to 100.
    imageView_->setFrame(ui::Rect(x0, y0, iw, ih));
    textLabel_->setFrame(ui::Rect(x0 + iw + space_, 0, tw, h));
}
