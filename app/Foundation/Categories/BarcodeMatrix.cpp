/*
 * Builds QR and Code 128 module grids and renders them as grey pixels. Both builders convert the
 * text to Latin-1 bytes, let the platform encoder produce the dark modules, and copy those into a
 * larger matrix whose untouched border is the quiet zone. Scaling then samples that matrix, border
 * included.
 */
#include "app/Foundation/Categories/BarcodeMatrix.h"

#include <unicode/utf8.h>

#include <cmath>
#include <string>

#include "platform/services/BarcodeCodes.h"

namespace {

constexpr int kQrQuietModules = 1;
constexpr int kCode128QuietModules = 7;
constexpr int kCode128Height = 32;

}  // namespace

// Empty text gives an empty string, not nothing, so callers that cannot encode it must check for
// it themselves.
std::optional<std::string> latin1Bytes(std::string_view utf8Text) {
    std::string bytes;
    const auto* data = reinterpret_cast<const uint8_t*>(utf8Text.data());
    const auto length = static_cast<int32_t>(utf8Text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        // U8_NEXT moves i past the character and sets c negative for malformed UTF-8.
        if (c < 0 || c > 0xFF) return std::nullopt;
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

std::optional<BarcodeMatrix> BarcodeMatrix::qrCode(std::string_view utf8Text) {
    const auto bytes = latin1Bytes(utf8Text);
    if (!bytes) return std::nullopt;
    const auto code = services::BarcodeCodes::qrCode(*bytes);
    if (!code) return std::nullopt;
    // The quiet zone counts on both sides: a code of 21 modules gives a side of 23.
    const int side = code->width + 2 * kQrQuietModules;
    BarcodeMatrix matrix(side, side);
    for (int y = 0; y < code->height; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->dark[static_cast<std::size_t>(y) * code->width + x] != 0) {
                matrix.setDark(x + kQrQuietModules, y + kQrQuietModules);
            }
        }
    }
    return matrix;
}

std::optional<BarcodeMatrix> BarcodeMatrix::code128(std::string_view utf8Text) {
    const auto bytes = latin1Bytes(utf8Text);
    if (!bytes || bytes->empty()) return std::nullopt;
    const auto code = services::BarcodeCodes::code128(*bytes);
    if (!code) return std::nullopt;
    BarcodeMatrix matrix(code->width + 2 * kCode128QuietModules, kCode128Height);
    for (int x = 0; x < code->width; ++x) {
        if (code->dark[static_cast<std::size_t>(x)] != 0) {
            // The encoder's single row of modules is repeated down the full height to form bars.
            for (int y = 0; y < kCode128Height; ++y) matrix.setDark(x + kCode128QuietModules, y);
        }
    }
    return matrix;
}

GreyBitmap BarcodeMatrix::scaled(double width, double height) const {
    GreyBitmap bitmap;
    const double scaleX = width / width_;
    const double scaleY = height / height_;
    // Written as negated comparisons so that NaN is refused too; the result is then a 0 x 0
    // bitmap.
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) return bitmap;
    bitmap.width = static_cast<int>(width_ * scaleX);
    bitmap.height = static_cast<int>(height_ * scaleY);
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 255);
    for (int y = 0; y < bitmap.height; ++y) {
        // Samples at the pixel's centre. With 23 modules on 100 pixels the scale is about 4.35, so
        // pixel 3 falls in module 0 (3.5 / 4.35) and pixel 4 in module 1. The minimum keeps
        // rounding from reaching past the last module.
        const int moduleY = std::min(height_ - 1, static_cast<int>((y + 0.5) / scaleY));
        for (int x = 0; x < bitmap.width; ++x) {
            const int moduleX = std::min(width_ - 1, static_cast<int>((x + 0.5) / scaleX));
            if (isDark(moduleX, moduleY)) bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] = 0;
        }
    }
    return bitmap;
}
