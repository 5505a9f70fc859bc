/*
 * Turns a premultiplied image into opaque pixels row by row, once the formats and sizes are known
 * to match.
 */
#include "platform/host/window/FrameCopy.h"

#include <cstdint>

namespace host {

bool copyOverBlack(const QImage& frame, QImage& target) {
    const auto format = target.format();
    const bool opaqueOrPremultiplied =
        format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    if (frame.format() != QImage::Format_ARGB32_Premultiplied || !opaqueOrPremultiplied ||
        frame.size() != target.size()) {
        return false;
    }
    constexpr std::uint32_t kOpaque = 0xff000000u;
    const int width = frame.width();
    for (int y = 0; y < frame.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(frame.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        // Only the alpha byte changes: half-transparent red 0x80800000 becomes 0xff800000, its
        // colour already scaled by the alpha.
        for (int x = 0; x < width; ++x) to[x] = from[x] | kOpaque;
    }
    return true;
}

}  // namespace host
