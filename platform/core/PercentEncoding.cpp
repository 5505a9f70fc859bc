/*
 * Converts text to and from percent-encoding and checks UTF-8. Encoding copies runs of allowed
 * bytes and writes each other byte as a percent sign and two upper-case hex digits, with the
 * choice made by a lookup table per character set. Decoding first restores the bytes and only then
 * looks at UTF-8, because one character may be spread over several escapes. The strict decoder
 * refuses bad input, while the lossy one returns a result for any input.
 */
#include "platform/core/PercentEncoding.h"

#include <array>
#include <cstring>

namespace core {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

bool isAsciiAlphanumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The percent sign is in none of the sets, so it is itself encoded, as "%25", and decoding
// restores the original text.
bool isAllowed(unsigned char c, UrlCharset set) {
    if (isAsciiAlphanumeric(c)) return true;
    switch (set) {
        case UrlCharset::Alphanumerics:
            return false;
        case UrlCharset::Unreserved:
            return std::string_view("-._~").find(static_cast<char>(c)) != std::string_view::npos;
        case UrlCharset::QueryAllowed:
            return std::string_view("-._~!$&'()*+,;=:@/?").find(static_cast<char>(c)) !=
                   std::string_view::npos;
    }
    return false;
}

// isAllowed as a table per set, made once: encoding looks each byte up.
using AllowedTable = std::array<unsigned char, 256>;

const AllowedTable& allowedTable(UrlCharset set) {
    // A static local is initialised once even when several threads arrive together. The enum's
    // values serve as indices, so they must stay within 0 to 2.
    static const std::array<AllowedTable, 3> tables = [] {
        std::array<AllowedTable, 3> made{};
        for (const UrlCharset s :
             {UrlCharset::Alphanumerics, UrlCharset::Unreserved, UrlCharset::QueryAllowed}) {
            for (int c = 0; c < 256; ++c) {
                made[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] =
                    isAllowed(static_cast<unsigned char>(c), s);
            }
        }
        return made;
    }();
    return tables[static_cast<std::size_t>(set)];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence at `at`, or 0 when the bytes there do not form one.
std::size_t validSequenceAt(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(at);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms of
    // ASCII, so lead bytes begin at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // For example, E0 9F BF would spell U+07FF, which fits in two bytes.
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        // ED A0 80 would be U+D800, the first surrogate.
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;   // no overlong forms
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the reads below in
    // bounds.
    if (at + length > s.size()) return 0;
    const unsigned char second = byte(at + 1);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

// The caller provides room for three bytes per input byte. No closing zero is written; the
// returned pointer marks the end of the output.
char* percentEncodeTo(char* out, std::string_view text, UrlCharset allowed) {
    const AllowedTable& table = allowedTable(allowed);
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    // Table entries are 0 or 1, so joining four of them with & gives 1 only when all four bytes
    // are allowed.
    while (at != end) {
        // A run of bytes that stand as they are goes in at once; it is found four bytes at a time.
        const auto* run = at;
        while (end - at >= 4 && (table[at[0]] & table[at[1]] & table[at[2]] & table[at[3]])) at += 4;
        while (at != end && table[*at]) ++at;
        std::memcpy(out, run, static_cast<std::size_t>(at - run));
        out += at - run;
        // Otherwise the run stopped at a byte outside the set. Its high and low four bits each
        // pick a digit, so a space (0x20) becomes "%20".
        if (at == end) break;
        *out++ = '%';
        *out++ = kHex[*at >> 4];
        *out++ = kHex[*at & 0xF];
        ++at;
    }
    return out;
}

void appendPercentEncoded(std::string& out, std::string_view text, UrlCharset allowed) {
    const std::size_t at = out.size();
    // Grows to the worst case, then trims to what was written. `text` must not point into `out`,
    // because growing may move the buffer.
    out.resize(at + 3 * text.size());
    char* const start = out.data();
    out.resize(static_cast<std::size_t>(percentEncodeTo(start + at, text, allowed) - start));
}

std::string percentEncode(std::string_view text, UrlCharset allowed) {
    std::string out;
    out.reserve(text.size());
    appendPercentEncoded(out, text, allowed);
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%') {
            out += text[k];
            continue;
        }
        // Two characters must follow the percent sign: "%41" passes, "%4" is refused.
        if (k + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[k + 1]);
        const int lo = hexValue(text[k + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        out += static_cast<char>(hi * 16 + lo);
        k += 2;
    }
    // Checked on the whole result, since "%C3%A9" is valid only once both bytes are joined.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string percentDecodeLossy(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        // An incomplete or malformed escape is kept as written: "100%" and "%zz" come out
        // unchanged.
        if (text[k] == '%' && k + 2 < text.size()) {
            const int hi = hexValue(text[k + 1]);
            const int lo = hexValue(text[k + 2]);
            if (hi >= 0 && lo >= 0) {
                bytes += static_cast<char>(hi * 16 + lo);
                k += 2;
                continue;
            }
        }
        bytes += text[k];
    }
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t length = validSequenceAt(bytes, k);
        if (length == 0) {
            // U+FFFD stands in for one bad byte at a time, so a cut-off E2 82 yields two of them.
            out += "\xEF\xBF\xBD";
            ++k;
        } else {
            out.append(bytes, k, length);
            k += length;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    // Empty input is valid. Each step moves on by at least one byte, so the loop ends.
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t length = validSequenceAt(bytes, k);
        if (length == 0) return false;
        k += length;
    }
    return true;
}

}  // namespace core
