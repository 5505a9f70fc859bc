#include "platform/ui/detail/BoxBlur.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/detail/WindowAverage.h"

namespace ui::detail {

namespace {

// Both passes run down columns: the rows' pass down the columns of the image turned over its diagonal.
// Each pixel is four channels side by side, and every channel of a row is summed and averaged alike, so
// the loops over a row's channels are plain and the compiler makes vector instructions of them.

// One pass down the columns of an image of `lanes` channels a row: each channel becomes the average of the
// 2 * radius + 1 around it in its column, the end rows standing in for those beyond the ends. Works from a
// copy of the rows (`source`); the sums of all columns advance a row at a time.
template <class Average>
void blurColumns(std::uint8_t* pixels, std::ptrdiff_t stride, std::size_t lanes, int h, int radius,
                 const Average& average, std::vector<std::uint8_t>& source,
                 std::vector<typename Average::Sum>& sums) {
    using Sum = typename Average::Sum;
    for (int y = 0; y < h; ++y) {
        std::memcpy(&source[static_cast<std::size_t>(y) * lanes], pixels + y * stride, lanes);
    }
    const auto row = [&](int y) {
        return &source[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * lanes];
    };
    Sum* sum = sums.data();
    std::fill(sum, sum + lanes, Sum{0});
    for (int i = -radius; i <= radius; ++i) {
        const std::uint8_t* in = row(i);
        for (std::size_t x = 0; x < lanes; ++x) sum[x] = static_cast<Sum>(sum[x] + in[x]);
    }
    for (int y = 0; y < h; ++y) {
        average(sum, pixels + y * stride, lanes);
        const std::uint8_t* out = row(y - radius);
        const std::uint8_t* in = row(y + radius + 1);
        for (std::size_t x = 0; x < lanes; ++x) sum[x] = static_cast<Sum>(sum[x] + in[x] - out[x]);
    }
}

// `to` (w rows of h pixels) becomes `from` (h rows of w pixels) turned over its diagonal; in tiles, so that
// both stay in the cache.
void turnOver(const QRgb* from, std::ptrdiff_t fromStride, int w, int h, QRgb* to, std::ptrdiff_t toStride) {
    constexpr int kTile = 16;
    for (int y0 = 0; y0 < h; y0 += kTile) {
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int y1 = std::min(h, y0 + kTile), x1 = std::min(w, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) to[x * toStride + y] = from[y * fromStride + x];
            }
        }
    }
}

template <class Average>
void blur(QImage& image, int radius, const Average& average) {
    const int w = image.width(), h = image.height();
    const std::ptrdiff_t stride = image.bytesPerLine();
    auto* rows = reinterpret_cast<QRgb*>(image.bits());
    const std::ptrdiff_t rowStride = stride / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<QRgb> turned(pixels);
    std::vector<std::uint8_t> source(pixels * sizeof(QRgb));
    std::vector<typename Average::Sum> sums(static_cast<std::size_t>(std::max(w, h)) * sizeof(QRgb));
    auto* turnedBytes = reinterpret_cast<std::uint8_t*>(turned.data());
    for (int pass = 0; pass < 3; ++pass) {
        turnOver(rows, rowStride, w, h, turned.data(), h);
        blurColumns(turnedBytes, static_cast<std::ptrdiff_t>(h) * 4, static_cast<std::size_t>(h) * 4, w,
                    radius, average, source, sums);
        turnOver(turned.data(), h, h, w, rows, rowStride);
        blurColumns(image.bits(), stride, static_cast<std::size_t>(w) * 4, h, radius, average, source, sums);
    }
}

}  // namespace

bool oneColour(const QImage& image, const QRect& area) {
    if (image.depth() != 32 || area.isEmpty() || !image.rect().contains(area)) return false;
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(area.top()))[area.left()];
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left();
        if (!std::all_of(row, row + area.width(), [first](QRgb pixel) { return pixel == first; }))
            return false;
    }
    return true;
}

void boxBlur(QImage& image, int radius) {
    if (radius < 1 || image.isNull() || image.depth() != 32) {
        return;
    }
    const int width = 2 * radius + 1;
    if (const MultiplyingAverage average(width); average.exact()) {
        blur(image, radius, average);
    } else {
        blur(image, radius, DividingAverage(width));
    }
}

}  // namespace ui::detail
