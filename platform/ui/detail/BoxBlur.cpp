#include "platform/ui/detail/BoxBlur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ui::detail {

namespace {

// One pass of a running-sum box average over `count` pixels spaced `stride` apart.
void blurLine(QRgb* first, int count, std::ptrdiff_t stride, int radius, std::vector<QRgb>& line) {
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = first[i * stride];
    const auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    int sum[4] = {0, 0, 0, 0};
    const auto add = [&](QRgb p, int sign) {
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    for (int i = -radius; i <= radius; ++i) add(at(i), 1);
    const int width = 2 * radius + 1;
    for (int i = 0; i < count; ++i) {
        first[i * stride] = qRgba(sum[1] / width, sum[2] / width, sum[3] / width, sum[0] / width);
        add(at(i + radius + 1), 1);
        add(at(i - radius), -1);
    }
}

}  // namespace

void boxBlur(QImage& image, int radius) {
    if (radius < 1 || image.isNull() || image.depth() != 32) {
        return;
    }
    const int w = image.width(), h = image.height();
    const std::ptrdiff_t rowStride = image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    std::vector<QRgb> line(static_cast<std::size_t>(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) blurLine(pixels + y * rowStride, w, 1, radius, line);
        for (int x = 0; x < w; ++x) blurLine(pixels + x, h, rowStride, radius, line);
    }
}

}  // namespace ui::detail
