#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The sets of characters that percent-encoding leaves as they are; every other byte becomes "%" and two
// upper-case hex digits.
enum class UrlCharset {
    // What may stand in a URL's query: ASCII letters and digits and - . _ ~ ! $ & ' ( ) * + , ; = : @ / ?
    QueryAllowed,
    // ASCII letters and digits and - . _ ~ (a query value that must keep its "&", "=" and "+" apart).
    Unreserved,
    // ASCII letters and digits only.
    Alphanumerics,
};

// Percent-encodes the UTF-8 bytes of `text`, leaving the characters of `allowed` as they are.
std::string percentEncode(std::string_view text, UrlCharset allowed);
// The same, appended to `out`.
void appendPercentEncoded(std::string& out, std::string_view text, UrlCharset allowed);
// The same, written at `out`, which has room for three bytes for each byte of `text`; returns the end of what
// was written.
char* percentEncodeTo(char* out, std::string_view text, UrlCharset allowed);
// Resolves percent escapes. Nothing when an escape is malformed ("%4", "%zz") or the resulting bytes are not
// valid UTF-8 (overlong forms, surrogates and code points above U+10FFFF count as invalid). "+" stays "+".
std::optional<std::string> percentDecode(std::string_view text);
// Resolves percent escapes without failing: a malformed escape stays as written and every invalid UTF-8
// sequence becomes U+FFFD.
std::string percentDecodeLossy(std::string_view text);
// Whether `bytes` are valid UTF-8.
bool isValidUtf8(std::string_view bytes);

}  // namespace core
