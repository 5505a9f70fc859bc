#include "platform/ui/detail/TextBuffer.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/ui/text/Utf16.h"

namespace ui::detail {

TextRange TextBuffer::clamped(TextRange range) const {
    const std::size_t start = std::min(range.location, length_);
    return {start, std::min(range.length, length_ - start)};
}

void TextBuffer::setSelection(TextRange range) {
    selection_ = clamped(range);
}

std::string TextBuffer::markedText() const {
    return marked_ ? Utf16::substring(text_, marked_->location, marked_->length) : std::string();
}

void TextBuffer::setText(const std::string& text) {
    text_ = text;
    length_ = Utf16::length(text);
    selection_ = {length_, 0};
    marked_.reset();
    ++generation_;
}

TextRange TextBuffer::typingRange() const {
    return marked_ ? *marked_ : selection_;
}

TextRange TextBuffer::deletionRange() const {
    if (selection_.length > 0 || selection_.location == 0) {
        return selection_;
    }
    const QString s = QString::fromStdString(text_);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    finder.setPosition(static_cast<qsizetype>(selection_.location));
    const qsizetype previous = finder.toPreviousBoundary();
    const std::size_t from = previous < 0 ? 0 : static_cast<std::size_t>(previous);
    return {from, selection_.location - from};
}

std::string TextBuffer::replaced(TextRange range, const std::string& replacement) const {
    const TextRange r = clamped(range);
    return Utf16::substring(text_, 0, r.location) + replacement +
           Utf16::substring(text_, r.location + r.length, length_);
}

void TextBuffer::replace(TextRange range, const std::string& replacement, bool mark) {
    const TextRange r = clamped(range);
    const std::size_t inserted = Utf16::length(replacement);
    text_ = replaced(r, replacement);
    length_ = Utf16::length(text_);
    selection_ = {r.location + inserted, 0};
    if (mark && inserted > 0) {
        marked_ = TextRange{r.location, inserted};
    } else {
        marked_.reset();
    }
    ++generation_;
}

}  // namespace ui::detail
