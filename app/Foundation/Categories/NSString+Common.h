#pragma once

// Text operations shared by the whole application: money texts, the mobile-number test, digests,
// percent-escaping, trimming and testing. Texts are UTF-8; where a rule counts characters it counts UTF-16
// units.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/AttributedString.h"

// A range of a text in UTF-16 units.
using ui::TextRange;

// A set of characters, given by its membership test.
using CharacterSet = std::function<bool(char32_t)>;

// White space and line breaks (the Unicode White_Space characters).
bool isWhitespaceOrNewline(char32_t c);

// --- Markup and user agent ---

// The text with its font elements turned into coloured spans: 买<font color='#ff0000'>10</font>送1 gives
// 买10送1 with 10 in red. Only the colour is set; callers add their own font.
ui::AttributedString attrStringFromMarkup(std::string_view markup);
// "<executable>/<build number> (<machine>; iOS <system version>; Scale/<screen scale %0.2f>)".
std::string userAgentStr();

// The pattern with its first "%zd" replaced by the number ("仅剩%zd份", 3 -> "仅剩3份"); a pattern without
// one is returned as it is.
std::string stringWithCount(std::string_view pattern, long long count);
// The pattern with each "%@" replaced by the next value, in order; a value is never searched again, and
// values beyond the pattern's "%@" are dropped ("%@~%@", {"9:00", "10:00"} -> "9:00~10:00").
std::string stringWithValues(std::string pattern, const std::vector<std::string>& values);

// --- Money texts ---

// Short money text: two decimals with trailing zeros dropped ("12.50" -> "12.5", "12.00" -> "12"); a text
// that is no number gives "0".
std::string moneyString(std::string_view text);
// The text's number rounded to cents, as the displayed text shows it.
double moneyFloatValue(std::string_view text);
// "%.2f" of the value: 12.5 -> "12.50".
std::string moneyFloat(double value);
// "¥" followed by moneyFloat(value).
std::string moneyMarkFloat(double value);
// "¥" followed by the text unchanged.
std::string moneyMarkString(std::string_view text);
// The number moneyFloat(value) prints, read back (rounded to cents).
double moneyFloatValue(double value);
// "%.2f bytes", "%.2f KB", "%.2f M" or "%.2f G".
std::string sizeDisplayWithByte(double bytes);

// Reads the longest decimal number at the start of the text (after leading white space): optional sign,
// digits with an optional fraction, optional exponent. Returns 0 when there is none. `consumed`, when given,
// receives the number of bytes read including the skipped white space (0 when there is no number).
double leadingDoubleValue(std::string_view text, std::size_t* consumed = nullptr);
// The leading decimal integer of the text after blanks (optional sign, digits): 0 when there is none
// ("12元" is 12, "abc" is 0); clamped to the 64-bit range on overflow.
std::int64_t integerValue(std::string_view text);
// The text read as a flag: after blanks, a sign and leading zeros, it starts with Y, y, T, t or a digit 1
// to 9.
bool boolValue(std::string_view text);

// --- Tests ---

// True when the whole text is "1" followed by ten ASCII digits.
bool isMobilePhoeNumber(std::string_view text);
// True when any character lies in the emoji ranges (see the source for the ranges).
bool containsEmoji(std::string_view text);
// True when nothing is left after trimming white space and line breaks.
bool isEmpty(std::string_view text);
// True when the whole text (white space aside) is one integer / one floating-point number.
bool isPureInt(std::string_view text);
bool isPureFloat(std::string_view text);

// --- Trimming ---

// The text without leading and trailing white space and line breaks.
std::string trimWhitespace(std::string_view text);
// The range left after skipping members of the set at the start (location = length when all are members).
TextRange rangeByTrimmingLeftCharactersInSet(std::string_view text, const CharacterSet& set);
// The range from 0 to just after the last non-member ((0, 0) when all are members).
TextRange rangeByTrimmingRightCharactersInSet(std::string_view text, const CharacterSet& set);
std::string stringByTrimmingLeftCharactersInSet(std::string_view text, const CharacterSet& set);
std::string stringByTrimmingRightCharactersInSet(std::string_view text, const CharacterSet& set);
// The text without " ", "\r", "\n", U+2006 (six-per-em space) and "'".
std::string removeSpaceAndNewline(std::string_view text);
// The longest start of the text that is at most `units` UTF-16 units long and ends on a character
// boundary: a character that would be split (an emoji's surrogate pair) is left out whole.
std::string prefixWithinUtf16Units(std::string_view text, std::size_t units);
// Upper-case Latin transliteration without accents ("你好" -> "NI HAO"); empty text stays empty.
std::string transformToPinyin(std::string_view text);
// The text through an ICU transform ("Any-Latin; Latin-ASCII"); none when the rules cannot be built.
std::optional<std::string> stringByTransliterating(std::string_view text, const std::string& rules);

// --- Percent-escaping ---

// The UTF-8 bytes with every byte other than ASCII letters, digits and "-_.~" written as "%XX" (upper-case
// hex).
std::string URLEncoding(std::string_view text);
// "+" to space, then percent escapes resolved as UTF-8; nothing when an escape is malformed or the bytes are
// not valid UTF-8.
std::optional<std::string> URLDecoding(std::string_view text);

// --- Digests ---

// MD5 of the text's UTF-8 bytes up to a first NUL, as 32 lower-case hex digits.
std::string md5Str(std::string_view text);
// SHA-1 of all the text's UTF-8 bytes, as 40 lower-case hex digits.
std::string sha1Str(std::string_view text);
