// The bar code module: BarcodeCodes' work done by qrencode, zint and ZXing, which only this module links.
#include "platform/services/detail/BarcodeModule.h"

#include <qrencode.h>
#include <zint.h>

#include <memory>

// zxing-cpp gives results as UTF-8 text with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace {

using services::CodeModules;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
struct ZintFree {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

class Module final : public services::detail::BarcodeModule {
  public:
    std::optional<CodeModules> qrCode(std::string_view bytes) const override {
        const std::unique_ptr<QRcode, QrFree> code(
            QRcode_encodeData(static_cast<int>(bytes.size()),
                              reinterpret_cast<const unsigned char*>(bytes.data()), 0, QR_ECLEVEL_H));
        if (!code) return std::nullopt;
        CodeModules modules{code->width, code->width, {}};
        modules.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
        for (std::size_t i = 0; i < modules.dark.size(); ++i) modules.dark[i] = code->data[i] & 1;
        return modules;
    }

    std::optional<CodeModules> code128(std::string_view bytes) const override {
        const std::unique_ptr<zint_symbol, ZintFree> symbol(ZBarcode_Create());
        if (!symbol) return std::nullopt;
        symbol->symbology = BARCODE_CODE128;
        symbol->input_mode = DATA_MODE;
        if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size())) >= ZINT_ERROR) {
            return std::nullopt;
        }
        CodeModules modules{symbol->width, 1,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(symbol->width))};
        // Row 0 of zint's encoding, one bit per module, least significant bit first.
        for (int x = 0; x < symbol->width; ++x) {
            modules.dark[static_cast<std::size_t>(x)] = (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1;
        }
        return modules;
    }

    std::vector<std::string> readQrCodes(const std::uint8_t* grey, int width, int height,
                                         int stride) const override {
        const ZXing::ImageView view(grey, width, height, ZXing::ImageFormat::Lum, stride);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        hints.setTryHarder(true);
        std::vector<std::string> texts;
        for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
            if (result.isValid()) texts.push_back(result.text());
        }
        return texts;
    }
};

}  // namespace

extern "C" services::detail::BarcodeModule* qv_make_barcode_module();
extern "C" services::detail::BarcodeModule* qv_make_barcode_module() {
    return new Module;
}
