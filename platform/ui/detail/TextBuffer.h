#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/text/AttributedString.h"

namespace ui::detail {

// The text being edited in a text input, with the caret (or selection) and the marked range of an input
// method's composition, all in UTF-16 units. A selection has an anchor, where it began, and a caret, the end
// that moves when it is extended.
class TextBuffer {
  public:
    const std::string& text() const { return text_; }
    std::size_t length() const { return length_; }
    TextRange selection() const;
    // Selects `range` with its anchor at its start and the caret at its end.
    void setSelection(TextRange range);
    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    // Selects from `anchor` to `caret` (clamped), in either order.
    void select(std::size_t anchor, std::size_t caret);
    std::string selectedText() const;
    const std::optional<TextRange>& marked() const { return marked_; }
    std::string markedText() const;
    // Counts every change, so an editor can tell whether a callback changed the text under it.
    std::uint64_t generation() const { return generation_; }

    // Replaces everything; the caret goes to the end and nothing stays marked.
    void setText(const std::string& text);
    // Where typed text goes: over the marked text while composing, else over the selection.
    TextRange typingRange() const;
    // What the delete key removes: the selection, else the character (grapheme) before the caret.
    TextRange deletionRange() const;
    // What the forward delete key removes: the selection, else the character after the caret.
    TextRange forwardDeletionRange() const;
    // The next caret position from `from`: past one character (grapheme), or to the end of the next word
    // (forward) or the start of the word before (backward); the text's ends stop it.
    std::size_t characterBoundary(std::size_t from, bool forward) const;
    std::size_t wordBoundary(std::size_t from, bool forward) const;
    // The word at `position` (the one after it, else the one before it); an empty range where none touches.
    TextRange wordAt(std::size_t position) const;
    // The text with `range` (clamped) replaced.
    std::string replaced(TextRange range, const std::string& replacement) const;
    // Replaces `range` (clamped); the caret goes after the new text, which is marked when `mark` is set.
    void replace(TextRange range, const std::string& replacement, bool mark);
    void unmark() { marked_.reset(); }

  private:
    TextRange clamped(TextRange range) const;

    std::string text_;
    std::size_t length_ = 0;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::optional<TextRange> marked_;
    std::uint64_t generation_ = 0;
};

}  // namespace ui::detail
