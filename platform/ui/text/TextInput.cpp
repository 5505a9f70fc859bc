#include "platform/ui/text/TextInput.h"

#include "platform/core/Pasteboard.h"
#include "platform/ui/detail/TapCaret.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/gestures/LongPressGestureRecognizer.h"
#include "platform/ui/text/EditMenu.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Responder.h"

namespace ui {

TextInput* TextInput::current() {
    return dynamic_cast<TextInput*>(Responder::firstResponder());
}

Color TextInput::caretColor() {
    return Color::rgb255(0, 122, 255);
}

Color TextInput::selectionColor() {
    return Color::rgb255(0, 122, 255).withAlpha(0.25);
}

Color TextInput::placeholderColor() {
    return Color::white(0.7);
}

bool TextInput::beginInput(Responder& self) {
    if (self.isFirstResponder()) {
        return true;
    }
    if (!self.canBecomeFirstResponder() || !shouldBeginInput()) {
        return false;
    }
    {
        Keyboard::Handover handover;
        if (!self.Responder::becomeFirstResponder()) {
            return false;
        }
        focusDidChange();
        Keyboard::shared().inputDidBegin(keyboardType_);
    }
    editingDidBegin();
    return true;
}

bool TextInput::endInput(Responder& self) {
    if (!self.isFirstResponder()) {
        return true;
    }
    if (!self.canResignFirstResponder()) {
        return false;
    }
    unmarkText();  // an input method's composition is committed as it stands
    if (!self.Responder::resignFirstResponder()) {
        return false;
    }
    focusDidChange();
    Keyboard::shared().inputDidEnd();
    editingDidEnd();
    return true;
}

void TextInput::abandonInput(Responder& self) {
    if (self.isFirstResponder()) {
        self.forgetFirstResponder();
        Keyboard::shared().inputDidEnd();
    }
}

AttributedString TextInput::withMarkedText(const std::string& shown) const {
    AttributedString drawn(shown);
    if (auto marked = markedTextRange()) {
        drawn.addAttributes(*marked, {.underline = true});
    }
    return drawn;
}

void TextInput::setSelectedRange(TextRange range) {
    buffer_.setSelection(range);
    textStorageDidChange();
}

void TextInput::select(std::size_t anchor, std::size_t caret) {
    buffer_.select(anchor, caret);
    textStorageDidChange();
    if (canCopy()) core::Pasteboard::selection().setString(buffer_.selectedText());
}

void TextInput::addEditMenuPress(View& self) {
    auto press = std::make_shared<LongPressGestureRecognizer>([](GestureRecognizer& pressed) {
        if (pressed.view() == nullptr || pressed.state() != GestureState::Began) return;
        // A drag that has begun to select goes on selecting.
        if (const auto* input = dynamic_cast<const TextInput*>(pressed.view()); input && input->dragged_)
            return;
        EditMenu::showFor(*pressed.view());
    });
    // A pointer that moves more than a hand's tremor is selecting by a drag, however slowly it started.
    press->setAllowableMovement(kEditMenuPressSlop);
    self.addGestureRecognizer(std::move(press));
}

void TextInput::pointerPressed(std::size_t position, int tapCount) {
    pressedAt_ = position;
    dragged_ = false;
    const TextRange selected = selectedRange();
    if (tapCount == 2) {
        placeCaret(position, false);
        selectWord();
    } else if (selected.length == 0 || position < selected.location ||
               position > selected.location + selected.length) {
        placeCaret(detail::tapCaret(buffer_, position), false);
    }
}

void TextInput::pointerDragged(std::size_t position) {
    // Until the pointer leaves the place it was pressed at, the press stays a click.
    if ((!dragged_ && position == pressedAt_) || !canEdit()) return;
    dragged_ = true;
    select(pressedAt_, position);
}

void TextInput::pointerReleased(std::size_t position, int tapCount) {
    if (tapCount == 1 && !dragged_ && selectedRange().length > 0 && position != buffer_.caret()) {
        placeCaret(detail::tapCaret(buffer_, position), false);
    }
    dragged_ = false;
}

std::size_t TextInput::lineBoundary(std::size_t, bool forward) const {
    return forward ? buffer_.length() : 0;
}

std::size_t TextInput::verticalNeighbour(std::size_t, bool down) const {
    return down ? buffer_.length() : 0;
}

bool TextInput::moveCaret(CaretStep step, bool forward, bool extend) {
    if (!canEdit()) {
        return false;
    }
    const std::size_t caret = buffer_.caret();
    const TextRange selected = buffer_.selection();
    std::size_t to = caret;
    switch (step) {
        case CaretStep::Character:
            if (!extend && selected.length > 0) {
                to = forward ? selected.location + selected.length : selected.location;
            } else {
                to = buffer_.characterBoundary(caret, forward);
            }
            break;
        case CaretStep::Word:
            to = buffer_.wordBoundary(caret, forward);
            break;
        case CaretStep::Line:
            to = lineBoundary(caret, forward);
            break;
        case CaretStep::Document:
            to = forward ? buffer_.length() : 0;
            break;
    }
    select(extend ? buffer_.anchor() : to, to);
    return true;
}

bool TextInput::moveCaretVertically(bool down, bool extend) {
    if (!canEdit()) {
        return false;
    }
    const std::size_t to = verticalNeighbour(buffer_.caret(), down);
    select(extend ? buffer_.anchor() : to, to);
    return true;
}

bool TextInput::placeCaret(std::size_t position, bool extend) {
    if (!canEdit()) {
        return false;
    }
    select(extend ? buffer_.anchor() : position, position);
    return true;
}

bool TextInput::selectAll() {
    if (!canEdit()) {
        return false;
    }
    select(0, buffer_.length());
    return true;
}

bool TextInput::selectWord() {
    if (!canEdit()) {
        return false;
    }
    const TextRange word = buffer_.wordAt(buffer_.caret());
    select(word.location, word.location + word.length);
    return true;
}

bool TextInput::deleteForward() {
    if (!canEdit()) {
        return false;
    }
    const TextRange range = buffer_.forwardDeletionRange();
    if (range.length > 0) {
        applyEdit(range, "");
    }
    return true;
}

bool TextInput::canCopy() const {
    return !isSecret() && buffer_.selection().length > 0 && !hasMarkedText();
}

bool TextInput::canPaste() const {
    return acceptsTyping() && core::Pasteboard::general().hasString();
}

bool TextInput::copy() {
    if (!canCopy()) {
        return false;
    }
    core::Pasteboard::general().setString(buffer_.selectedText());
    return true;
}

bool TextInput::cut() {
    if (!canEdit() || !canCopy()) {
        return false;
    }
    copy();
    applyEdit(buffer_.selection(), "");
    return true;
}

bool TextInput::paste() {
    return canEdit() && pasteText(core::Pasteboard::general().string().value_or(""));
}

bool TextInput::pasteSelection(std::size_t position) {
    const auto text = core::Pasteboard::selection().string();
    return text && placeCaret(position, false) && pasteText(*text);
}

bool TextInput::pasteText(std::string text) {
    if (!isMultiline()) {
        // A copied line often ends in a line break; within one line, breaks stand for spaces.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        std::string joined;
        for (char c : text) {
            if (c == '\r') continue;
            joined += c == '\n' ? ' ' : c;
        }
        text = std::move(joined);
    }
    text = Keyboard::pastable(keyboardType_, text);
    if (text.empty()) return false;
    if (!Keyboard::canType(keyboardType_, text)) {
        ProgressHud::showText(kOnlyDigitsText);
        return false;
    }
    const auto before = buffer_.generation();
    if (!applyEdit(buffer_.typingRange(), text)) {
        // Refused, unless the owner set the text its own way meanwhile.
        if (buffer_.generation() == before) ProgressHud::showText(kPasteRefusedText);
        return false;
    }
    return true;
}

void TextInput::replaceAllText(const std::string& text) {
    buffer_.setText(text);
    textStorageDidChange();
}

bool TextInput::applyEdit(TextRange range, const std::string& replacement) {
    const bool composing = hasMarkedText();
    const auto before = buffer_.generation();
    if (!shouldChangeText(range, replacement)) {
        // A refused commit drops the composition, unless the owner set the text itself meanwhile.
        if (composing && buffer_.generation() == before) {
            buffer_.replace(range, "", false);
            textStorageDidChange();
            textDidChangeByEditing();
        }
        return false;
    }
    if (buffer_.generation() != before) {
        // The owner changed the text while being asked: the range no longer means what it did.
        return false;
    }
    buffer_.replace(range, replacement, false);
    textStorageDidChange();
    textDidChangeByEditing();
    return true;
}

bool TextInput::typeText(const std::string& text) {
    if (!acceptsTyping() || text.empty()) {
        return false;
    }
    if (!Keyboard::canType(keyboardType_, text)) {
        return false;
    }
    applyEdit(buffer_.typingRange(), text);
    return true;
}

bool TextInput::typeDeleteBackward() {
    if (!acceptsTyping()) {
        return false;
    }
    if (hasMarkedText()) {
        // The input method takes back its last letter.
        const std::string marked = buffer_.markedText();
        const std::size_t n = Utf16::length(marked);
        setMarkedText(Utf16::substring(marked, 0, n > 0 ? n - 1 : 0));
        return true;
    }
    const TextRange range = buffer_.deletionRange();
    if (range.length > 0) {
        applyEdit(range, "");
    }
    return true;
}

bool TextInput::typeReturn() {
    if (!acceptsTyping()) {
        return false;
    }
    if (hasMarkedText()) {
        // Return while composing takes the letters as typed.
        unmarkText();
        return true;
    }
    return returnKeyPressed();
}

void TextInput::setMarkedText(const std::string& text) {
    if (!acceptsTyping()) {
        return;
    }
    if (text.empty() && !hasMarkedText()) {
        return;
    }
    buffer_.replace(buffer_.typingRange(), text, true);
    textStorageDidChange();
    textDidChangeByEditing();
}

void TextInput::unmarkText() {
    if (!hasMarkedText()) {
        return;
    }
    typeText(buffer_.markedText());
}

}  // namespace ui
