#pragma once

#include <string>
#include <string_view>

namespace core {

// White space and line breaks: the Unicode White_Space characters (the ideographic space U+3000, the no-break
// and the em spaces as well as the ASCII blanks).
bool isWhiteSpace(char32_t c);

// The UTF-8 text without the white space and line breaks at its start and end; what lies between stays as it
// is, byte for byte.
std::string trimWhiteSpace(std::string_view text);

}  // namespace core
