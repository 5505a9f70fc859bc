#include <gtest/gtest.h>
#include <webp/encode.h>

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

TEST(Image, DecodesWebp) {
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 0;
        rgba[i + 1] = 0;
        rgba[i + 2] = 255;
        rgba[i + 3] = 255;
    }
    uint8_t* out = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), 8, 4, 8 * 4, &out);
    ASSERT_GT(size, 0u);
    const std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    const Image image = Image::fromData(bytes, 2);
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(image.size(), Size(4, 2));
    EXPECT_EQ(image.pixel(1, 1).argb(), Color::blue().argb());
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
