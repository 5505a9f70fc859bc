#pragma once

#include <string>
#include <string_view>

namespace ui {

// The picture formats that pictures from outside come in (remote pictures, the bundle's), told apart by
// their first bytes.
enum class ImageFormat { Unknown, Jpeg, Png, WebP };

// The format of `data` by its signature; Unknown for anything else (an error page, an empty body).
ImageFormat detectImageFormat(std::string_view data);

}  // namespace ui
