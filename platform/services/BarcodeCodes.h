#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// The modules of a bar code row by row, 1 for a dark one and 0 for a light one, without quiet zones.
struct CodeModules {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> dark;
};

// Bar codes made and read by the bar code libraries (qrencode, zint, ZXing). These are a module of their own
// (platform/barcodes), loaded when the first code is made or read: the program's start loads none of them.
// Any thread.
class BarcodeCodes {
  public:
    // A QR code of `bytes` at error correction level H; nothing when they do not fit in one.
    static std::optional<CodeModules> qrCode(std::string_view bytes);
    // A Code 128 bar code of `bytes`, one row of modules; nothing when they cannot be encoded.
    static std::optional<CodeModules> code128(std::string_view bytes);
    // The texts (UTF-8) of the QR codes in an 8-bit grey picture of `stride` bytes a row.
    static std::vector<std::string> readQrCodes(const std::uint8_t* grey, int width, int height, int stride);

    // Whether the module has been loaded (tests).
    static bool isLoaded();
};

}  // namespace services
