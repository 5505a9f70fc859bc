#pragma once

#include <string>
#include <string_view>

namespace net {

// The picture formats the remote-image loader accepts, told apart by their first bytes.
enum class ImageFormat { Unknown, Jpeg, Png, WebP };

// The format of `data` by its signature; Unknown for anything else (an error page, an empty body).
ImageFormat detectImageFormat(std::string_view data);

}  // namespace net
