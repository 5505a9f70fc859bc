#include "platform/ui/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/detail/ClearButton.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Touch.h"

namespace ui {

namespace {
constexpr double kClearButtonMargin = 2.0;
}  // namespace

TextField::TextField() : TextField(Rect()) {}

TextField::TextField(const Rect& frame)
    : Control(frame), clearButton_(std::make_shared<detail::ClearButton>()) {
    setOpaque(false);
    setBackgroundColor(Color::clear());
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
    clearButton_->setHidden(true);
    clearButton_->addAction(TouchUpInside, [this](Control&) { clear(); });
    addSubview(clearButton_);
    addEditMenuPress(*this);
}

TextField::~TextField() {
    abandonInput(*this);
}

void TextField::setText(const std::string& text) {
    replaceAllText(text);
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(const std::optional<AttributedString>& placeholder) {
    attributedPlaceholder_ = placeholder;
    placeholder_ = placeholder ? placeholder->string() : std::string();
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setLeftView(const std::shared_ptr<View>& view) {
    if (leftView_ == view) return;
    if (leftView_ && leftView_->superview() == this) leftView_->removeFromSuperview();
    leftView_ = view;
    if (view) addSubview(view);
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

bool TextField::shows(TextFieldViewMode mode, bool editing) {
    switch (mode) {
        case TextFieldViewMode::Never:
            return false;
        case TextFieldViewMode::WhileEditing:
            return editing;
        case TextFieldViewMode::UnlessEditing:
            return !editing;
        case TextFieldViewMode::Always:
            return true;
    }
    return false;
}

bool TextField::isClearButtonShown() const {
    return !text().empty() && shows(clearButtonMode_, editing_);
}

Rect TextField::textRect() const {
    const Rect b = bounds();
    double left = b.x();
    double right = b.maxX();
    if (leftView_ && shows(leftViewMode_, editing_)) left += leftView_->frame().width();
    if (isClearButtonShown()) right -= detail::ClearButton::kSide + kClearButtonMargin;
    return {left, b.y(), std::max(0.0, right - left), b.height()};
}

void TextField::layoutSubviews() {
    const Rect b = bounds();
    if (leftView_) {
        const Rect f = leftView_->frame();
        leftView_->setFrame({b.x(), b.y() + (b.height() - f.height()) / 2.0, f.width(), f.height()});
        leftView_->setHidden(!shows(leftViewMode_, editing_));
    }
    const double side = detail::ClearButton::kSide;
    clearButton_->setFrame(
        {b.maxX() - side - kClearButtonMargin, b.y() + (b.height() - side) / 2.0, side, side});
    clearButton_->setHidden(!isClearButtonShown());
}

std::string TextField::displayedText() const {
    if (!secure_) return text();
    std::string dots;
    for (std::size_t i = 0, n = buffer().length(); i < n; ++i) dots += "\u2022";
    return dots;
}

double TextField::textShift() const {
    if (!editing_) return 0.0;
    const double caretX = font_.widthOfText(Utf16::substring(displayedText(), 0, buffer().caret()));
    const double room = textRect().width() - 2.0;
    return caretX > room ? caretX - room : 0.0;
}

std::size_t TextField::positionAt(Point point) const {
    const std::string shown = displayedText();
    const double x = point.x - textRect().x() + textShift();
    // The boundary between characters nearest to the point.
    std::size_t best = 0;
    double bestDistance = std::abs(x);
    for (std::size_t at = 0; at < buffer().length();) {
        at = buffer().characterBoundary(at, true);
        const double distance = std::abs(font_.widthOfText(Utf16::substring(shown, 0, at)) - x);
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

void TextField::drawRect(GraphicsContext& context, const Rect&) {
    const Rect area = textRect();
    const double lineHeight = font_.lineHeight();
    const double y = area.y() + (area.height() - lineHeight) / 2.0;
    context.save();
    context.clip(area);
    if (text().empty()) {
        const AttributedString shown =
            attributedPlaceholder_ ? *attributedPlaceholder_ : AttributedString(placeholder_);
        if (!shown.empty()) {
            context.drawText(shown, Rect(area.x(), y, area.width(), lineHeight), font_, placeholderColor(),
                             TextAlignment::Left, 1, LineBreakMode::TruncateTail);
        }
    }
    const std::string shown = displayedText();
    // Keep the caret in view: text longer than the field slides left while it is edited.
    const double caretX = font_.widthOfText(Utf16::substring(shown, 0, buffer().caret()));
    const double fullWidth = font_.widthOfText(shown);
    const double shift = textShift();
    const TextRange selected = selectedRange();
    if (editing_ && selected.length > 0) {
        const double from = font_.widthOfText(Utf16::substring(shown, 0, selected.location));
        const double to = font_.widthOfText(Utf16::substring(shown, 0, selected.location + selected.length));
        context.fillRect(Rect(area.x() + from - shift, y, to - from, lineHeight), selectionColor());
    }
    if (!shown.empty()) {
        const AttributedString drawn = withMarkedText(shown);
        const LineBreakMode mode = editing_ ? LineBreakMode::Clip : LineBreakMode::TruncateTail;
        const double width = editing_ ? std::max(area.width(), fullWidth + 1.0) : area.width();
        context.drawText(drawn, Rect(area.x() - shift, y, width, lineHeight), font_,
                         isEnabled() ? textColor_ : textColor_.withAlpha(textColor_.alpha() * 0.5),
                         TextAlignment::Left, 1, mode);
    }
    if (editing_) {
        const double x = area.x() + caretX - shift;
        context.fillRect(Rect(x, y + 1.0, 2.0, lineHeight - 2.0), caretColor());
    }
    context.restore();
}

// --- editing
// ------------------------------------------------------------------------------------------------

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool TextField::becomeFirstResponder() {
    auto self = weak_from_this().lock();
    return beginInput(*this);
}

bool TextField::resignFirstResponder() {
    auto self = weak_from_this().lock();
    return endInput(*this);
}

bool TextField::shouldBeginInput() {
    return delegate_ == nullptr || delegate_->textFieldShouldBeginEditing(*this);
}

void TextField::focusDidChange() {
    editing_ = isFirstResponder();
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::editingDidBegin() {
    sendActionsForControlEvents(EditingDidBegin);
    if (delegate_ != nullptr) delegate_->textFieldDidBeginEditing(*this);
}

void TextField::editingDidEnd() {
    sendActionsForControlEvents(EditingDidEnd);
    if (delegate_ != nullptr) delegate_->textFieldDidEndEditing(*this);
}

bool TextField::acceptsTyping() const {
    return isFirstResponder() && isEnabled();
}

bool TextField::shouldChangeText(TextRange range, const std::string& replacement) {
    return delegate_ == nullptr ||
           delegate_->textFieldShouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::textStorageDidChange() {
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::textDidChangeByEditing() {
    sendActionsForControlEvents(EditingChanged);
}

bool TextField::insertText(const std::string& text) {
    return typeText(text);
}

bool TextField::deleteBackward() {
    return typeDeleteBackward();
}

bool TextField::returnKey() {
    return typeReturn();
}

bool TextField::returnKeyPressed() {
    auto self = weak_from_this().lock();
    if (delegate_ != nullptr && !delegate_->textFieldShouldReturn(*this)) return true;
    if (hasActions(EditingDidEndOnExit)) {
        sendActionsForControlEvents(EditingDidEndOnExit);
        resignFirstResponder();
    }
    return true;
}

void TextField::clear() {
    if (delegate_ != nullptr && !delegate_->textFieldShouldClear(*this)) return;
    if (!editing_ && !becomeFirstResponder()) return;
    if (text().empty()) return;
    replaceAllText("");
    sendActionsForControlEvents(EditingChanged);
}

bool TextField::beginTracking(const Touch& touch) {
    const bool tracking = Control::beginTracking(touch);
    if (editing_) pointerPressed(positionAt(touch.locationInView(this)), touch.tapCount());
    return tracking;
}

bool TextField::continueTracking(const Touch& touch) {
    const bool tracking = Control::continueTracking(touch);
    if (editing_ && touch.tapCount() == 1) pointerDragged(positionAt(touch.locationInView(this)));
    return tracking;
}

void TextField::touchesEnded(const TouchList& touches, const Event& event) {
    const bool wasTracking = isTracking();
    Control::touchesEnded(touches, event);
    if (!wasTracking || touches.empty()) return;
    const Touch& touch = *touches.front();
    if (!editing_) {
        // The tap that starts editing leaves the caret where it was (after the text), as the phone does; the
        // clicks after it place it.
        if (bounds().contains(touch.locationInView(this))) becomeFirstResponder();
    } else {
        pointerReleased(positionAt(touch.locationInView(this)), touch.tapCount());
    }
}

void TextField::willMoveToWindow(Window* newWindow) {
    Control::willMoveToWindow(newWindow);
    if (newWindow == nullptr && isFirstResponder()) resignFirstResponder();
}

}  // namespace ui
