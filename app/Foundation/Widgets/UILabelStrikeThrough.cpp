/*
 * Keeps a thin line view stretched across the vertical middle of a label. The constructor creates
 * the line, and placeLine fits it to the label's current size after each layout pass or sizeToFit.
 */
#include "app/Foundation/Widgets/UILabelStrikeThrough.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"

namespace {

const ui::Color kLineGrey = theme::greyText();

}  // namespace

UILabelStrikeThrough::UILabelStrikeThrough() : UILabelStrikeThrough(ui::Rect()) {}

UILabelStrikeThrough::UILabelStrikeThrough(const ui::Rect& frame) : ui::Label(frame) {
    line_ = lineWithWidth(frame.size.width, kLineGrey);
    placeLine();
    addSubview(line_);
}

void UILabelStrikeThrough::setText(const std::string& text) {
    ui::Label::setText(text);
    setNeedsLayout();
}

void UILabelStrikeThrough::setTextColor(const ui::Color& color) {
    ui::Label::setTextColor(color);
    // setLine accepts a null pointer, so the line may be absent here and in placeLine.
    if (line_) line_->setBackgroundColor(color);
    setNeedsLayout();
}

void UILabelStrikeThrough::sizeToFit() {
    // The base class must resize the label first, because placeLine reads the resulting width and
    // height.
    ui::Label::sizeToFit();
    placeLine();
}

void UILabelStrikeThrough::layoutSubviews() {
    ui::Label::layoutSubviews();
    placeLine();
}

void UILabelStrikeThrough::setLine(std::shared_ptr<ui::View> line) {
    line_ = std::move(line);
}

void UILabelStrikeThrough::placeLine() {
    if (!line_) return;
    ::setCenterY(*line_, height(*this) / 2.0);
    ::setWidth(*line_, width(*this));
}
