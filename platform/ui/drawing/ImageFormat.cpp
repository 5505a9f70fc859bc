/*
 * Tells picture formats apart by fixed leading bytes; data too short for a signature falls through
 * to Unknown.
 */
#include "platform/ui/drawing/ImageFormat.h"

namespace ui {

ImageFormat detectImageFormat(std::string_view data) {
    if (data.size() >= 3 && data.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3))
        return ImageFormat::Jpeg;
    if (data.size() >= 8 && data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8))
        return ImageFormat::Png;
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are not compared.
    if (data.size() >= 12 && data.substr(0, 4) == "RIFF" && data.substr(8, 4) == "WEBP")
        return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

}  // namespace ui
