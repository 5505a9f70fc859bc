#include "app/Foundation/Categories/BarcodeMatrix.h"

#include <qrencode.h>
#include <unicode/utf8.h>
#include <zint.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kQrQuietModules = 1;
constexpr int kCode128QuietModules = 7;
constexpr int kCode128Height = 32;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
struct ZintFree {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

std::optional<std::string> latin1Bytes(std::string_view utf8Text) {
    std::string bytes;
    const auto* data = reinterpret_cast<const uint8_t*>(utf8Text.data());
    const auto length = static_cast<int32_t>(utf8Text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        if (c < 0 || c > 0xFF) return std::nullopt;
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

std::optional<BarcodeMatrix> BarcodeMatrix::qrCode(std::string_view utf8Text) {
    const auto bytes = latin1Bytes(utf8Text);
    if (!bytes) return std::nullopt;
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeData(static_cast<int>(bytes->size()),
                          reinterpret_cast<const unsigned char*>(bytes->data()), 0, QR_ECLEVEL_H));
    if (!code) return std::nullopt;
    const int side = code->width + 2 * kQrQuietModules;
    BarcodeMatrix matrix(side, side);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->data[y * code->width + x] & 1) matrix.setDark(x + kQrQuietModules, y + kQrQuietModules);
        }
    }
    return matrix;
}

std::optional<BarcodeMatrix> BarcodeMatrix::code128(std::string_view utf8Text) {
    const auto bytes = latin1Bytes(utf8Text);
    if (!bytes || bytes->empty()) return std::nullopt;
    const std::unique_ptr<zint_symbol, ZintFree> symbol(ZBarcode_Create());
    if (!symbol) return std::nullopt;
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes->data()),
                        static_cast<int>(bytes->size())) >= ZINT_ERROR) {
        return std::nullopt;
    }
    const int modules = symbol->width;
    BarcodeMatrix matrix(modules + 2 * kCode128QuietModules, kCode128Height);
    for (int x = 0; x < modules; ++x) {
        // Row 0 of zint's encoding, one bit per module, least significant bit first.
        if ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) {
            for (int y = 0; y < kCode128Height; ++y) matrix.setDark(x + kCode128QuietModules, y);
        }
    }
    return matrix;
}

GreyBitmap BarcodeMatrix::scaled(double width, double height) const {
    GreyBitmap bitmap;
    const double scaleX = width / width_;
    const double scaleY = height / height_;
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) return bitmap;
    bitmap.width = static_cast<int>(width_ * scaleX);
    bitmap.height = static_cast<int>(height_ * scaleY);
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 255);
    for (int y = 0; y < bitmap.height; ++y) {
        const int moduleY = std::min(height_ - 1, static_cast<int>((y + 0.5) / scaleY));
        for (int x = 0; x < bitmap.width; ++x) {
            const int moduleX = std::min(width_ - 1, static_cast<int>((x + 0.5) / scaleX));
            if (isDark(moduleX, moduleY)) bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] = 0;
        }
    }
    return bitmap;
}
