/*
 * Shows and edits wrapped text inside a scroll view. TextInput holds the text, the caret and the
 * editing rules; the overrides here supply geometry, drawing and the delegate's answers. Keys go
 * through insertText, deleteBackward and returnKey into TextInput, which calls back to
 * shouldChangeText, textStorageDidChange and textDidChangeByEditing. Touches become text positions
 * through positionAt before they reach the pointer methods. Caret, selection, hit testing and line
 * moves each lay the text out anew with linesOf over the width from textRect, so they agree on
 * where lines break.
 */
#include "platform/ui/text/TextView.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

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
    addEditMenuPress(*this);
}

TextView::~TextView() {
    // Must happen in this destructor: once it has finished, the overrides of this class can no
    // longer be reached from TextInput.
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
    // Cleared before the focus is given up, so acceptsTyping already answers false even if
    // resigning is refused.
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
    textInset_ = inset;
    textStorageDidChange();
}

void TextView::setDelegate(TextViewDelegate* delegate) {
    delegate_ = delegate;
    // The scroll view keeps its own pointer for scrolling events, so both must change together.
    ScrollView::setDelegate(delegate);
}

Rect TextView::textRect() const {
    const double width = bounds().width() - textInset_.left - textInset_.right - 2 * kLinePadding;
    // An empty text is measured as one space, which keeps the area a line high for the caret. With
    // a width of 320 and no side insets, the text gets 320 - 2 * 5 = 310, starting at x 5.
    const double height = detail::TextLayout::measure(AttributedString(text().empty() ? " " : text()), font_,
                                                      std::max(0.0, width), 0, LineBreakMode::WordWrap)
                              .height;
    return {textInset_.left + kLinePadding, textInset_.top, std::max(0.0, width), std::ceil(height)};
}

void TextView::updateContentSize() {
    const Rect r = textRect();
    const Size size{bounds().width(), r.maxY() + textInset_.bottom};
    // Each layout pass comes through here, so an unchanged size is not set again.
    if (!(size == contentSize())) setContentSize(size);
}

namespace {

// The text laid out in lines of `width`, as it is drawn; line breaks stay one unit each.
std::unique_ptr<QTextLayout> linesOf(const std::string& text, const Font& font, double width) {
    QString s = QString::fromStdString(text);
    // QTextLayout starts a new line at a line separator, not at '\n'. Swapping one unit for one
    // keeps layout positions equal to the buffer's UTF-16 positions.
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(s, detail::toQt(font), detail::pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width decides how much text this line takes, so it must be set before the next line
        // is created.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // Steps by the font's line height, the same height the caret and selection rectangles use.
        y += font.lineHeight();
    }
    layout->endLayout();
    return layout;
}

// The line at `y` (from the text's top), the first or last beyond the text.
QTextLine lineAtHeight(const QTextLayout& layout, double y) {
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (y < line.y() + line.height() || i + 1 == layout.lineCount()) return line;
    }
    // Reached only when the layout has no lines; positionAt tests for the invalid line.
    return {};
}

}  // namespace

Rect TextView::caretRect() const {
    const Rect area = textRect();
    const auto layout = linesOf(text(), font_, area.width());
    const int pos = static_cast<int>(buffer().caret());
    const QTextLine line = layout->lineForTextPosition(pos);
    if (!line.isValid()) return {area.x(), area.y(), 2.0, font_.lineHeight()};
    const double x = line.cursorToX(pos);
    // A cursor beyond the right edge is held there: x 312 in an area 310 wide becomes 310.
    return {area.x() + std::min(x, area.width()), area.y() + line.y(), 2.0, font_.lineHeight()};
}

std::size_t TextView::positionAt(Point point) const {
    const Rect area = textRect();
    const auto layout = linesOf(text(), font_, area.width());
    const QTextLine line = lineAtHeight(*layout, point.y - area.y());
    if (!line.isValid()) return 0;
    int at = line.xToCursor(point.x - area.x());
    // The break that ends a line belongs to it but the caret stands before it.
    const int end = line.textStart() + line.textLength();
    // In "ab\ncd" a point far to the right of the first line gives 3, which is already the start
    // of the second line, so the caret steps back to 2.
    if (at == end && end > line.textStart() && layout->text().at(end - 1) == QChar::LineSeparator) --at;
    return static_cast<std::size_t>(std::max(0, at));
}

std::size_t TextView::lineBoundary(std::size_t position, bool forward) const {
    const auto layout = linesOf(text(), font_, textRect().width());
    const QTextLine line = layout->lineForTextPosition(static_cast<int>(position));
    if (!line.isValid()) return TextInput::lineBoundary(position, forward);
    if (!forward) return static_cast<std::size_t>(line.textStart());
    int end = line.textStart() + line.textLength();
    // The end of a line is also the start of the next, so the caret stops one unit earlier: "hello
    // world" wrapped after its space gives 5, not 6. A space that ends the whole text is not
    // stepped over, as no line follows it. The first test keeps an empty line from reading the
    // unit before it.
    if (end > line.textStart() && (layout->text().at(end - 1) == QChar::LineSeparator ||
                                   (end < layout->text().size() && layout->text().at(end - 1).isSpace()))) {
        --end;  // before the break, or the space where the line wraps
    }
    return static_cast<std::size_t>(end);
}

std::size_t TextView::verticalNeighbour(std::size_t position, bool down) const {
    const Rect area = textRect();
    const auto layout = linesOf(text(), font_, area.width());
    const QTextLine line = layout->lineForTextPosition(static_cast<int>(position));
    if (!line.isValid()) return TextInput::verticalNeighbour(position, down);
    const int target = line.lineNumber() + (down ? 1 : -1);
    if (target < 0 || target >= layout->lineCount()) return TextInput::verticalNeighbour(position, down);
    const double x = line.cursorToX(static_cast<int>(position));
    const QTextLine next = layout->lineAt(target);
    // Aims at the middle of the target line at the same x and lets positionAt choose the place, so
    // a shorter line that ends in a break puts the caret before that break.
    return positionAt({area.x() + x, area.y() + next.y() + next.height() / 2.0});
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The width may have changed, and with it the wrapping and the height of the content.
    updateContentSize();
}

void TextView::drawRect(GraphicsContext& context, const Rect&) {
    const Rect area = textRect();
    const TextRange selected = selectedRange();
    // The selection is painted first so that it lies behind the text; the caret comes last, on
    // top.
    if (isFirstResponder() && selected.length > 0) {
        const auto layout = linesOf(text(), font_, area.width());
        const int from = static_cast<int>(selected.location);
        const int to = static_cast<int>(selected.location + selected.length);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int start = std::max(from, line.textStart());
            const int end = std::min(to, line.textStart() + line.textLength());
            if (start >= end) continue;
            const double x0 = line.cursorToX(start);
            const double x1 = line.cursorToX(end);
            context.fillRect(Rect(area.x() + x0, area.y() + line.y(), x1 - x0, font_.lineHeight()),
                             selectionColor());
        }
    }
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
    // Holds a shared reference until beginInput returns, since a delegate called on the way may
    // release the view. A view not owned by a shared pointer gets a null here and nothing is held.
    auto self = weak_from_this().lock();
    return beginInput(*this);
}

bool TextView::resignFirstResponder() {
    // Keeps the view alive through the delegate's calls, as in becomeFirstResponder.
    auto self = weak_from_this().lock();
    return endInput(*this);
}

bool TextView::shouldBeginInput() {
    return delegate_ == nullptr || delegate_->textViewShouldBeginEditing(*this);
}

void TextView::focusDidChange() {
    // While it is edited, a drag in the view selects text instead of scrolling it (the wheel scrolls).
    panGestureRecognizer().setEnabled(!isFirstResponder());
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
    // The content size comes first, so that scrolling to the caret below works with the new
    // extent, for instance after a line was added at the end.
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
    // Goes through typeText like any other typing, so the delegate is asked about a line break
    // too.
    return typeText("\n");
}

void TextView::touchesBegan(const TouchList& touches, const Event& event) {
    ScrollView::touchesBegan(touches, event);
    // A press on a view not yet being edited places no caret; touchesEnded decides whether it
    // starts editing.
    if (!isFirstResponder() || touches.empty()) return;
    pointerPressed(positionAt(touches.front()->locationInView(this)), touches.front()->tapCount());
}

void TextView::touchesMoved(const TouchList& touches, const Event& event) {
    ScrollView::touchesMoved(touches, event);
    // Only a first press selects by dragging, so a slight move during a double press leaves the
    // selected word alone.
    if (isFirstResponder() && !touches.empty() && touches.front()->tapCount() == 1) {
        pointerDragged(positionAt(touches.front()->locationInView(this)));
    }
}

void TextView::touchesEnded(const TouchList& touches, const Event& event) {
    ScrollView::touchesEnded(touches, event);
    // The end of a scrolling drag neither starts editing nor moves the caret.
    if (isDragging() || touches.empty()) return;
    const Touch& touch = *touches.front();
    if (!isFirstResponder()) {
        // The tap that starts editing leaves the caret where it was (after the text), as the phone does; the
        // clicks after it place it.
        if (bounds().contains(touch.locationInView(this))) becomeFirstResponder();
    } else {
        pointerReleased(positionAt(touch.locationInView(this)), touch.tapCount());
    }
}

void TextView::willMoveToWindow(Window* newWindow) {
    ScrollView::willMoveToWindow(newWindow);
    // Leaving the window gives up the focus, so the keyboard does not stay up for a view no longer
    // on show. A move to another window keeps it.
    if (newWindow == nullptr && isFirstResponder()) resignFirstResponder();
}

}  // namespace ui
