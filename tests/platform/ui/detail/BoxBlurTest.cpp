#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/ui/detail/BoxBlur.h"
#include "platform/ui/detail/WindowAverage.h"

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
        bool bright;  // channels near 255, so that the windows' sums come near the largest they can be
    };
    // Wider and taller than the window, narrower than it (the edges stand in), one pixel, a window wider
    // than the image both ways; the widest window averaged by multiplying (185 pixels) and the next, and
    // one too wide for 16-bit sums, each over bright pixels too.
    const Case cases[] = {{40, 23, 3, false},  {17, 60, 8, false},  {5, 31, 9, false},    {1, 1, 2, false},
                          {6, 4, 50, false},   {64, 2, 1, false},   {12, 400, 92, true},  {400, 12, 92, true},
                          {12, 400, 93, true}, {9, 600, 129, true}, {9, 600, 129, false}, {30, 7, 12, true}};
    std::mt19937 random(88);
    for (const Case& c : cases) {
        QImage image(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const int alpha =
                    c.bright ? 255 - static_cast<int>(random() % 8) : static_cast<int>(random() % 256);
                // Premultiplied: no channel above the alpha.
                const auto channel = [&] {
                    return c.bright ? alpha - static_cast<int>(random() % 8)
                                    : static_cast<int>(random() % static_cast<unsigned>(alpha + 1));
                };
                image.setPixel(x, y, qRgba(channel(), channel(), channel(), alpha));
            }
        }
        const QImage expected = plainBlur(image, c.radius);
        boxBlur(image, c.radius);
        EXPECT_EQ(image, expected) << c.width << "x" << c.height << " radius " << c.radius;
    }
}

// Where the multiplying average says it is exact, it is, for every sum a window can reach; and it is for
// the windows of every blur up to a radius of 92 pixels (3 to 185 pixels wide).
TEST(BoxBlur, TheMultiplyingAverageIsExactWhereItSaysSo) {
    for (int width = 1; width <= 300; ++width) {
        const MultiplyingAverage average(width);
        if (width >= 3 && width <= 185) EXPECT_TRUE(average.exact()) << "width " << width;
        if (!average.exact()) continue;
        std::vector<MultiplyingAverage::Sum> sums(static_cast<std::size_t>(255 * width + 1));
        for (std::size_t s = 0; s < sums.size(); ++s) sums[s] = static_cast<MultiplyingAverage::Sum>(s);
        std::vector<std::uint8_t> averages(sums.size());
        average(sums.data(), averages.data(), sums.size());
        for (std::size_t s = 0; s < sums.size(); ++s) {
            ASSERT_EQ(averages[s], s / static_cast<std::size_t>(width)) << "width " << width << ", sum " << s;
        }
    }
}

// A blur leaves an area of one colour as it is: the test for it looks at every pixel of the area, and only
// at those.
TEST(BoxBlur, AnAreaIsOfOneColourWhenEachOfItsPixelsIs) {
    struct Case {
        QPoint odd;  // the one pixel of another colour, if inside the image
        QRect area;
        bool expected;
    };
    const Case cases[] = {{{-1, -1}, {0, 0, 8, 6}, true},  {{-1, -1}, {2, 1, 3, 3}, true},
                          {{7, 5}, {0, 0, 8, 6}, false},   {{0, 0}, {0, 0, 8, 6}, false},
                          {{4, 3}, {2, 1, 3, 3}, false},   {{5, 3}, {2, 1, 3, 3}, true},
                          {{-1, -1}, {6, 4, 3, 3}, false}, {{-1, -1}, {}, false}};
    for (const Case& c : cases) {
        QImage image(8, 6, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgba(10, 20, 30, 255));
        if (image.rect().contains(c.odd)) image.setPixel(c.odd, qRgba(10, 20, 31, 255));
        EXPECT_EQ(oneColour(image, c.area), c.expected) << "odd pixel " << c.odd.x() << "," << c.odd.y();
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
