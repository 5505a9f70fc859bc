#pragma once

#include <optional>
#include <string>

#include "platform/ui/detail/TextBuffer.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/TextInputTraits.h"

namespace ui {

class Responder;
class View;

// The editing side shared by text fields and text views: the text with its caret, the input method's marked
// text, the keyboard it asks for, how the input takes and gives up the focus (bringing the keyboard up and
// down), and the path every edit takes (the keyboard's kind filters what it can type, the owner may refuse a
// change, and is told of each change it accepted).
class TextInput {
  public:
    virtual ~TextInput() = default;

    // The first responder, when it takes text.
    static TextInput* current();

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

    // The caret (an empty range) or selection, in UTF-16 units.
    TextRange selectedRange() const { return buffer_.selection(); }
    void setSelectedRange(TextRange range);

    // Editing from the desktop's keyboard, mouse and edit menu; each does nothing (and answers false) while
    // the input takes no typing or an input method is composing.
    enum class CaretStep { Character, Word, Line, Document };
    // Moves the caret a step back or forward; with `extend` the selection grows or shrinks from its anchor,
    // without it a selection collapses to its start (back) or end (forward) when the step is a character.
    bool moveCaret(CaretStep step, bool forward, bool extend);
    // Moves the caret to the line above or below (the text's start or end where there is none).
    bool moveCaretVertically(bool down, bool extend);
    // Puts the caret at a place in the text (from a click or a drag), extending the selection if asked.
    bool placeCaret(std::size_t position, bool extend);
    bool selectAll();
    // Selects the word at the caret (the edit menu's 选择, a double click).
    bool selectWord();
    bool deleteForward();
    // The desktop clipboard: copying puts the selection there (never a secret input's), cutting also
    // removes it, pasting types the clipboard's text over the selection as if typed, through the same
    // rules (the keyboard's kind, the owner's approval). A number or phone pad takes a pasted number
    // without the spaces and hyphens that group its digits. A paste that the rules refuse says why, in a
    // notice over the window (kOnlyDigitsText, kPasteRefusedText).
    bool canCopy() const;
    bool canPaste() const;
    bool copy();
    bool cut();
    bool paste();
    // The desktop's primary selection (a middle click): its text is pasted at `position` as above. What is
    // selected in an input becomes the primary selection, as it is copied (never a secret input's).
    bool pasteSelection(std::size_t position);
    // The place in the text nearest to a point of the input (for a click or a drag).
    virtual std::size_t positionAt(Point point) const = 0;

    static constexpr const char* kOnlyDigitsText = "此处只能填写数字";
    static constexpr const char* kPasteRefusedText = "粘贴的内容过长或不符合此处的格式";
    // How far a press may move (points) and still be the long press that opens the edit menu.
    static constexpr double kEditMenuPressSlop = 3.0;

    // Composition by an input method (pinyin before a candidate is chosen): the marked text stands in the
    // text in place of the previous marked text (or the selection) until it is committed; it is not offered
    // to the owner for approval until then. An empty text ends the composition and removes what was marked.
    void setMarkedText(const std::string& text);
    // Commits the marked text as it stands, as if it had been typed.
    void unmarkText();
    bool hasMarkedText() const { return buffer_.marked().has_value(); }
    bool hasText() const { return buffer_.length() > 0; }
    // The text's length in UTF-16 units.
    std::size_t textLength() const { return buffer_.length(); }
    std::optional<TextRange> markedTextRange() const { return buffer_.marked(); }

  protected:
    // The colour of the caret, and of a placeholder's text unless the input says otherwise.
    static Color caretColor();
    static Color placeholderColor();
    // Behind selected text.
    static Color selectionColor();

    // Typed text (a committed candidate replaces the marked text); false when this input takes no typing now.
    bool typeText(const std::string& text);
    bool typeDeleteBackward();
    // The return key commits a composition as it stands; otherwise the input answers it (returnKeyPressed).
    bool typeReturn();

    // The focus. `self` is this input as a responder. Beginning takes the focus when the input can take it
    // and its owner allows (shouldBeginInput), and brings the keyboard up for this input's kind (a keyboard
    // up for another input stays up); ending commits any composition, gives up the focus when the input may,
    // and puts the keyboard down. Each returns whether the input holds (begin) or is rid of (end) the focus.
    bool beginInput(Responder& self);
    bool endInput(Responder& self);
    // For an input going away: drops the focus without asking and puts the keyboard down.
    void abandonInput(Responder& self);

    // The text as drawn (`shown` has a unit for each UTF-16 unit of the text) with the marked text
    // underlined.
    AttributedString withMarkedText(const std::string& shown) const;

    const detail::TextBuffer& buffer() const { return buffer_; }
    // Sets the text without asking or telling the owner (a programmatic change).
    void replaceAllText(const std::string& text);

    // Whether typing reaches this input now (it is first responder and may be edited).
    virtual bool acceptsTyping() const = 0;
    // Asked before the text in `range` becomes `replacement`; false refuses the change.
    virtual bool shouldChangeText(TextRange range, const std::string& replacement) = 0;
    // After every change of the text or its marks (redraw, relayout).
    virtual void textStorageDidChange() = 0;
    // After a change made by typing or composing (editing events, the owner's did-change).
    virtual void textDidChangeByEditing() = 0;
    // Asked before the input takes the focus; false keeps it from editing.
    virtual bool shouldBeginInput() { return true; }
    // Right after the input took or gave up the focus, before the keyboard hears of it (redraw, relayout).
    virtual void focusDidChange() = 0;
    // After the focus was taken or given up and the keyboard told (editing events, the owner's
    // did-begin/end).
    virtual void editingDidBegin() = 0;
    virtual void editingDidEnd() = 0;
    // The return key, when no composition is under way; false when not handled.
    virtual bool returnKeyPressed() = 0;
    // A long press shows the edit menu over the input (`self`), unless the pointer moved more than
    // kEditMenuPressSlop points from where it was pressed or has begun to select by a drag.
    static void addEditMenuPress(View& self);

    // The pointer over the input being edited, at places of its text. A press places the caret (at the end
    // of the word it lands in), a double press selects the word, a press inside the selection keeps it (for
    // the edit menu of a long press); a drag selects from where it was pressed to where it is; a release
    // that ends a click inside the selection lets it go, the caret where the click was.
    void pointerPressed(std::size_t position, int tapCount);
    void pointerDragged(std::size_t position);
    void pointerReleased(std::size_t position, int tapCount);
    // A secret input (a password) gives nothing to the clipboard.
    virtual bool isSecret() const { return false; }
    // Whether the text has lines of its own: a one-line input takes a pasted line break as a space.
    virtual bool isMultiline() const { return false; }
    // Where the caret goes from `position` to the start or end of its line, and to the line above or
    // below; a one-line input's line is the whole text.
    virtual std::size_t lineBoundary(std::size_t position, bool forward) const;
    virtual std::size_t verticalNeighbour(std::size_t position, bool down) const;

  private:
    bool applyEdit(TextRange range, const std::string& replacement);
    bool pasteText(std::string text);
    bool canEdit() const { return acceptsTyping() && !hasMarkedText(); }
    void select(std::size_t anchor, std::size_t caret);

    detail::TextBuffer buffer_;
    // Where the pointer was pressed and whether it has dragged since.
    std::size_t pressedAt_ = 0;
    bool dragged_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
};

}  // namespace ui
