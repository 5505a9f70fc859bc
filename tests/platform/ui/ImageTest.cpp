#include <gtest/gtest.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <random>
#include <vector>

#include "platform/ui/detail/ImageData.h"
#include "platform/ui/drawing/ImageFormat.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/ImageView.h"

namespace ui {
namespace {

TEST(Image, MissingNamesAndGarbageGiveEmptyImages) {
    EXPECT_TRUE(Image::named("no-such-image").isEmpty());
    EXPECT_TRUE(Image::named("../../etc/passwd").isEmpty());
    EXPECT_TRUE(Image::fromData("not an image").isEmpty());
    EXPECT_TRUE(Image::fromData("RIFF\x10\0\0\0WEBPVP8 garbage").isEmpty());
    EXPECT_EQ(Image().size(), Size(0, 0));
}

TEST(Image, PngAndJpegRoundTripWithScale) {
    const Image red = Image::solid(Color::red(), {10, 5}, 2);
    EXPECT_EQ(red.size(), Size(10, 5));
    EXPECT_EQ(red.pixelWidth(), 20);
    const Image png = Image::fromData(red.pngData(), 2);
    EXPECT_EQ(png.size(), Size(10, 5));
    EXPECT_EQ(png.pixel(3, 3).argb(), Color::red().argb());
    const std::string good = red.jpegData(0.9);
    const std::string poor = Image::solid(Color::hex(0x336699), {100, 100}, 2).jpegData(0.1);
    ASSERT_GT(good.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(good[0]), 0xFF);  // JPEG start-of-image marker
    EXPECT_EQ(static_cast<unsigned char>(good[1]), 0xD8);
    const Image jpeg = Image::fromData(good);
    EXPECT_EQ(jpeg.pixelWidth(), 20);
    EXPECT_NEAR(jpeg.pixel(10, 5).r(), 1.0, 0.05);
    EXPECT_FALSE(poor.empty());
}

// Bytes of a picture `w` x `h` pixels (red above, blue below) in a format Qt writes, with the turn its EXIF
// orientation asks for (JPEG).
std::string written(const char* format, int w, int h, QImageIOHandler::Transformations turn = {}) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = h / 2; y < h; ++y) {
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(turn);
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(picture)) << format;
    return bytes.toStdString();
}

// Every format is read, those its first bytes name (PNG, JPEG) and those told by their contents alone (GIF,
// BMP); a JPEG is turned as its EXIF orientation says.
TEST(Image, PicturesAreReadInEachFormatAndTurnedAsTheySay) {
    // One red pixel (GIF is not written by Qt).
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00"
        "\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    struct Case {
        std::string name, bytes;
        QSize size;
        bool redOnTop;  // red above blue; turned a quarter clockwise, red on the right
    };
    const Case cases[] = {
        {"png", written("png", 6, 4), {6, 4}, true},
        {"jpeg", written("jpeg", 6, 4), {6, 4}, true},
        {"jpeg turned", written("jpeg", 6, 4, QImageIOHandler::TransformationRotate90), {4, 6}, false},
        {"gif", gif, {1, 1}, true},
        {"bmp", written("bmp", 6, 4), {6, 4}, true}};
    for (const Case& c : cases) {
        const Image image = Image::fromData(c.bytes);
        ASSERT_FALSE(image.isEmpty()) << c.name;
        EXPECT_EQ(image.pixelWidth(), c.size.width()) << c.name;
        EXPECT_EQ(image.pixelHeight(), c.size.height()) << c.name;
        const Color first = image.pixel(0, 0);
        EXPECT_NEAR(first.r(), c.redOnTop || c.size.width() == 1 ? 1.0 : 0.0, 0.1) << c.name;
        if (c.size.width() > 1) {
            // Blue below the red half; turned, the far end of the top row is red.
            const Color other =
                c.redOnTop ? image.pixel(0, c.size.height() - 1) : image.pixel(c.size.width() - 1, 0);
            EXPECT_NEAR(other.b(), c.redOnTop ? 1.0 : 0.0, 0.1) << c.name;
        }
    }
}

TEST(ImageFormat, SignaturesDecideTheFormat) {
    EXPECT_EQ(detectImageFormat(std::string("\x89PNG\r\n\x1A\n-rest", 13)), ImageFormat::Png);
    EXPECT_EQ(detectImageFormat(std::string("\xFF\xD8\xFF\xE0xx", 6)), ImageFormat::Jpeg);
    EXPECT_EQ(detectImageFormat("RIFF\x10\0\0\0WEBPVP8 "), ImageFormat::Unknown) << "cut at the NUL";
    EXPECT_EQ(detectImageFormat(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16)), ImageFormat::WebP);
    for (const char* other : {"", "\x89PN", "<html>", "RIFF1234WAVE"}) {
        EXPECT_EQ(detectImageFormat(other), ImageFormat::Unknown) << other;
    }
}

// The bytes a libwebp encoder gives: `encode` is told where to put the buffer it makes and returns its size.
// Empty when the encoder failed.
template <class Encode>
std::string webpBytes(Encode encode) {
    uint8_t* out = nullptr;
    const size_t size = encode(&out);
    std::string bytes = size > 0 ? std::string(reinterpret_cast<char*>(out), size) : std::string();
    WebPFree(out);
    return bytes;
}

// Whether `pixels` are the straight RGBA bytes `rgba` (width x height) premultiplied as Qt premultiplies;
// otherwise the first pixel that is not.
testing::AssertionResult premultipliedOf(const QImage& pixels, const uint8_t* rgba, int width, int height) {
    if (pixels.format() != QImage::Format_ARGB32_Premultiplied || pixels.size() != QSize(width, height)) {
        return testing::AssertionFailure()
               << "format " << pixels.format() << ", " << pixels.width() << " x " << pixels.height();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            const QRgb expected = qPremultiply(qRgba(p[0], p[1], p[2], p[3]));
            if (pixels.pixel(x, y) != expected) {
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                                   << pixels.pixel(x, y) << ", not " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(Image, DecodesWebp) {
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 0;
        rgba[i + 1] = 0;
        rgba[i + 2] = 255;
        rgba[i + 3] = 255;
    }
    const std::string bytes =
        webpBytes([&](uint8_t** out) { return WebPEncodeLosslessRGBA(rgba.data(), 8, 4, 8 * 4, out); });
    ASSERT_FALSE(bytes.empty());
    const Image image = Image::fromData(bytes, 2);
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(image.size(), Size(4, 2));
    EXPECT_EQ(image.pixel(1, 1).argb(), Color::blue().argb());
}

bool decoded(const Image& image) {
    return image.data()->pixels->isDecoded();
}

TEST(Image, APictureFromBytesIsDecodedWhenFirstDrawnWithinReach) {
    struct Case {
        const char* where;
        Rect frame;  // in a 50 x 50 clipping box at (0, 0) of a 100 x 100 window
        bool drawn;
    };
    const Case cases[] = {
        {"beyond the window", {130, 10, 30, 20}, false},
        {"in the window, outside its clipping box", {60, 10, 30, 20}, false},
        {"partly in the box", {40, 40, 30, 20}, true},
        {"in the box", {10, 10, 30, 20}, true},
    };
    const std::string png = Image::solid(Color::red(), {30, 20}, 2).pngData();
    for (const Case& c : cases) {
        const Image picture = Image::fromData(png, 2);
        EXPECT_EQ(picture.size(), Size(30, 20)) << "known from the header";
        EXPECT_EQ(picture.pixelWidth(), 60);
        EXPECT_FALSE(decoded(picture));
        auto window = std::make_shared<View>(Rect(0, 0, 100, 100));
        auto box = std::make_shared<View>(Rect(0, 0, 50, 50));
        box->setClipsToBounds(true);
        window->addSubview(box);
        auto view = std::make_shared<ImageView>(picture);
        view->setFrame(c.frame);
        box->addSubview(view);
        const Image shot = Renderer::snapshot(*window, 2);
        EXPECT_EQ(decoded(picture), c.drawn) << c.where;
        const Point inside{(c.frame.minX() + 1) * 2, (c.frame.minY() + 1) * 2};
        EXPECT_EQ(shot.pixel(static_cast<int>(inside.x), static_cast<int>(inside.y)).argb(),
                  (c.drawn ? Color::red() : Color::clear()).argb())
            << c.where;
        // Every image made from it shares the one decoding.
        EXPECT_EQ(picture.withScale(1).data()->pixels, picture.data()->pixels);
    }
}

TEST(Image, ADamagedPictureBehindASoundHeaderDrawsNothing) {
    std::string png = Image::solid(Color::blue(), {40, 40}, 1).pngData();
    png.resize(png.size() / 2);
    const Image picture = Image::fromData(png);
    ASSERT_FALSE(picture.isEmpty()) << "its header is sound";
    EXPECT_EQ(picture.size(), Size(40, 40));
    auto view = std::make_shared<ImageView>(picture);
    view->setBackgroundColor(Color::white());
    const Image shot = Renderer::snapshot(*view, 1);
    EXPECT_EQ(shot.pixel(20, 20).argb(), Color::white().argb());
    EXPECT_EQ(picture.pixel(20, 20).argb(), Color::clear().argb());
    EXPECT_FALSE(picture.isOpaque());
}

TEST(Image, WebpWithAlphaIsPremultipliedAsQtPremultiplies) {
    constexpr int kWidth = 16, kHeight = 8;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    std::mt19937 random(88);
    for (auto& byte : rgba) byte = static_cast<uint8_t>(random() % 256);
    const std::string bytes = webpBytes(
        [&](uint8_t** out) { return WebPEncodeLosslessRGBA(rgba.data(), kWidth, kHeight, kWidth * 4, out); });
    ASSERT_FALSE(bytes.empty());
    const Image image = Image::fromData(bytes);
    EXPECT_TRUE(premultipliedOf(image.data()->image(), rgba.data(), kWidth, kHeight));
}

// Lossy pictures, opaque or with an alpha chunk: each pixel is the decoder's own, premultiplied as Qt does.
TEST(Image, LossyWebpGivesTheDecodersPixelsPremultiplied) {
    constexpr int kWidth = 24, kHeight = 12;
    std::mt19937 random(88);
    for (const bool withAlpha : {false, true}) {
        std::vector<uint8_t> rgba(kWidth * kHeight * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = i % 4 == 3 && !withAlpha ? 255 : static_cast<uint8_t>(random() % 256);
        }
        const std::string bytes = webpBytes([&](uint8_t** out) {
            return withAlpha ? WebPEncodeRGBA(rgba.data(), kWidth, kHeight, kWidth * 4, 80, out)
                             : WebPEncodeRGB(rgba.data(), kWidth, kHeight, kWidth * 4, 80, out);
        });
        ASSERT_FALSE(bytes.empty());
        int width = 0, height = 0;
        uint8_t* straight =
            WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height);
        ASSERT_NE(straight, nullptr);
        const Image image = Image::fromData(bytes);
        EXPECT_TRUE(premultipliedOf(image.data()->image(), straight, width, height))
            << (withAlpha ? "with alpha" : "opaque");
        WebPFree(straight);
    }
}

TEST(Image, CroppingAndCaps) {
    const Image image = Image::solid(Color::green(), {10, 10}, 2);
    EXPECT_EQ(image.cropped({5, 5, 100, 100}).pixelWidth(), 15);
    EXPECT_TRUE(image.cropped({30, 30, 5, 5}).isEmpty());
    const Image stretchy = image.stretchable(4, 3);
    EXPECT_TRUE(stretchy.isResizable());
    EXPECT_EQ(stretchy.capInsets(), EdgeInsets(3, 4, 6, 5));
}

TEST(ImageView, ContentModesPlaceTheImage) {
    const Rect b(0, 0, 100, 50);
    EXPECT_EQ(ImageView::imageRect(b, {20, 20}, ContentMode::ScaleAspectFit), Rect(25, 0, 50, 50));
    EXPECT_EQ(ImageView::imageRect(b, {20, 20}, ContentMode::ScaleAspectFill), Rect(0, -25, 100, 100));
    EXPECT_EQ(ImageView::imageRect(b, {20, 20}, ContentMode::Center), Rect(40, 15, 20, 20));
    EXPECT_EQ(ImageView::imageRect(b, {20, 20}, ContentMode::BottomRight), Rect(80, 30, 20, 20));
    EXPECT_EQ(ImageView::imageRect(b, {20, 20}, ContentMode::ScaleToFill), b);
    auto view = std::make_shared<ImageView>(Image::solid(Color::red(), {12, 8}));
    EXPECT_EQ(view->frame(), Rect(0, 0, 12, 8));
    EXPECT_FALSE(view->isUserInteractionEnabled());
}

}  // namespace
}  // namespace ui
