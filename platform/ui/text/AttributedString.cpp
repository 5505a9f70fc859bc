/*
 * Keeps text together with a stack of attribute layers, each over a range in UTF-16 units. Adding
 * attributes only pushes a layer; nothing is split or merged at that point. Reading resolves the
 * stack: for a position the covering layers are merged in order, later ones winning, and runs()
 * does this once per stretch between layer edges.
 */
#include "platform/ui/text/AttributedString.h"

#include <algorithm>
#include <set>

#include "platform/ui/detail/TextLayout.h"
#include "platform/ui/text/Utf16.h"

namespace ui {

TextAttributes TextAttributes::merged(const TextAttributes& o) const {
    TextAttributes r = *this;
    if (o.font) r.font = o.font;
    if (o.color) r.color = o.color;
    if (o.backgroundColor) r.backgroundColor = o.backgroundColor;
    // The two flags have no unset state, so a later layer can switch them on but not off.
    r.strikethrough = r.strikethrough || o.strikethrough;
    r.underline = r.underline || o.underline;
    if (o.kern) r.kern = o.kern;
    if (o.lineSpacing) r.lineSpacing = o.lineSpacing;
    if (o.alignment) r.alignment = o.alignment;
    return r;
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : text_(std::move(text)), length_(Utf16::length(text_)) {
    if (!(attributes == TextAttributes{}) && length_ > 0) {
        layers_.push_back({{0, length_}, attributes});
    }
}

void AttributedString::addAttributes(TextRange range, const TextAttributes& attributes) {
    const std::size_t start = std::min(range.location, length_);
    // Limiting the length before adding keeps a huge length from wrapping around. In a text of 10
    // units, location 8 with length 5 becomes 8 to 10; a range starting past the end becomes empty
    // and adds no layer.
    const std::size_t end = std::min(length_, start + std::min(range.length, length_ - start));
    if (end > start) {
        layers_.push_back({{start, end - start}, attributes});
    }
}

void AttributedString::append(const AttributedString& other) {
    // The old length has to be taken before it grows: appended to 2 units, a layer at 0 moves to
    // 2.
    const std::size_t shift = length_;
    text_ += other.text_;
    length_ += other.length_;
    for (Run run : other.layers_) {
        run.range.location += shift;
        layers_.push_back(run);
    }
}

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    TextAttributes a;
    for (const Run& layer : layers_) {
        if (index >= layer.range.location && index < layer.range.location + layer.range.length) {
            a = a.merged(layer.attributes);
        }
    }
    return a;
}

std::vector<AttributedString::Run> AttributedString::runs() const {
    // No layer starts or ends between two neighbouring cuts, so the attributes at the first unit
    // hold for the whole stretch. In 10 units, a layer over 3 to 6 gives cuts 0, 3, 6 and 10,
    // hence three stretches. Empty text has the single cut 0 and yields no runs.
    std::set<std::size_t> cuts{0, length_};
    for (const Run& layer : layers_) {
        cuts.insert(layer.range.location);
        cuts.insert(layer.range.location + layer.range.length);
    }
    std::vector<Run> out;
    for (auto it = cuts.begin(); it != cuts.end() && std::next(it) != cuts.end(); ++it) {
        const std::size_t from = *it;
        const std::size_t to = *std::next(it);
        if (to <= from) continue;
        TextAttributes a = attributesAt(from);
        // Layer edges that change nothing, such as two adjoining layers of equal look, would
        // otherwise split a run.
        if (!out.empty() && out.back().attributes == a) {
            out.back().range.length += to - from;
        } else {
            out.push_back({{from, to - from}, a});
        }
    }
    return out;
}

Size AttributedString::boundingSize(double maxWidth, int maxLines, const Font& baseFont) const {
    return detail::TextLayout::measure(*this, baseFont, maxWidth, maxLines, LineBreakMode::WordWrap);
}

}  // namespace ui
