#pragma once

// The colour markup of server texts: plain text with font elements, such as 买<font
// color='#ff0000'>10</font>送1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FontMarkupSpan {
    std::string text;
    // The first "#" followed by six hex digits anywhere in the element (tag or text), without the "#".
    std::optional<std::string> hexColor;
    bool operator==(const FontMarkupSpan&) const = default;
};

// Splits the markup into spans, left to right. An element is "<font" (any case), at least one character other
// than
// ">", ">", its text, and the first "</font>" (any case) after it; elements do not nest. Text outside
// elements is a span without colour. Empty spans are dropped.
std::vector<FontMarkupSpan> parseFontMarkup(std::string_view markup);
