#include "platform/ui/text/PlaceholderTextView.h"

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

PlaceholderTextView::PlaceholderTextView() : PlaceholderTextView(Rect()) {}

PlaceholderTextView::PlaceholderTextView(const Rect& frame) : TextView(frame) {}

void PlaceholderTextView::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void PlaceholderTextView::setPlaceholderTextColor(const Color& color) {
    placeholderColor_ = color;
    setNeedsDisplay();
}

void PlaceholderTextView::drawRect(GraphicsContext& context, const Rect& rect) {
    if (text().empty() && !placeholder_.empty()) {
        context.drawText(placeholder_, textRect(), font(), placeholderColor_, TextAlignment::Left, 0,
                         LineBreakMode::WordWrap);
    }
    TextView::drawRect(context, rect);
}

}  // namespace ui
