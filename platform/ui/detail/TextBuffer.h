#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/text/AttributedString.h"

namespace ui::detail {

// The text being edited in a text input, with the caret (or selection) and the marked range of an input
// method's composition, all in UTF-16 units.
class TextBuffer {
  public:
    const std::string& text() const { return text_; }
    std::size_t length() const { return length_; }
    TextRange selection() const { return selection_; }
    void setSelection(TextRange range);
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
    // The text with `range` (clamped) replaced.
    std::string replaced(TextRange range, const std::string& replacement) const;
    // Replaces `range` (clamped); the caret goes after the new text, which is marked when `mark` is set.
    void replace(TextRange range, const std::string& replacement, bool mark);
    void unmark() { marked_.reset(); }

  private:
    TextRange clamped(TextRange range) const;

    std::string text_;
    std::size_t length_ = 0;
    TextRange selection_;
    std::optional<TextRange> marked_;
    std::uint64_t generation_ = 0;
};

}  // namespace ui::detail
