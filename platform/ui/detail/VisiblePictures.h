#pragma once

#include <memory>
#include <thread>
#include <vector>

namespace ui {
class View;
}

namespace ui::detail {

class ImagePixels;

// Decodes, side by side on a few threads, the pictures not yet decoded that the image views of `root` show
// within its bounds (and their clipping superviews'), so that drawing `root` next finds them ready instead
// of decoding them one after another. A picture this misses is decoded when drawn, as before.
void decodeVisiblePictures(View& root);

// The same begun on other threads while this one goes on (the window's first frame: its pictures are
// decoded while the desktop shows the window), the largest pictures first. finish() decodes on the calling
// thread too what no other has begun yet, and returns when all are decoded.
class PicturesDecoding {
  public:
    PicturesDecoding() = default;
    PicturesDecoding(PicturesDecoding&&) noexcept = default;
    // Finishes this decoding before taking the other's.
    PicturesDecoding& operator=(PicturesDecoding&& other) noexcept;
    ~PicturesDecoding();

    // Begun and not yet finished.
    bool active() const { return work_ != nullptr; }
    void finish();

  private:
    struct Work;
    friend PicturesDecoding startDecodingVisiblePictures(View& root);
    friend void decodeVisiblePictures(View& root);
    // Begins decoding `pictures` on `threads` threads.
    PicturesDecoding(std::vector<std::shared_ptr<const ImagePixels>> pictures, std::size_t threads);

    std::shared_ptr<Work> work_;
    std::vector<std::thread> threads_;
};

// The pictures in sight now; nothing is begun (not active) when none needs decoding.
PicturesDecoding startDecodingVisiblePictures(View& root);

}  // namespace ui::detail
