// Pictures the program decodes from outside (remote images, uploads, the album and camera stand-ins): any
// bytes decode to an empty image or to one whose size, pixels and re-encodings are sound. A picture is
// decoded when first drawn, so one whose header is sound but whose data is cut off keeps its size and has no
// pixels: it draws nothing and has nothing to re-encode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/drawing/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ui::Image image = ui::Image::fromData(bytes, 2.0);
    if (image.isEmpty()) return 0;
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0) std::abort();
    // Keep the work per input small: the decoders are what is fuzzed, not the encoders on huge pictures.
    if (static_cast<std::int64_t>(image.pixelWidth()) * image.pixelHeight() > 512 * 512) return 0;
    const ui::Color first = image.pixel(0, 0);
    (void)image.pixel(image.pixelWidth() - 1, image.pixelHeight() - 1);
    const std::string png = image.pngData();
    if (png.empty()) {
        if (first != ui::Color::clear() || !image.jpegData(0.8).empty()) std::abort();
        return 0;
    }
    const ui::Image again = ui::Image::fromData(png, 2.0);
    if (again.pixelWidth() != image.pixelWidth() || again.pixelHeight() != image.pixelHeight()) std::abort();
    (void)image.cropped(ui::Rect(1, 1, image.pixelWidth() / 2.0, image.pixelHeight() / 2.0));
    return 0;
}
