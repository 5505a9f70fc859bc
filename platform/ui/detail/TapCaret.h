#pragma once

#include <cstddef>

namespace ui::detail {

class TextBuffer;

// Where a tap in text being edited puts the caret: at the end of the word it lands in, as the phone does
// (between words, and for a drag, exactly where it lands).
std::size_t tapCaret(const TextBuffer& buffer, std::size_t position);

}  // namespace ui::detail
