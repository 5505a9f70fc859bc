#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextAlignment.h"

namespace ui {

// The look of a run of text. Unset members fall back to the label's (or drawer's) own font and colour.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    bool strikethrough = false;
    bool underline = false;
    std::optional<double> kern;         // extra points after each character
    std::optional<double> lineSpacing;  // extra points between lines (paragraph)
    std::optional<TextAlignment> alignment;

    // `other`'s set members over these.
    TextAttributes merged(const TextAttributes& other) const;
    bool operator==(const TextAttributes&) const = default;
};

// A range in UTF-16 code units, as the application counts characters.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// Text with runs of attributes.
class AttributedString {
  public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; }  // UTF-16 units
    bool empty() const { return text_.empty(); }

    // Sets `attributes`' set members over the range (clamped to the text).
    void addAttributes(TextRange range, const TextAttributes& attributes);
    void append(const AttributedString& other);
    TextAttributes attributesAt(std::size_t index) const;
    // Maximal runs of equal attributes covering the whole text, in order.
    std::vector<Run> runs() const;

    // The size the text takes in `maxWidth` with at most `maxLines` lines (0 for all), unset fonts taking
    // `baseFont`.
    Size boundingSize(double maxWidth, int maxLines = 0, const Font& baseFont = Font()) const;

    bool operator==(const AttributedString&) const = default;

  private:
    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> layers_;  // applied in order
};

}  // namespace ui
