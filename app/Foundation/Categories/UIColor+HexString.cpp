/*
 * Turns hex texts and numbers into colours and picks random ones from a fixed palette. A text is
 * trimmed, upper-cased and stripped of its prefix before its three pairs are read.
 */
#include "app/Foundation/Categories/UIColor+HexString.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "platform/ui/text/Utf16.h"

#include <array>
#include <cctype>
#include <random>
#include <string>

namespace {

// A pair of hex digits; reading stops at the first character that is not one.
int hexPair(std::string_view pair) {
    int value = 0;
    for (char c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        // Letters must already be upper case, as colorWithHexString makes them.
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    }
    return value;
}

bool removePrefix(std::string& text, std::string_view prefix) {
    if (text.rfind(prefix, 0) != 0) return false;
    text.erase(0, prefix.size());
    return true;
}

}  // namespace

ui::Color colorWithHexString(std::string_view text, double alpha) {
    std::string digits = trimWhitespace(text);
    for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ui::Utf16::length(digits) < 6) return ui::Color::black();
    removePrefix(digits, "0X");
    removePrefix(digits, "#");
    // Checked again without the prefix: "#12345" passes the first test with six characters but has
    // only five left. "0xFF8000" leaves "FF8000", which gives 255, 128 and 0.
    if (ui::Utf16::length(digits) != 6) return ui::Color::black();
    const auto pair = [&digits](std::size_t start) {
        return hexPair(ui::Utf16::substring(digits, start, 2));
    };
    return ui::Color::rgb255(pair(0), pair(2), pair(4), alpha);
}

ui::Color colorWithHexValue(std::uint32_t value, double alpha) {
    // Drops bits above the lowest 24.
    return ui::Color::hex(value & 0xFFFFFF, alpha);
}

ui::Color rq_randomColor() {
    static const std::array<ui::Color, 7> palette = {
        colorWithHexValue(0x666666), ui::Color::red(),
        ui::Color::green(),          ui::Color::yellow(),
        colorWithHexValue(0x59C75B), colorWithHexValue(0x9361CE),
        colorWithHexValue(0x67C7D9),
    };
    // One engine per thread, so calls need no lock.
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, palette.size() - 1);
    return palette[pick(engine)];
}
