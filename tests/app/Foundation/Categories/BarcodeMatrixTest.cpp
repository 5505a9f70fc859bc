// Encodes text as QR and Code 128, renders the modules to grey bitmaps and lets ZXing read them
// back, so the symbols are proved by a decoder and not by stored pixels. Other tests look at
// single modules, quiet zones, text conversion and odd sizes. The macro has to precede the ZXing
// header, since it makes text() return a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include "app/Foundation/Categories/BarcodeMatrix.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>

namespace {

ZXing::Result readBack(const GreyBitmap& bitmap, ZXing::BarcodeFormat format) {
    // The view only refers to the bitmap's pixels, one byte each, so the bitmap has to outlive the
    // read.
    const ZXing::ImageView view(bitmap.pixels.data(), bitmap.width, bitmap.height, ZXing::ImageFormat::Lum);
    return ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(format).setTryHarder(true));
}

bool onlyBlackAndWhite(const GreyBitmap& bitmap) {
    for (std::uint8_t p : bitmap.pixels) {
        if (p != 0 && p != 255) return false;
    }
    return true;
}

const std::string kUrl = "https://m.quilvane.com/share?code=AB12CD";  // 40 characters

TEST(BarcodeMatrix, QrCodeReadsBackWithLevelH) {
    ASSERT_EQ(kUrl.size(), 40u);
    const auto code = BarcodeMatrix::qrCode(kUrl);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->width(), code->height());
    const GreyBitmap bitmap = code->scaled(200, 200);
    EXPECT_EQ(bitmap.width, 200);
    EXPECT_EQ(bitmap.height, 200);
    EXPECT_TRUE(onlyBlackAndWhite(bitmap));
    const auto result = readBack(bitmap, ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.text(), kUrl);
    EXPECT_EQ(result.ecLevel(), "H");
}

TEST(BarcodeMatrix, WholeMultiplesGiveUniformModuleBlocks) {
    const auto code = BarcodeMatrix::qrCode("quilvane://team?id=42");
    ASSERT_TRUE(code.has_value());
    const int factor = 6;
    const GreyBitmap bitmap = code->scaled(code->width() * factor, code->height() * factor);
    ASSERT_EQ(bitmap.width, code->width() * factor);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Integer division maps each pixel to its module: with a factor of 6, pixels 6 to 11
            // belong to module 1. Any uneven block would fail here.
            ASSERT_EQ(bitmap.at(x, y), code->isDark(x / factor, y / factor) ? 0 : 255) << x << "," << y;
        }
    }
    // The quiet zone is one module wide.
    for (int i = 0; i < code->width(); ++i) {
        EXPECT_FALSE(code->isDark(i, 0));
        EXPECT_FALSE(code->isDark(0, i));
    }
    EXPECT_TRUE(code->isDark(1, 1));  // corner of a finder pattern
}

TEST(BarcodeMatrix, TextIsEncodedAsLatin1) {
    const auto code = BarcodeMatrix::qrCode("café");
    ASSERT_TRUE(code.has_value());
    const auto result =
        readBack(code->scaled(code->width() * 4, code->height() * 4), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(result.isValid());
    const auto& bytes = result.bytes();
    // The é is two bytes in UTF-8 but the single byte E9 in Latin-1, so the raw bytes are
    // compared. Characters outside Latin-1 give no code at all, and neither does a cut-off UTF-8
    // sequence.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "caf\xE9");
    EXPECT_FALSE(BarcodeMatrix::qrCode("幸福家园").has_value());
    EXPECT_FALSE(BarcodeMatrix::code128("编号12").has_value());
    EXPECT_EQ(latin1Bytes("a\xC3\xA9"), std::optional<std::string>("a\xE9"));
    EXPECT_FALSE(latin1Bytes("\xC3").has_value());
}

TEST(BarcodeMatrix, Code128ReadsBack) {
    const std::string text = "ZOP-20260618-0042";
    const auto code = BarcodeMatrix::code128(text);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->height(), 32);
    // Seven light modules are kept free on each side, so the first bar is at x 7.
    for (int x = 0; x < 7; ++x) {
        EXPECT_FALSE(code->isDark(x, 0));
        EXPECT_FALSE(code->isDark(code->width() - 1 - x, 0));
    }
    EXPECT_TRUE(code->isDark(7, 0));  // the start character begins with a bar
    // A whole factor of 3 keeps the relative bar widths exact, which is what Code 128 encodes its
    // data in.
    const GreyBitmap bitmap = code->scaled(code->width() * 3, 120);
    EXPECT_TRUE(onlyBlackAndWhite(bitmap));
    const auto result = readBack(bitmap, ZXing::BarcodeFormat::Code128);
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.text(), text);
}

TEST(BarcodeMatrix, EmptyOrDegenerateInput) {
    EXPECT_FALSE(BarcodeMatrix::code128("").has_value());
    const auto code = BarcodeMatrix::qrCode("x");
    ASSERT_TRUE(code.has_value());
    const GreyBitmap none = code->scaled(0, 100);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.pixels.empty());
    // Fractional sizes are cut, not rounded: 100.7 becomes 100. A zero side gives a bitmap without
    // pixels.
    const GreyBitmap odd = code->scaled(100.7, 50.2);
    EXPECT_EQ(odd.width, 100);
    EXPECT_EQ(odd.height, 50);
}

}  // namespace
