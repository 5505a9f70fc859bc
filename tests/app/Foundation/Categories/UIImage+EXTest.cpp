// Checks helpers that make plain, launch, QR, bar-code and title-tag images, and helpers that read
// picture sizes out of URLs. Generated codes go full circle: their pixels become grey bytes, the
// ZXing reader decodes those, and the text must match what went in. Further checks look for grey
// pixels, which would mean blurred modules, both in the raw image and after drawing on a 2x
// screen. The macro has to stand before the ZXing header, because it makes the reader return UTF-8
// std::string text that compares directly with the inputs.
#define ZX_USE_UTF8 1
#include "app/Foundation/Categories/UIImage+EX.h"

#include "platform/host/driver/Screenshot.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The image's pixels as 8-bit grey, for the bar-code reader.
std::vector<std::uint8_t> greyPixels(const ui::Image& image) {
    // Rows are appended top to bottom with no padding, so the buffer holds exactly width times
    // height bytes, the layout the reader assumes when no row stride is given.
    std::vector<std::uint8_t> grey;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const ui::Color c = image.pixel(x, y);
            // The mean of the three channels is scaled to 0..255 and rounded: white gives 255,
            // black 0, and a half-blended pixel (0.5) gives 127.5, rounded to 128. Alpha plays no
            // part.
            grey.push_back(static_cast<std::uint8_t>(std::lround((c.r() + c.g() + c.b()) / 3 * 255)));
        }
    }
    return grey;
}

ZXing::Result readBack(const ui::Image& image, ZXing::BarcodeFormat format) {
    const std::vector<std::uint8_t> grey = greyPixels(image);
    // The view only points into grey, so the vector has to stay alive until ReadBarcode returns.
    const ZXing::ImageView view(grey.data(), image.pixelWidth(), image.pixelHeight(),
                                ZXing::ImageFormat::Lum);
    // Limiting the hints to one format means a symbol of another kind cannot satisfy the test.
    return ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(format));
}

const std::string kShareUrl = "https://m.quilvane.com/share?code=AB12CD";  // 40 characters

TEST(UIImageEX, PlainColourImage) {
    const ui::Image image = createImageWithColor(ui::Color::rgb255(255, 200, 0));
    EXPECT_EQ(image.size(), ui::Size(1, 1));
    EXPECT_EQ(image.scale(), 1.0);
    EXPECT_EQ(image.pixel(0, 0).argb(), ui::Color::rgb255(255, 200, 0).argb());
}

TEST(UIImageEX, LaunchImageNames) {
    // The height is matched exactly: 667 finds its own image while 667.5 falls back to
    // LaunchImage-700. The model counts as well, since an iPad or iPod touch gets the fallback
    // even at a height an iPhone has an image for.
    const std::vector<std::tuple<std::string, double, std::string>> cases = {
        {"iPhone", 667, "LaunchImage-800-667h"},
        {"iPhone Simulator", 667, "LaunchImage-800-667h"},
        {"iPhone", 568, "LaunchImage-700-568h"},
        {"iPhone", 736, "LaunchImage-800-Portrait-736h"},
        {"iPhone", 480, "LaunchImage-700"},
        {"iPhone", 667.5, "LaunchImage-700"},
        {"iPad", 667, "LaunchImage-700"},
        {"iPod touch", 568, "LaunchImage-700"},
        {"iPad Simulator", 1024, "LaunchImage-700"},
    };
    for (const auto& [model, height, name] : cases) {
        EXPECT_EQ(launchImageNameFor(model, height), name) << model << " " << height;
    }
}

TEST(UIImageEX, NavigationBarBackgroundIsShared) {
    // Comparing addresses proves that one object is handed out by reference; equal copies would
    // not pass.
    EXPECT_EQ(&navBackGroundImage(), &navBackGroundImage());
    EXPECT_EQ(navBackGroundImage(), ui::Image::named("nav_bg"));
}

TEST(UIImageEX, QrCodeHasSharpModulesAndReadsBack) {
    // Forty bytes at level H need a version 5 symbol of 37 modules a side. As 200 is no multiple
    // of 37, the code cannot simply be stretched to fit without uneven or blurred modules.
    ASSERT_EQ(kShareUrl.size(), 40u);
    const ui::Image image = generateQRCode(kShareUrl, 200, 200);
    ASSERT_EQ(image.pixelWidth(), 200);
    ASSERT_EQ(image.pixelHeight(), 200);
    EXPECT_EQ(image.scale(), 1.0);
    // ASSERT stops at the first grey pixel, so a blurred image gives one failure and not up to
    // 40,000.
    for (std::uint8_t p : greyPixels(image)) ASSERT_TRUE(p == 0 || p == 255) << int(p);
    const auto result = readBack(image, ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.text(), kShareUrl);
    EXPECT_EQ(result.ecLevel(), "H");
}

TEST(UIImageEX, BarCodeReadsBack) {
    const std::string code = "8808123456789012";
    const ui::Image image = generateBarCode(code, 300, 80);
    ASSERT_EQ(image.pixelWidth(), 300);
    ASSERT_EQ(image.pixelHeight(), 80);
    for (std::uint8_t p : greyPixels(image)) ASSERT_TRUE(p == 0 || p == 255) << int(p);
    const auto result = readBack(image, ZXing::BarcodeFormat::Code128);
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.text(), code);
}

// Shown in an image view on the 2x screen (and at an odd size), a code keeps only black and white pixels.
TEST(UIImageEX, CodesStaySharpOnTheScreen) {
    // The first two codes are drawn with each image pixel covering two screen pixels. The third
    // puts 120 pixels on 173.5 points, which is 347 screen pixels or about 2.9 per image pixel, so
    // smoothing would show up as grey.
    const std::vector<std::pair<ui::Image, ui::Rect>> shown = {
        {generateQRCode(kShareUrl, 200, 200), ui::Rect(0, 0, 200, 200)},
        {generateBarCode("8808123456789012", 355, 100), ui::Rect(0, 0, 355, 100)},
        {generateQRCode(kShareUrl, 120, 120), ui::Rect(0, 0, 173.5, 173.5)},
    };
    for (const auto& [image, frame] : shown) {
        ASSERT_FALSE(image.isEmpty());
        ui::ImageView view(frame);
        view.setImage(image);
        const ui::Image screen = ui::Renderer::snapshot(view, 2.0);
        int grey = 0;
        // Each comparison adds 0 or 1, so a failure reports how many pixels were blurred.
        for (std::uint8_t p : greyPixels(screen)) grey += p != 0 && p != 255;
        EXPECT_EQ(grey, 0) << frame.size.width;
    }
}

TEST(UIImageEX, TextOutsideLatin1GivesNoCode) {
    // Failure is reported as an empty image. A zero width gives the same result even when the text
    // itself could be encoded.
    EXPECT_TRUE(generateQRCode("幸福家园", 100, 100).isEmpty());
    EXPECT_TRUE(generateBarCode("编号", 100, 40).isEmpty());
    EXPECT_TRUE(generateQRCode("ok", 0, 100).isEmpty());
}

TEST(UIImageEX, TitleTagShowsTwoCharactersStacked) {
    // The cut is made by character, not by byte, as each of these characters takes three bytes in
    // UTF-8. The line break appears only between two characters, so a single one stays as it is.
    EXPECT_EQ(titleTagText("幸福家园"), "幸\n福");
    EXPECT_EQ(titleTagText("幸福"), "幸\n福");
    EXPECT_EQ(titleTagText("A"), "A");
    EXPECT_EQ(titleTagText(""), "");
}

// Rows (in pixels) that hold pixels of the text colour.
std::pair<int, int> inkRows(const ui::Image& image, const ui::Color& ink) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const ui::Color c = image.pixel(x, y);
            // The tolerance of 0.08 is about 20 steps out of 255. It accepts slight rounding but
            // leaves out most blended glyph edges.
            if (std::abs(c.r() - ink.r()) < 0.08 && std::abs(c.g() - ink.g()) < 0.08 &&
                std::abs(c.b() - ink.b()) < 0.08 && c.alpha() > 0.9) {
                if (first < 0) first = y;
                last = y;
                // One match settles the row, so the scan moves on to the next.
                break;
            }
        }
    }
    return {first, last};
}

TEST(UIImageEX, TitleTagImage) {
    const ui::Color ink = ui::Color::rgb255(134, 81, 1);
    const ui::Image two = createImageWithTitle("幸福家园");
    ASSERT_EQ(two.size(), ui::Size(100, 100));
    ASSERT_EQ(two.pixelWidth(), 200);
    EXPECT_EQ(two.pixel(0, 0).alpha(), 0.0);                                     // outside the circle
    // The image has two pixels per point, so this is the middle column, 6 points below the top
    // edge.
    EXPECT_EQ(two.pixel(100, 12).argb(), ui::Color::white(239 / 255.0).argb());  // inside, above the text
    const auto [twoTop, twoBottom] = inkRows(two, ink);
    const auto [oneTop, oneBottom] = inkRows(createImageWithTitle("A"), ink);
    ASSERT_GE(twoTop, 0);
    ASSERT_GE(oneTop, 0);
    // Two characters one above the other reach above and below the centre; one Latin letter stays near it.
    EXPECT_LT(twoTop, 100);
    EXPECT_GT(twoBottom, 100);
    EXPECT_GT(twoBottom - twoTop, 2 * (oneBottom - oneTop));
    // A side of zero gives an empty image.
    EXPECT_TRUE(createImageWithTitle("x", ui::Font::system(12), 0, ink, ink, ink).isEmpty());
}

struct SizeCase {
    std::string url;
    ui::Size size;
};

TEST(UIImageEX, PictureSizeFromUrl) {
    // A lone number fills both sides, and a missing or non-numeric part counts as 0. With more
    // than two parts the first and last win, so 1x2x3 gives 1 and 3. Underscores in folder names
    // and a query after the extension do not disturb the result.
    const std::vector<SizeCase> cases = {
        {"https://img.quilvane.com/p/goods_750x300.jpg", {750, 300}},
        {"https://img.quilvane.com/p/goods_750.jpg", {750, 750}},
        {"https://img.quilvane.com/p/goods.jpg", {0, 0}},
        {"https://img.quilvane.com/a_b/pic_640x480.png?v=2", {640, 480}},
        {"pic_.png", {0, 0}},
        {"pic_", {0, 0}},
        {"pic_x300.jpg", {0, 300}},
        {"pic_750x.jpg", {750, 0}},
        {"pic_1x2x3.jpg", {1, 3}},
        {"pic_big.jpg", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(imageSizeWithUrl(c.url), c.size) << c.url;
}

TEST(UIImageEX, DerivedSidesFallBackWithoutAnAspectRatio) {
    // The known side is scaled by the picture's ratio: 375 * 300 / 750 = 150 for the height, and
    // 150 * 750 / 300 = 375 for the width.
    EXPECT_DOUBLE_EQ(imageHeightWithUrl("https://img.quilvane.com/a_750x300.png", 375, 99), 150);
    EXPECT_DOUBLE_EQ(imageWidthWithUrl("https://img.quilvane.com/a_750x300.png", 150, 99), 375);
    EXPECT_DOUBLE_EQ(imageHeightWithUrl("https://img.quilvane.com/a.png", 375, 99), 99);
    // One zero side must not divide by zero.
    for (const char* url : {"a_0x300.png", "a_750x0.png", "a_x300.png"}) {
        // For 0x300 only the height would divide by zero; the width would come out as 0. The
        // fallback is expected in both directions, so a single zero side makes the whole size
        // unusable.
        EXPECT_DOUBLE_EQ(imageHeightWithUrl(url, 375, 99), 99) << url;
        EXPECT_DOUBLE_EQ(imageWidthWithUrl(url, 150, 88), 88) << url;
    }
}

}  // namespace

// Lays the generated images out on one board and passes when writeShot reports success; no pixels
// are compared here.
TEST(Shots, FoundationImages) {
    auto board = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 330));
    board->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    auto qr = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 200, 200));
    qr->setImage(generateQRCode(kShareUrl, 200, 200));
    board->addSubview(qr);
    auto bar = std::make_shared<ui::ImageView>(ui::Rect(10, 220, 355, 100));
    bar->setImage(generateBarCode("8808123456789012", 355, 100));
    board->addSubview(bar);
    auto tag = std::make_shared<ui::ImageView>(ui::Rect(230, 10, 100, 100));
    tag->setImage(createImageWithTitle("幸福家园"));
    board->addSubview(tag);
    auto letter = std::make_shared<ui::ImageView>(ui::Rect(255, 120, 50, 50));
    letter->setImage(createImageWithTitle("A", ui::Font::system(20), 50, ui::Color::white(),
                                          ui::Color::rgb255(255, 200, 0), ui::Color::rgb255(226, 227, 216)));
    board->addSubview(letter);
    EXPECT_TRUE(host::Screenshot::writeShot(*board, "foundation_images"));
}
