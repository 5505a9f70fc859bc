/*
 * Edits UTF-8 text while counting positions in UTF-16 units, which are also QString's, so boundary
 * finder positions need no conversion. setText and replace are the two ways the text changes; both
 * bring the cached length, caret, marked range and generation up to date together. The range
 * queries change nothing, and their results can be handed to replace.
 */
#include "platform/ui/detail/TextBuffer.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/ui/text/Utf16.h"

namespace ui::detail {

TextRange TextBuffer::clamped(TextRange range) const {
    // With length 5, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}. Limiting the length to what
    // remains avoids a sum that could overflow.
    const std::size_t start = std::min(range.location, length_);
    return {start, std::min(range.length, length_ - start)};
}

namespace {

// One letter or digit makes a segment a word; spaces and punctuation have none.
bool hasLetterOrNumber(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

}  // namespace

TextRange TextBuffer::selection() const {
    // The anchor may lie after the caret when a selection was extended backward, so the range is
    // put in order here.
    const std::size_t from = std::min(anchor_, caret_);
    return {from, std::max(anchor_, caret_) - from};
}

void TextBuffer::setSelection(TextRange range) {
    const TextRange r = clamped(range);
    anchor_ = r.location;
    caret_ = r.location + r.length;
}

void TextBuffer::select(std::size_t anchor, std::size_t caret) {
    // The ends are clamped separately and not sorted, so a backward selection keeps its direction.
    anchor_ = std::min(anchor, length_);
    caret_ = std::min(caret, length_);
}

std::string TextBuffer::selectedText() const {
    const TextRange r = selection();
    return Utf16::substring(text_, r.location, r.length);
}

std::string TextBuffer::markedText() const {
    return marked_ ? Utf16::substring(text_, marked_->location, marked_->length) : std::string();
}

void TextBuffer::setText(const std::string& text) {
    text_ = text;
    length_ = Utf16::length(text);
    anchor_ = caret_ = length_;
    marked_.reset();
    ++generation_;
}

TextRange TextBuffer::typingRange() const {
    return marked_ ? *marked_ : selection();
}

TextRange TextBuffer::deletionRange() const {
    const TextRange selected = selection();
    if (selected.length > 0) {
        return selected;
    }
    // After "a" and an emoji of two units the caret is at 3 and the boundary at 1, so {1, 2}
    // removes the emoji whole. At the start of the text the range is empty.
    const std::size_t from = characterBoundary(selected.location, false);
    return {from, selected.location - from};
}

TextRange TextBuffer::forwardDeletionRange() const {
    const TextRange selected = selection();
    if (selected.length > 0) {
        return selected;
    }
    return {selected.location, characterBoundary(selected.location, true) - selected.location};
}

std::size_t TextBuffer::characterBoundary(std::size_t from, bool forward) const {
    from = std::min(from, length_);
    const QString s = QString::fromStdString(text_);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    finder.setPosition(static_cast<qsizetype>(from));
    const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // The finder gives -1 when no boundary is left that way, and the end of the text stands in for
    // it.
    if (next < 0) {
        return forward ? length_ : 0;
    }
    return static_cast<std::size_t>(next);
}

std::size_t TextBuffer::wordBoundary(std::size_t from, bool forward) const {
    from = std::min(from, length_);
    const QString s = QString::fromStdString(text_);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, s);
    finder.setPosition(static_cast<qsizetype>(from));
    // Segments between boundaries are words, spaces or punctuation: pass segments until a word was passed.
    std::size_t at = from;
    // In "one, two", going forward from 3 passes the comma and the space, then stops at 8 after
    // "two"; going backward from 5 passes both and stops at 0.
    while (forward ? at < length_ : at > 0) {
        const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        // Taking the text's end for -1 also makes the loop's condition fail, so it finishes.
        const std::size_t to = next < 0 ? (forward ? length_ : 0) : static_cast<std::size_t>(next);
        const auto low = static_cast<qsizetype>(std::min(at, to));
        const bool passedWord = hasLetterOrNumber(s.mid(low, static_cast<qsizetype>(std::max(at, to)) - low));
        at = to;
        if (passedWord) break;
    }
    return at;
}

TextRange TextBuffer::wordAt(std::size_t position) const {
    position = std::min(position, length_);
    const QString s = QString::fromStdString(text_);
    // The segment that touches the position on one side, or an empty range at the position if that
    // segment holds no letter or digit.
    const auto segment = [&](bool forward) -> TextRange {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, s);
        finder.setPosition(static_cast<qsizetype>(position));
        const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (next < 0) return {position, 0};
        const auto to = static_cast<std::size_t>(next);
        const TextRange r{std::min(position, to), std::max(position, to) - std::min(position, to)};
        if (!hasLetterOrNumber(s.mid(static_cast<qsizetype>(r.location), static_cast<qsizetype>(r.length)))) {
            return {position, 0};
        }
        return r;
    };
    // The position may lie inside a word: its segment runs from the boundary before to the one after.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, s);
    finder.setPosition(static_cast<qsizetype>(position));
    // In "one two" position 5 is no boundary: the ones around it are 4 and 7, which gives {4, 3}.
    if (!finder.isAtBoundary()) {
        const qsizetype before = finder.toPreviousBoundary();
        finder.setPosition(static_cast<qsizetype>(position));
        const qsizetype after = finder.toNextBoundary();
        const auto from = static_cast<std::size_t>(std::max<qsizetype>(0, before));
        const std::size_t to = after < 0 ? length_ : static_cast<std::size_t>(after);
        return {from, to - from};
    }
    // On a boundary the following word wins. At 3 in "one two" a space follows, so the result is
    // "one".
    const TextRange after = segment(true);
    return after.length > 0 ? after : segment(false);
}

// Leaves the buffer as it is, so the outcome of an edit can be looked at before it is made.
std::string TextBuffer::replaced(TextRange range, const std::string& replacement) const {
    const TextRange r = clamped(range);
    return Utf16::substring(text_, 0, r.location) + replacement +
           Utf16::substring(text_, r.location + r.length, length_);
}

void TextBuffer::replace(TextRange range, const std::string& replacement, bool mark) {
    // Clamping and replaced() both rely on the old length, so length_ is updated only after the
    // new text is built.
    const TextRange r = clamped(range);
    const std::size_t inserted = Utf16::length(replacement);
    text_ = replaced(r, replacement);
    length_ = Utf16::length(text_);
    // Replacing {1, 2} of "abcd" with "xyz" gives "axyzd", the caret at 1 + 3 = 4 and, when
    // marking, the marked range {1, 3}.
    anchor_ = caret_ = r.location + inserted;
    // An empty replacement ends the marking, so replace never leaves an empty marked range.
    if (mark && inserted > 0) {
        marked_ = TextRange{r.location, inserted};
    } else {
        marked_.reset();
    }
    // Rises even if the new text equals the old, so it counts edits and not differences.
    ++generation_;
}

}  // namespace ui::detail
