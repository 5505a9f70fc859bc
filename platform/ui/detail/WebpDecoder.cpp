#include "platform/ui/detail/WebpDecoder.h"

#include <webp/decode.h>

#include "platform/ui/detail/ImagePixels.h"
#include "platform/ui/drawing/ImageFormat.h"

namespace ui::detail {

QSize webpSize(const std::string& bytes) {
    int width = 0;
    int height = 0;
    if (detectImageFormat(bytes) != ImageFormat::WebP ||
        !WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height)) {
        return {};
    }
    return {width, height};
}

QImage decodeWebp(const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    WebPBitstreamFeatures features;
    if (detectImageFormat(bytes) != ImageFormat::WebP ||
        WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK) {
        return {};
    }
    const QSize size(features.width, features.height);
    if (!size.isValid() || size.isEmpty() || size.width() > 16384 || size.height() > 16384) {
        return {};
    }
    // Straight into the layout of ARGB32 (its bytes in memory order), premultiplied afterwards in place. A
    // lossy picture without an alpha chunk is opaque throughout, premultiplied as it is. (A lossless one's
    // flag for alpha is only a hint.)
    constexpr int kLossy = 1;
    const bool opaque = features.format == kLossy && features.has_alpha == 0;
    QImage image(size, opaque ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    const auto stride = static_cast<int>(image.bytesPerLine());
    const auto capacity = static_cast<size_t>(image.sizeInBytes());
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const uint8_t* decoded = WebPDecodeBGRAInto(data, bytes.size(), image.bits(), capacity, stride);
#else
    const uint8_t* decoded = WebPDecodeARGBInto(data, bytes.size(), image.bits(), capacity, stride);
#endif
    if (decoded == nullptr) {
        return {};
    }
    return premultiplied(std::move(image));
}

}  // namespace ui::detail
