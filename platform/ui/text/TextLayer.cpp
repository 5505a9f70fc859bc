/*
 * Draws a plain or attributed string inside the layer's bounds. The setters here only store a
 * value and mark the display changed; drawInContext later turns wrapping, truncation and the
 * height of the bounds into a line break mode and a line count, and hands them to the graphics
 * context. The plain string mirrors the attributed one, so one test for emptiness serves both.
 */
#include "platform/ui/text/TextLayer.h"

#include <algorithm>

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

void TextLayer::setString(std::string text) {
    string_ = std::move(text);
    // Attributed text wins in drawInContext, so an old one left in place would hide the new
    // string.
    attributed_.reset();
    markDisplayChanged();
}

void TextLayer::setAttributedString(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    string_ = attributed_ ? attributed_->string() : std::string();
    markDisplayChanged();
}

void TextLayer::setFont(const Font& font) {
    font_ = font;
    markDisplayChanged();
}

void TextLayer::setFontSize(double size) {
    font_ = font_.withSize(size);
    markDisplayChanged();
}

void TextLayer::setForegroundColor(const Color& color) {
    foreground_ = color;
    markDisplayChanged();
}

void TextLayer::setAlignmentMode(TextAlignment alignment) {
    alignment_ = alignment;
    markDisplayChanged();
}

void TextLayer::setTruncationMode(Truncation mode) {
    truncation_ = mode;
    markDisplayChanged();
}

void TextLayer::setWrapped(bool wrapped) {
    wrapped_ = wrapped;
    markDisplayChanged();
}

void TextLayer::drawInContext(GraphicsContext& context) {
    if (string_.empty()) return;
    const Rect b = presentation().bounds;
    LineBreakMode mode = wrapped_ ? LineBreakMode::WordWrap : LineBreakMode::Clip;
    switch (truncation_) {
        case Truncation::None:
            break;
        case Truncation::Start:
            mode = LineBreakMode::TruncateHead;
            break;
        case Truncation::End:
            mode = LineBreakMode::TruncateTail;
            break;
        case Truncation::Middle:
            mode = LineBreakMode::TruncateMiddle;
            break;
    }
    // Wrapped text shows the lines that fit; the last of them is truncated when a truncation mode is set.
    int lines = 1;
    if (wrapped_) {
        const double lineHeight = font_.lineHeight();
        // Counts the whole lines that fit, but at least one: a height of 50 with lines of 20 gives
        // 2, a height of 10 gives 1. The 1e-6 keeps a quotient such as 2.9999999 from being cut to
        // 2.
        lines = lineHeight > 0 ? std::max(1, static_cast<int>(b.height() / lineHeight + 1e-6)) : 0;
        if (truncation_ == Truncation::None) mode = LineBreakMode::WordWrap;
    }
    context.save();
    context.clip(b);
    if (attributed_) {
        context.drawText(*attributed_, b, font_, foreground_, alignment_, lines, mode);
    } else {
        context.drawText(string_, b, font_, foreground_, alignment_, lines, mode);
    }
    context.restore();
}

}  // namespace ui
