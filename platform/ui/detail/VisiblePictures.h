#pragma once

#include <future>

namespace ui {
class View;
}

namespace ui::detail {

// Decodes, side by side on a few threads, the pictures not yet decoded that the image views of `root` show
// within its bounds (and their clipping superviews'), so that drawing `root` next finds them ready instead
// of decoding them one after another. A picture this misses is decoded when drawn, as before.
void decodeVisiblePictures(View& root);

// The same begun now and done on other threads, while this one goes on (the window's first frame: its
// pictures are decoded while the desktop shows the window). The pictures are those in sight now; the future
// is ready when they are decoded.
std::future<void> startDecodingVisiblePictures(View& root);

}  // namespace ui::detail
