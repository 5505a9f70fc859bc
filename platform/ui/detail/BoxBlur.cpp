#include "platform/ui/detail/BoxBlur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ui::detail {

namespace {

// The running sums of the four channels over one window.
struct Sums {
    int alpha = 0, red = 0, green = 0, blue = 0;
    void add(QRgb p) {
        alpha += qAlpha(p);
        red += qRed(p);
        green += qGreen(p);
        blue += qBlue(p);
    }
    void replace(QRgb out, QRgb in) {
        alpha += qAlpha(in) - qAlpha(out);
        red += qRed(in) - qRed(out);
        green += qGreen(in) - qGreen(out);
        blue += qBlue(in) - qBlue(out);
    }
};

// Each sum a window can reach, divided by the window's width (truncated), looked up instead of divided.
class Average {
  public:
    explicit Average(int width) : quotients_(static_cast<std::size_t>(255 * width + 1)) {
        for (std::size_t sum = 0; sum < quotients_.size(); ++sum) {
            quotients_[sum] = static_cast<std::uint8_t>(sum / static_cast<std::size_t>(width));
        }
    }
    QRgb of(const Sums& s) const {
        return qRgba(
            quotients_[static_cast<std::size_t>(s.red)], quotients_[static_cast<std::size_t>(s.green)],
            quotients_[static_cast<std::size_t>(s.blue)], quotients_[static_cast<std::size_t>(s.alpha)]);
    }

  private:
    std::vector<std::uint8_t> quotients_;
};

// One pass along every row: each pixel becomes the average of the 2 * radius + 1 pixels around it in its
// row, the row's end pixels standing in for those beyond its ends.
void blurRows(QRgb* pixels, int w, int h, std::ptrdiff_t stride, int radius, const Average& average,
              std::vector<QRgb>& line) {
    for (int y = 0; y < h; ++y) {
        QRgb* row = pixels + y * stride;
        std::copy(row, row + w, line.begin());
        const auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, w - 1))]; };
        Sums sums;
        for (int i = -radius; i <= radius; ++i) sums.add(at(i));
        for (int x = 0; x < w; ++x) {
            row[x] = average.of(sums);
            sums.replace(at(x - radius), at(x + radius + 1));
        }
    }
}

// The same along every column, a row at a time (each column's sums kept side by side), from a copy of the
// image.
void blurColumns(QRgb* pixels, int w, int h, std::ptrdiff_t stride, int radius, const Average& average,
                 std::vector<QRgb>& source, std::vector<Sums>& sums) {
    for (int y = 0; y < h; ++y) {
        std::memcpy(&source[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], pixels + y * stride,
                    static_cast<std::size_t>(w) * sizeof(QRgb));
    }
    const auto row = [&](int y) {
        return &source[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * static_cast<std::size_t>(w)];
    };
    std::fill(sums.begin(), sums.end(), Sums{});
    for (int i = -radius; i <= radius; ++i) {
        const QRgb* in = row(i);
        for (int x = 0; x < w; ++x) sums[static_cast<std::size_t>(x)].add(in[x]);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* target = pixels + y * stride;
        for (int x = 0; x < w; ++x) target[x] = average.of(sums[static_cast<std::size_t>(x)]);
        const QRgb* out = row(y - radius);
        const QRgb* in = row(y + radius + 1);
        for (int x = 0; x < w; ++x) sums[static_cast<std::size_t>(x)].replace(out[x], in[x]);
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
    const Average average(2 * radius + 1);
    std::vector<QRgb> line(static_cast<std::size_t>(w));
    std::vector<QRgb> source(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<Sums> sums(static_cast<std::size_t>(w));
    for (int pass = 0; pass < 3; ++pass) {
        blurRows(pixels, w, h, rowStride, radius, average, line);
        blurColumns(pixels, w, h, rowStride, radius, average, source, sums);
    }
}

}  // namespace ui::detail
