#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/ui/detail/BoxBlur.h"

namespace ui::detail {
namespace {

// The blur written the plain way, one pixel at a time with a division for each channel, rows then columns
// three times: what the blur must give exactly, to the last bit.
QImage plainBlur(QImage image, int radius) {
    const int w = image.width(), h = image.height(), width = 2 * radius + 1;
    const auto blurLine = [&](auto at, auto put, int count) {
        std::vector<QRgb> line(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = at(i);
        for (int i = 0; i < count; ++i) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int k = i - radius; k <= i + radius; ++k) {
                const QRgb p = line[static_cast<std::size_t>(std::clamp(k, 0, count - 1))];
                a += qAlpha(p);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
            put(i, qRgba(r / width, g / width, b / width, a / width));
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            blurLine([&](int x) { return image.pixel(x, y); },
                     [&](int x, QRgb p) { image.setPixel(x, y, p); }, w);
        }
        for (int x = 0; x < w; ++x) {
            blurLine([&](int y) { return image.pixel(x, y); },
                     [&](int y, QRgb p) { image.setPixel(x, y, p); }, h);
        }
    }
    return image;
}

TEST(BoxBlur, GivesThePlainBlursPixelsExactly) {
    struct Case {
        int width, height, radius;
    };
    // Wider and taller than the window, narrower than it (the edges stand in), one pixel, a window wider
    // than the image both ways.
    const Case cases[] = {{40, 23, 3}, {17, 60, 8}, {5, 31, 9}, {1, 1, 2}, {6, 4, 50}, {64, 2, 1}};
    std::mt19937 random(88);
    for (const Case& c : cases) {
        QImage image(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const int alpha = static_cast<int>(random() % 256);
                const auto channel = [&] {
                    return static_cast<int>(random() % static_cast<unsigned>(alpha + 1));
                };
                image.setPixel(x, y, qRgba(channel(), channel(), channel(), alpha));
            }
        }
        const QImage expected = plainBlur(image, c.radius);
        boxBlur(image, c.radius);
        EXPECT_EQ(image, expected) << c.width << "x" << c.height << " radius " << c.radius;
    }
}

TEST(BoxBlur, LeavesImagesItCannotBlurAlone) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(1, 1, qRgba(200, 0, 0, 255));
    const QImage before = image;
    boxBlur(image, 0);
    EXPECT_EQ(image, before) << "a radius of nothing";
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const QImage grayBefore = gray;
    boxBlur(gray, 2);
    EXPECT_EQ(gray, grayBefore) << "not 32 bits a pixel";
}

}  // namespace
}  // namespace ui::detail
