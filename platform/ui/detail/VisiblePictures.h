#pragma once

namespace ui {
class View;
}

namespace ui::detail {

// Decodes, side by side on a few threads, the pictures not yet decoded that the image views of `root` show
// within its bounds (and their clipping superviews'), so that drawing `root` next finds them ready instead
// of decoding them one after another. A picture this misses is decoded when drawn, as before.
void decodeVisiblePictures(View& root);

}  // namespace ui::detail
