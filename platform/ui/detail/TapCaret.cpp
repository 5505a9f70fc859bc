/*
 * Moves a position inside a word to its end: in "one two", 1 becomes 3 while 4 stays.
 */
#include "platform/ui/detail/TapCaret.h"

#include "platform/ui/detail/TextBuffer.h"

namespace ui::detail {

std::size_t tapCaret(const TextBuffer& buffer, std::size_t position) {
    const TextRange word = buffer.wordAt(position);
    const std::size_t end = word.location + word.length;
    return position > word.location && position < end ? end : position;
}

}  // namespace ui::detail
