#include "app/Manager/RQNumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kDigits = 16;

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, kDigits + 1> kPowersOfTen = [] {
    std::array<std::uint64_t, kDigits + 1> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The position of the leading decimal digit of `n` (> 0): 0 for 1 to 9, 1 for 10 to 99, ...
int leadingDigitPosition(std::uint64_t n) {
    int position = 0;
    while (position + 1 < static_cast<int>(kPowersOfTen.size()) && n >= kPowersOfTen[position + 1])
        ++position;
    return position;
}

// The sixteen digits of `magnitude` (1 <= magnitude < 1e16) rounded as printf rounds (to nearest, ties to
// even), and the position of the leading one; none when rounding carries them up to a power of ten.
bool sixteenDigits(double magnitude, std::uint64_t& digits, int& position) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // magnitude = mantissa / 2^shift, where -1 <= shift <= 52 in this range.
    const int shift = 1075 - static_cast<int>(bits >> 52);
    const std::uint64_t whole = shift > 0 ? mantissa >> shift : mantissa << -shift;
    position = leadingDigitPosition(whole);
    const std::uint64_t scale = kPowersOfTen[kDigits - 1 - position];
    if (shift <= 0) {
        digits = whole * scale;  // an integer of at most sixteen digits: exact
        return true;
    }
    // mantissa < 2^53 and scale < 2^50: the product fits in 128 bits.
    const Wide product = static_cast<Wide>(mantissa) * scale;
    digits = static_cast<std::uint64_t>(product >> shift);
    const Wide rest = product & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    // Rounded up to a power of ten (which takes one more digit): left to the general way.
    return digits < kPowersOfTen[kDigits];
}

}  // namespace

char* RQNumberText::write(char* out, double value) {
    const double magnitude = std::fabs(value);
    std::uint64_t digits = 0;
    int position = 0;
    if (!(magnitude >= 1.0 && magnitude < 1e16) || !sixteenDigits(magnitude, digits, position)) {
        return std::to_chars(out, out + kRoom, value, std::chars_format::general, kDigits).ptr;
    }
    if (value < 0) *out++ = '-';
    char text[kDigits];
    std::to_chars(text, text + kDigits, digits);
    // The leading position + 1 digits before the point, the others after it without trailing zeros.
    int last = kDigits;
    while (last > position + 1 && text[last - 1] == '0') --last;
    std::memcpy(out, text, static_cast<std::size_t>(position + 1));
    out += position + 1;
    if (last > position + 1) {
        *out++ = '.';
        std::memcpy(out, text + position + 1, static_cast<std::size_t>(last - position - 1));
        out += last - position - 1;
    }
    return out;
}
