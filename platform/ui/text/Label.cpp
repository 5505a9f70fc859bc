#include "platform/ui/text/Label.h"

#include <cmath>

#include "platform/ui/detail/PainterHandle.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/TextLayout.h"
#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

Label::Label() {
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : Label() {
    setFrame(frame);
}

void Label::setText(const std::string& text) {
    text_ = text;
    attributedText_.reset();
    setNeedsDisplay();
}

void Label::setAttributedText(const std::optional<AttributedString>& text) {
    attributedText_ = text;
    text_ = text ? text->string() : std::string();
    setNeedsDisplay();
}

void Label::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(const Color& color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = lines < 0 ? 0 : lines;
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

AttributedString Label::displayedText() const {
    return attributedText_ ? *attributedText_ : AttributedString(text_);
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
    const Size s = detail::TextLayout::measure(displayedText(), font_, bounds.width(), lines, lineBreakMode_);
    return {bounds.origin, s};
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) {
        return {0, 0};
    }
    // As the phone's label: one line takes its text's natural width whatever width is asked, so that a label
    // sized to fit (asked for its current size) shows its whole text; more lines wrap at the width asked.
    const double width = size.width > 0 && numberOfLines_ != 1 ? size.width : 0;
    const Rect r = textRectForBounds({0, 0, width, 0}, numberOfLines_);
    return {std::ceil(r.width()), std::ceil(r.height())};
}

void Label::drawTextInRect(GraphicsContext& context, const Rect& rect) {
    if (text_.empty()) {
        return;
    }
    const AttributedString text = displayedText();
    // As many lines as the label allows and its height holds (at least one), centred vertically.
    int lines = numberOfLines_;
    auto layout = detail::TextLayout::make(text, font_, rect.width(), lines, lineBreakMode_);
    while (layout->size().height > rect.height() + 0.5 && layout->lineCount() > 1) {
        lines = layout->lineCount() - 1;
        layout = detail::TextLayout::make(text, font_, rect.width(), lines, lineBreakMode_);
    }
    Color color = highlighted_ && highlightedTextColor_.alpha() > 0 ? highlightedTextColor_ : textColor_;
    if (!enabled_) {
        color = color.withAlpha(color.alpha() * 0.5);
    }
    const double y = rect.y() + (rect.height() - layout->size().height) / 2.0;
    QPainter& painter = *context.handle()->painter;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout->draw(painter, QPointF(rect.x(), y), rect.width(), alignment_, color);
    painter.restore();
}

void Label::drawRect(GraphicsContext& context, const Rect&) {
    drawTextInRect(context, bounds());
}

}  // namespace ui
