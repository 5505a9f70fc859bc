/*
 * Decodes UTF-8 one code point at a time from each end and cuts the text where the first character
 * that is not white space stands.
 */
#include "platform/core/WhiteSpace.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace core {

namespace {

const std::uint8_t* bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

}  // namespace

bool isWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

std::string trimWhiteSpace(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c = 0;
        U8_NEXT(bytes(text), next, length, c);
        // ICU gives a negative code point for malformed UTF-8; trimming stops there and keeps
        // those bytes.
        if (c < 0 || !isWhiteSpace(static_cast<char32_t>(c))) break;
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        std::int32_t previous = end;
        UChar32 c = 0;
        // Steps back no further than start, so text of nothing but white space ends up empty.
        U8_PREV(bytes(text), start, previous, c);
        if (c < 0 || !isWhiteSpace(static_cast<char32_t>(c))) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}  // namespace core
