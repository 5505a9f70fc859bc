#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace ui::detail {

// WebP bytes to a premultiplied ARGB image (null when the bytes are not WebP or are damaged).
QImage decodeWebp(const std::string& bytes);
// The picture's size from the bytes' header; invalid when they are not WebP or give no size.
QSize webpSize(const std::string& bytes);

}  // namespace ui::detail
