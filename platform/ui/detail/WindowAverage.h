#pragma once

#include <cstddef>
#include <cstdint>

namespace ui::detail {

// The averages of a box blur's windows of one channel: each window's sum divided by its width, truncated.

// By a multiplication and two shifts on 16-bit sums, which the compiler makes vector instructions of: with
// the multiplier m = 2^k / width rounded up by e / width, the average of every sum a window can reach
// (255 * width at most) is exact when 255 * width * e < 2^k (`exact`); windows of up to 185 pixels are.
class MultiplyingAverage {
  public:
    using Sum = std::uint16_t;

    explicit MultiplyingAverage(int width) {
        int j = 0;
        while ((2 << j) <= width) ++j;  // 2^j <= width < 2^(j+1)
        const auto n = static_cast<std::uint64_t>(width);
        const std::uint64_t m = ((std::uint64_t{1} << (16 + j)) + n - 1) / n;
        if (m >= 65536) {  // a power of two: halved by the multiplication, the rest by the shift
            multiplier_ = 32768;
            shift_ = static_cast<std::uint16_t>(j > 0 ? j - 1 : 0);
            exact_ = j > 0;  // one pixel's window cannot be halved
        } else {
            multiplier_ = static_cast<std::uint16_t>(m);
            shift_ = static_cast<std::uint16_t>(j);
            exact_ = 255 * n <= 0xffff &&
                     255 * n * (m * n - (std::uint64_t{1} << (16 + j))) < (std::uint64_t{1} << (16 + j));
        }
    }
    bool exact() const { return exact_; }

    // The averages of `count` sums.
    void operator()(const Sum* sums, std::uint8_t* averages, std::size_t count) const {
        const std::uint16_t multiplier = multiplier_;
        const std::uint16_t shift = shift_;
        for (std::size_t i = 0; i < count; ++i) {
            const auto high =
                static_cast<std::uint16_t>((static_cast<std::uint32_t>(sums[i]) * multiplier) >> 16);
            averages[i] = static_cast<std::uint8_t>(high >> shift);
        }
    }

  private:
    std::uint16_t multiplier_ = 1;
    std::uint16_t shift_ = 0;
    bool exact_ = false;
};

// By a division, for windows the multiplication is not exact for; 32-bit sums hold any.
class DividingAverage {
  public:
    using Sum = std::uint32_t;

    explicit DividingAverage(int width) : width_(static_cast<Sum>(width)) {}

    void operator()(const Sum* sums, std::uint8_t* averages, std::size_t count) const {
        for (std::size_t i = 0; i < count; ++i) averages[i] = static_cast<std::uint8_t>(sums[i] / width_);
    }

  private:
    Sum width_;
};

}  // namespace ui::detail
