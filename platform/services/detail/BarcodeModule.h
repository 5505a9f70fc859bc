#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/BarcodeCodes.h"

namespace services::detail {

// What the bar code module (platform/barcodes) offers the program: BarcodeCodes' work, done by the libraries
// only the module links. Its entry, kMakeBarcodeModuleSymbol, makes the one the program keeps.
class BarcodeModule {
  public:
    virtual ~BarcodeModule() = default;
    virtual std::optional<CodeModules> qrCode(std::string_view bytes) const = 0;
    virtual std::optional<CodeModules> code128(std::string_view bytes) const = 0;
    virtual std::vector<std::string> readQrCodes(const std::uint8_t* grey, int width, int height,
                                                 int stride) const = 0;
};

using MakeBarcodeModule = BarcodeModule* (*)();
inline constexpr const char* kMakeBarcodeModuleSymbol = "qv_make_barcode_module";

}  // namespace services::detail
