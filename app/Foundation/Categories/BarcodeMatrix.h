#pragma once

// The modules of a QR code (error correction level H) or a Code 128 bar code, and their rendering into a grey
// bitmap scaled without interpolation, so that every module stays a sharp block of pixels.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// An 8-bit grey bitmap without alpha: 0 is black, 255 white; rows top to bottom.
struct GreyBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class BarcodeMatrix {
  public:
    // A QR code of the text's ISO Latin-1 bytes with a quiet zone of one module; nothing when the text has a
    // character outside ISO Latin-1 or is too long for a code.
    static std::optional<BarcodeMatrix> qrCode(std::string_view utf8Text);
    // A Code 128 bar code of the text's ISO Latin-1 bytes, 32 units high with quiet space of 7 modules on
    // each side; nothing when the text cannot be encoded.
    static std::optional<BarcodeMatrix> code128(std::string_view utf8Text);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isDark(int x, int y) const { return dark_[static_cast<std::size_t>(y) * width_ + x] != 0; }

    // The code scaled to width x height: scale factors width / code width and height / code height, a bitmap
    // of the scaled size truncated to whole pixels, each pixel taking the module it falls in.
    GreyBitmap scaled(double width, double height) const;

  private:
    BarcodeMatrix(int width, int height)
        : width_(width), height_(height), dark_(std::size_t(width) * height) {}
    void setDark(int x, int y) { dark_[static_cast<std::size_t>(y) * width_ + x] = 1; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> dark_;
};

// The text's characters as ISO Latin-1 bytes; nothing when one lies above U+00FF or the UTF-8 is malformed.
std::optional<std::string> latin1Bytes(std::string_view utf8Text);
