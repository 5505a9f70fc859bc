#include "platform/host/reader/ReadOnlyText.h"

#include <algorithm>

namespace host {

void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = cursorPosition();
}

QString ReadOnlyText::text(int startOffset, int endOffset) const {
    const QString all = shownText();
    if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyText::characterCount() const {
    return static_cast<int>(shownText().size());
}

QString ReadOnlyText::attributes(int, int* startOffset, int* endOffset) const {
    // One run over the whole text, with none: a reader reads the text by its runs (an empty run would lose
    // each run's last character).
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace host
