/*
 * Cuts markup into plain and coloured spans in a single left-to-right scan. The parser looks for
 * an opening tag, its end and the closing tag, emits the plain text before the element and then
 * the element's text. When one of the three is not found, the scan stops and the remainder becomes
 * plain text.
 */
#include "app/Foundation/Categories/FontMarkup.h"

#include <cctype>

namespace {

constexpr std::string_view kOpen = "<font";
constexpr std::string_view kClose = "</font>";

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Position of `needle` (ASCII, lower case) in `text` from `from` on, ignoring ASCII case.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Adding the needle's size on the left avoids an unsigned underflow when the text is shorter
    // than the needle.
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

std::optional<std::string> firstHexColor(std::string_view element) {
    // Seven characters are "#" and its six digits. A "#" with fewer digits is passed over:
    // "#12#ff0000" gives "ff0000".
    for (std::size_t i = 0; i + 7 <= element.size(); ++i) {
        if (element[i] != '#') continue;
        std::size_t k = 1;
        while (k <= 6 && isHexDigit(element[i + k])) ++k;
        if (k == 7) return std::string(element.substr(i + 1, 6));
    }
    return std::nullopt;
}

// Dropping empty text here lets the parser pass the gap between two adjacent elements without
// checking it.
void appendSpan(std::vector<FontMarkupSpan>& spans, std::string_view text, std::optional<std::string> color) {
    if (!text.empty()) spans.push_back({std::string(text), std::move(color)});
}

}  // namespace

std::vector<FontMarkupSpan> parseFontMarkup(std::string_view markup) {
    std::vector<FontMarkupSpan> spans;
    std::size_t position = 0;
    std::size_t search = 0;
    while (true) {
        const std::size_t open = findNoCase(markup, kOpen, search);
        if (open == std::string_view::npos) break;
        const std::size_t tagEnd = markup.find('>', open + kOpen.size());
        if (tagEnd == std::string_view::npos) break;
        if (tagEnd == open + kOpen.size()) {  // "<font>" has no attribute text: not an element
            // Only the search moves on; position stays, so the skipped "<font>" remains in the
            // next plain span.
            search = open + 1;
            continue;
        }
        const std::size_t close = findNoCase(markup, kClose, tagEnd + 1);
        if (close == std::string_view::npos) break;
        const std::size_t end = close + kClose.size();
        appendSpan(spans, markup.substr(position, open - position), std::nullopt);
        appendSpan(spans, markup.substr(tagEnd + 1, close - tagEnd - 1),
                   firstHexColor(markup.substr(open, end - open)));
        // Both restart after the closing tag, so text already emitted is not emitted again.
        position = search = end;
    }
    appendSpan(spans, markup.substr(position), std::nullopt);
    return spans;
}
