/*
 * Works on UTF-8 texts: reads numbers, formats money, tests, trims, escapes, digests and fills in
 * patterns. The money functions and isPureFloat share one number reader, leadingDoubleValue; an
 * amount is then printed with two decimals and, where a number is wanted, read back from that
 * print. Work that counts in UTF-16 units converts to an ICU string, walks it there and converts
 * back, so a TextRange holds unit positions and not byte offsets. Apart from a per-thread cache of
 * transliterators, nothing is kept between calls, so the functions can be called in any order.
 */
#include "app/Foundation/Categories/NSString+Common.h"

#include "app/Foundation/Categories/FontMarkup.h"
#include "app/Foundation/Categories/HexDigest.h"
#include "app/Foundation/Categories/NSData+MD5.h"
#include "app/Foundation/Categories/UIColor+HexString.h"
#include "app/Foundation/Categories/UIDevice+Hardware.h"
#include "platform/core/Bundle.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/WhiteSpace.h"
#include "platform/ui/views/Window.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#include <map>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decodes the code point at `i` (advancing `i`); malformed bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    // U8_NEXT moves the index past at least one byte even when the bytes are malformed, so a
    // caller that loops on `i` comes to an end. It reads a byte at once, so `i` must be below the
    // text's size.
    UChar32 c = 0;
    int32_t index = static_cast<int32_t>(i);
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(index);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// Number of bytes of leading white space and line breaks.
std::size_t leadingWhitespaceBytes(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // The position is decoded into a copy and taken over only when the character is white
        // space, so the result stops in front of the first other character.
        std::size_t next = i;
        if (!isWhitespaceOrNewline(nextCodePoint(text, next))) break;
        i = next;
    }
    return i;
}

bool onlyWhitespace(std::string_view text) {
    // An empty text passes too, since both sides are 0.
    return leadingWhitespaceBytes(text) == text.size();
}

icu::UnicodeString utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Drops trailing zeros of the fraction of a "%.2f" text, and the point when nothing is left after it.
std::string shortenFraction(std::string text) {
    const auto point = text.find('.');
    // Without a point the text stays as it is, so the zeros of a whole number such as "100" are
    // not dropped, and "inf" or "nan" pass through.
    if (point == std::string::npos) return text;
    std::size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0') --end;
    // "12.50" ends after the 5 and gives "12.5"; "12.00" loses both zeros, which leaves the end
    // just behind the point, so the point goes as well and "12" remains.
    if (end == point + 1) end = point;
    text.resize(end);
    return text;
}

}  // namespace

bool isWhitespaceOrNewline(char32_t c) {
    return core::isWhiteSpace(c);
}

// --- Markup and user agent ---

ui::AttributedString attrStringFromMarkup(std::string_view markup) {
    ui::AttributedString result;
    for (const FontMarkupSpan& span : parseFontMarkup(markup)) {
        ui::TextAttributes attributes;
        // The "#" is added for colorWithHexString, which strips it again and falls back to black
        // when the rest is not six characters long. A span without a colour keeps the default
        // attributes.
        if (span.hexColor) attributes.color = colorWithHexString("#" + *span.hexColor);
        result.append(ui::AttributedString(span.text, attributes));
    }
    return result;
}

std::string userAgentStr() {
    const core::Bundle& bundle = core::Bundle::main();
    const std::string& name = bundle.executableName().empty() ? bundle.identifier() : bundle.executableName();
    return fmt::format("{}/{} ({}; iOS {}; Scale/{:.2f})", name, bundle.buildNumber(), platform(),
                       systemVersion(), ui::Window::kScreenScale);
}

// --- Money texts ---

double leadingDoubleValue(std::string_view text, std::size_t* consumed) {
    const std::size_t start = leadingWhitespaceBytes(text);
    std::size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The mantissa starts behind the sign because std::from_chars does not accept a leading "+"; a
    // minus is applied to the finished value instead.
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "." and a sign alone are not.
    if (digits == 0) {
        if (consumed != nullptr) *consumed = 0;
        return 0.0;
    }
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        // The exponent is taken only when a digit follows. In "12em" the "e" is left unread: the
        // value is 12 and two bytes are consumed.
        if (j < text.size() && isAsciiDigit(text[j])) {
            while (j < text.size() && isAsciiDigit(text[j])) ++j;
            i = j;
        } else {
            negativeExponent = false;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + mantissa, text.data() + i, value);
    (void)end;
    // std::from_chars leaves the value untouched when it is out of range, so the result is chosen
    // by the exponent's sign: "1e999" gives infinity and "1e-999" gives 0.
    if (error == std::errc::result_out_of_range) {
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (consumed != nullptr) *consumed = i;
    return negative ? -value : value;
}

namespace {

// The first byte after ASCII blanks (space, tab, line feed, carriage return, form feed, vertical tab).
std::size_t skipAsciiBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::string_view(" \t\n\r\f\v").find(text[i]) != std::string_view::npos) ++i;
    return i;
}

}  // namespace

std::int64_t integerValue(std::string_view text) {
    std::size_t i = skipAsciiBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, because signed overflow is undefined. With value
        // 922337203685477580 a next digit 7 still fits and gives exactly the maximum, while 8 is
        // clamped; for a negative text that same 8 gives the minimum, which is its exact value.
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool boolValue(std::string_view text) {
    std::size_t i = skipAsciiBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // Nothing but blanks, a sign and zeros, or an empty text, is false; this check also keeps the
    // read below inside the text. "+01" reaches the 1 and is true.
    if (i == text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string moneyFloat(double value) {
    return fmt::format("{:.2f}", value);
}

std::string moneyMarkFloat(double value) {
    return "¥" + moneyFloat(value);
}

std::string moneyMarkString(std::string_view text) {
    return "¥" + std::string(text);
}

double moneyFloatValue(double value) {
    // Goes through the printed text so that the number agrees with what the user sees: 2.675 is
    // stored slightly below that value, prints as "2.67" and comes back as 2.67.
    return leadingDoubleValue(moneyFloat(value));
}

double moneyFloatValue(std::string_view text) {
    return moneyFloatValue(leadingDoubleValue(text));
}

// Amounts are read in double precision: single precision loses the cents above about 131,072.
std::string moneyString(std::string_view text) {
    // A text without a number reads as 0, prints as "0.00" and is shortened to "0".
    return shortenFraction(moneyFloat(leadingDoubleValue(text)));
}

std::string sizeDisplayWithByte(double bytes) {
    // The limit is tested before rounding, and each step divides by 1024: 1536 bytes become 1.5
    // and print as "1.50 KB". Exactly 1024 moves on to the next unit; from G on there is no larger
    // one.
    if (bytes < 1024) return fmt::format("{:.2f} bytes", bytes);
    bytes /= 1024;
    if (bytes < 1024) return fmt::format("{:.2f} KB", bytes);
    bytes /= 1024;
    if (bytes < 1024) return fmt::format("{:.2f} M", bytes);
    bytes /= 1024;
    return fmt::format("{:.2f} G", bytes);
}

// --- Tests ---

// Only ASCII digits count: a phone field must not accept other scripts' digits.
bool isMobilePhoeNumber(std::string_view text) {
    // The size is tested first, so that reading the first character of an empty text cannot
    // happen.
    if (text.size() != 11 || text[0] != '1') return false;
    for (char c : text) {
        if (!isAsciiDigit(c)) return false;
    }
    return true;
}

// Walks the text by composed character sequences (a base character with its combining marks; a surrogate pair
// is one character) and judges each by its first one or two UTF-16 units.
bool containsEmoji(std::string_view text) {
    const icu::UnicodeString units = utf16(text);
    const int32_t length = units.length();
    int32_t start = 0;
    while (start < length) {
        // Takes one whole code point, then the loop below adds the marks that follow, so `start`
        // to `end` covers one sequence.
        int32_t end = units.moveIndex32(start, 1);
        while (end < length) {
            const UChar32 c = units.char32At(end);
            const int8_t type = u_charType(c);
            if (type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK && type != U_COMBINING_SPACING_MARK)
                break;
            end = units.moveIndex32(end, 1);
        }
        const char16_t first = units.charAt(start);
        const int32_t count = end - start;
        if (U16_IS_LEAD(first)) {
            // Checked before the second unit is read. The pair D83D DE00 combines to U+1F600,
            // which lies in the range.
            if (count > 1) {
                const UChar32 c = U16_GET_SUPPLEMENTARY(first, units.charAt(start + 1));
                if (c >= 0x1D000 && c <= 0x1F77F) return true;
            }
        } else if (count > 1) {
            // U+20E3 is the enclosing keycap mark: "1" followed directly by it forms one sequence
            // of two units and counts as emoji, though "1" alone does not.
            if (units.charAt(start + 1) == 0x20E3) return true;
        } else {
            // Only sequences of a single unit are compared with these ranges and single
            // characters.
            const char16_t c = first;
            if ((c >= 0x2100 && c <= 0x27FF) || (c >= 0x2934 && c <= 0x2935) ||
                (c >= 0x2B05 && c <= 0x2B07) || (c >= 0x3297 && c <= 0x3299) || c == 0x00A9 || c == 0x00AE ||
                c == 0x2B1B || c == 0x2B1C || c == 0x2B50 || c == 0x2B55 || c == 0x3030 || c == 0x303D) {
                return true;
            }
        }
        start = end;
    }
    return false;
}

bool isEmpty(std::string_view text) {
    return onlyWhitespace(text);
}

bool isPureInt(std::string_view text) {
    std::size_t i = leadingWhitespaceBytes(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < text.size() && isAsciiDigit(text[i])) ++i;
    // At least one digit must follow the sign, and only white space may come after the digits. The
    // size of the number is not tested: a text of thirty digits passes, and integerValue would
    // clamp it.
    return i > digits && onlyWhitespace(text.substr(i));
}

bool isPureFloat(std::string_view text) {
    std::size_t consumed = 0;
    leadingDoubleValue(text, &consumed);
    // `consumed` counts the skipped white space too, but is 0 when no number was found, so a blank
    // text fails here. The remainder starts right behind the number.
    return consumed > 0 && onlyWhitespace(text.substr(consumed));
}

// --- Trimming ---

std::string trimWhitespace(std::string_view text) {
    return core::trimWhiteSpace(text);
}

TextRange rangeByTrimmingLeftCharactersInSet(std::string_view text, const CharacterSet& set) {
    const icu::UnicodeString units = utf16(text);
    const auto length = static_cast<std::size_t>(units.length());
    // Steps by code point, so that a surrogate pair is given to the set as one character and never
    // cut in half.
    int32_t i = 0;
    while (i < units.length() && set(static_cast<char32_t>(units.char32At(i)))) i = units.moveIndex32(i, 1);
    const auto location = static_cast<std::size_t>(i);
    // For "  ab" and a set holding the space, this is location 2 and length 2.
    return {location, length - location};
}

TextRange rangeByTrimmingRightCharactersInSet(std::string_view text, const CharacterSet& set) {
    const icu::UnicodeString units = utf16(text);
    int32_t end = units.length();
    // Walks backwards from the end by whole code points; `end` moves only past members of the set,
    // so it stops just behind the last character to keep.
    while (end > 0) {
        const int32_t previous = units.moveIndex32(end, -1);
        if (!set(static_cast<char32_t>(units.char32At(previous)))) break;
        end = previous;
    }
    return {0, static_cast<std::size_t>(end)};
}

std::string stringByTrimmingLeftCharactersInSet(std::string_view text, const CharacterSet& set) {
    const TextRange range = rangeByTrimmingLeftCharactersInSet(text, set);
    // The text is converted a second time here; both conversions give the same units, so the range
    // fits.
    return utf8(
        utf16(text).tempSubString(static_cast<int32_t>(range.location), static_cast<int32_t>(range.length)));
}

std::string stringByTrimmingRightCharactersInSet(std::string_view text, const CharacterSet& set) {
    const TextRange range = rangeByTrimmingRightCharactersInSet(text, set);
    return utf8(
        utf16(text).tempSubString(static_cast<int32_t>(range.location), static_cast<int32_t>(range.length)));
}

std::string prefixWithinUtf16Units(std::string_view text, std::size_t units) {
    const icu::UnicodeString all = utf16(text);
    if (static_cast<std::size_t>(all.length()) <= units) return std::string(text);
    int32_t end = 0;
    while (end < all.length()) {
        const int32_t next = all.moveIndex32(end, 1);
        // With a limit of 2, "a😀" has three units: "a" ends at 1 and is kept, the emoji would end
        // at 3 and is left out, which gives "a".
        if (static_cast<std::size_t>(next) > units) break;
        end = next;
    }
    return utf8(all.tempSubString(0, end));
}

std::string removeSpaceAndNewline(std::string_view text) {
    static constexpr std::string_view kSixPerEmSpace = "\u2006";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // U+2006 takes three bytes in UTF-8, so it is matched as a whole before the byte-wise
        // copy. Comparing the other bytes singly is sound because ASCII values do not occur inside
        // a multi-byte character.
        if (text.substr(i, kSixPerEmSpace.size()) == kSixPerEmSpace) {
            i += kSixPerEmSpace.size();
            continue;
        }
        const char c = text[i++];
        if (c != ' ' && c != '\r' && c != '\n' && c != '\'') out.push_back(c);
    }
    return out;
}

std::optional<std::string> stringByTransliterating(std::string_view text, const std::string& rules) {
    // Transliterators are costly to build and not shared between threads: one per rule set and thread.
    thread_local std::map<std::string, std::unique_ptr<icu::Transliterator>> transforms;
    auto found = transforms.find(rules);
    if (found == transforms.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(rules), UTRANS_FORWARD, status));
        // A failed build is stored as a null entry, so unusable rules are tried once per thread
        // and then answered with nothing at once.
        if (U_FAILURE(status)) t.reset();
        found = transforms.emplace(rules, std::move(t)).first;
    }
    if (!found->second) return std::nullopt;
    icu::UnicodeString units = utf16(text);
    found->second->transliterate(units);
    return utf8(units);
}

std::string transformToPinyin(std::string_view text) {
    if (text.empty()) return std::string(text);
    // NFD splits an accented letter into its base and marks, the marks are removed, and NFC joins
    // what is left: "nǐ hǎo" becomes "ni hao".
    const auto latin = stringByTransliterating(text, "Any-Latin; NFD; [:Nonspacing Mark:] Remove; NFC");
    // When the transform cannot be built, the original text is upper-cased instead.
    icu::UnicodeString units = utf16(latin ? std::string_view(*latin) : text);
    // The root locale keeps the result independent of the device language; Turkish rules would
    // turn "i" into a dotted capital.
    units.toUpper(icu::Locale::getRoot());
    return utf8(units);
}

// --- Percent-escaping ---

std::string URLEncoding(std::string_view text) {
    return core::percentEncode(text, core::UrlCharset::Unreserved);
}

std::optional<std::string> URLDecoding(std::string_view text) {
    std::string spaced(text);
    // Must come before the decoding: a plus escaped as "%2B" then survives, so "a+b%2Bc" gives "a
    // b+c".
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return core::percentDecode(spaced);
}

// --- Digests ---

std::string md5Str(std::string_view text) {
    // Without a NUL, find() returns npos and substr() takes the whole text.
    return MD5(text.substr(0, text.find('\0')));
}

std::string sha1Str(std::string_view text) {
    return hexDigest(text, "SHA1");
}

std::string stringWithValues(std::string pattern, const std::vector<std::string>& values) {
    std::size_t from = 0;
    for (const auto& value : values) {
        const auto at = pattern.find("%@", from);
        if (at == std::string::npos) break;
        pattern.replace(at, 2, value);
        // Searching goes on behind the inserted value, so a "%@" inside a value stays as text.
        // With too few values, the remaining "%@" stay in the pattern.
        from = at + value.size();
    }
    return pattern;
}

std::string stringWithCount(std::string_view pattern, long long count) {
    std::string text(pattern);
    if (const auto at = text.find("%zd"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}
