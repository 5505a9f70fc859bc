#include "platform/ui/detail/WebpDecoder.h"

#include <webp/decode.h>

namespace ui::detail {

bool looksLikeWebp(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0;
}

QImage decodeWebp(const std::string& bytes) {
    if (!looksLikeWebp(bytes)) {
        return {};
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, bytes.size(), &width, &height) || width <= 0 || height <= 0 || width > 16384 ||
        height > 16384) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGBA8888);
    if (image.isNull()) {
        return {};
    }
    const auto stride = static_cast<int>(image.bytesPerLine());
    if (WebPDecodeRGBAInto(data, bytes.size(), image.bits(), static_cast<size_t>(image.sizeInBytes()),
                           stride) == nullptr) {
        return {};
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace ui::detail
