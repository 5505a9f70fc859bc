#include "platform/ui/text/TextInput.h"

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
