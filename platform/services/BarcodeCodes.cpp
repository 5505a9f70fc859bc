#include "platform/services/BarcodeCodes.h"

#include <atomic>
#include <memory>

#include "platform/core/ModuleEntry.h"
#include "platform/services/detail/BarcodeModule.h"

#ifndef QV_BARCODES_MODULE
#define QV_BARCODES_MODULE "libqv_barcodes.so"
#endif

namespace services {

namespace {

std::atomic<bool> loaded{false};

// The module's work, loaded once at first use; the program stops with a log line when the module cannot be
// loaded (an installation without it can neither make nor read a code).
const detail::BarcodeModule& module() {
    static const std::unique_ptr<const detail::BarcodeModule> made = [] {
        auto* make = reinterpret_cast<detail::MakeBarcodeModule>(
            core::moduleEntry(QV_BARCODES_MODULE, detail::kMakeBarcodeModuleSymbol, "the bar code module"));
        loaded = true;
        return std::unique_ptr<const detail::BarcodeModule>(make());
    }();
    return *made;
}

}  // namespace

std::optional<CodeModules> BarcodeCodes::qrCode(std::string_view bytes) {
    return module().qrCode(bytes);
}

std::optional<CodeModules> BarcodeCodes::code128(std::string_view bytes) {
    return module().code128(bytes);
}

std::vector<std::string> BarcodeCodes::readQrCodes(const std::uint8_t* grey, int width, int height,
                                                   int stride) {
    return module().readQrCodes(grey, width, height, stride);
}

bool BarcodeCodes::isLoaded() {
    return loaded;
}

}  // namespace services
