#pragma once

#include <QImage>
#include <string>

namespace ui::detail {

// WebP bytes to an image (null when the bytes are not WebP or are damaged).
QImage decodeWebp(const std::string& bytes);
bool looksLikeWebp(const std::string& bytes);

}  // namespace ui::detail
