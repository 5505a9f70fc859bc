#include "platform/ui/text/TextView.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/TextLayout.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/views/Touch.h"

namespace ui {

TextView::TextView() : TextView(Rect()) {}

TextView::TextView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::white());
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
}

TextView::~TextView() {
    abandonInput(*this);
}

void TextView::setText(const std::string& text) {
    replaceAllText(text);
}

void TextView::setFont(const Font& font) {
    font_ = font;
    textStorageDidChange();
}

void TextView::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
    textInset_ = inset;
    textStorageDidChange();
}

void TextView::setDelegate(TextViewDelegate* delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

Rect TextView::textRect() const {
    const double width = bounds().width() - textInset_.left - textInset_.right - 2 * kLinePadding;
    const double height = detail::TextLayout::measure(AttributedString(text().empty() ? " " : text()), font_,
                                                      std::max(0.0, width), 0, LineBreakMode::WordWrap)
                              .height;
    return {textInset_.left + kLinePadding, textInset_.top, std::max(0.0, width), std::ceil(height)};
}

void TextView::updateContentSize() {
    const Rect r = textRect();
    const Size size{bounds().width(), r.maxY() + textInset_.bottom};
    if (!(size == contentSize())) setContentSize(size);
}

Rect TextView::caretRect() const {
    const Rect area = textRect();
    QString s = QString::fromStdString(text());
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(s, detail::toQt(font_), detail::pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, y));
        y += font_.lineHeight();
    }
    layout.endLayout();
    const int pos = static_cast<int>(selectedRange().location);
    const QTextLine line = layout.lineForTextPosition(pos);
    if (!line.isValid()) return {area.x(), area.y(), 2.0, font_.lineHeight()};
    const double x = line.cursorToX(pos);
    return {area.x() + std::min(x, area.width()), area.y() + line.y(), 2.0, font_.lineHeight()};
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    updateContentSize();
}

void TextView::drawRect(GraphicsContext& context, const Rect&) {
    const Rect area = textRect();
    if (!text().empty()) {
        context.drawText(withMarkedText(text()), area, font_, textColor_, TextAlignment::Left, 0,
                         LineBreakMode::WordWrap);
    }
    if (isFirstResponder()) context.fillRect(caretRect(), caretColor());
}

// --- editing
// ------------------------------------------------------------------------------------------------

bool TextView::canBecomeFirstResponder() const {
    return editable_;
}

bool TextView::becomeFirstResponder() {
    auto self = weak_from_this().lock();
    return beginInput(*this);
}

bool TextView::resignFirstResponder() {
    auto self = weak_from_this().lock();
    return endInput(*this);
}

bool TextView::shouldBeginInput() {
    return delegate_ == nullptr || delegate_->textViewShouldBeginEditing(*this);
}

void TextView::focusDidChange() {
    setNeedsDisplay();
}

void TextView::editingDidBegin() {
    if (delegate_ != nullptr) delegate_->textViewDidBeginEditing(*this);
}

void TextView::editingDidEnd() {
    if (delegate_ != nullptr) delegate_->textViewDidEndEditing(*this);
}

bool TextView::acceptsTyping() const {
    return isFirstResponder() && editable_;
}

bool TextView::shouldChangeText(TextRange range, const std::string& replacement) {
    return delegate_ == nullptr || delegate_->textViewShouldChangeTextInRange(*this, range, replacement);
}

void TextView::textStorageDidChange() {
    updateContentSize();
    setNeedsDisplay();
    if (isFirstResponder()) scrollRectToVisible(caretRect(), false);
}

void TextView::textDidChangeByEditing() {
    if (delegate_ != nullptr) delegate_->textViewDidChange(*this);
}

bool TextView::insertText(const std::string& text) {
    return typeText(text);
}

bool TextView::deleteBackward() {
    return typeDeleteBackward();
}

bool TextView::returnKey() {
    return typeReturn();
}

bool TextView::returnKeyPressed() {
    return typeText("\n");
}

void TextView::touchesEnded(const TouchList& touches, const Event& event) {
    ScrollView::touchesEnded(touches, event);
    if (!isDragging() && !touches.empty() && bounds().contains(touches.front()->locationInView(this))) {
        becomeFirstResponder();
    }
}

void TextView::willMoveToWindow(Window* newWindow) {
    ScrollView::willMoveToWindow(newWindow);
    if (newWindow == nullptr && isFirstResponder()) resignFirstResponder();
}

}  // namespace ui
