#include "platform/ui/detail/VisiblePictures.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ui/detail/ImageData.h"
#include "platform/ui/views/ImageView.h"

namespace ui::detail {

namespace {

using Pending = std::vector<std::shared_ptr<const ImagePixels>>;

void collect(View& view, View& root, const Rect& reach, Pending& pending) {
    if (view.isHidden() || view.alpha() <= 0.0) return;
    const Rect onRoot = view.convertRectTo(view.bounds(), &root);
    Rect inner = reach;
    if (view.clipsToBounds()) {
        inner = reach.intersection(onRoot);
        if (inner.isEmpty()) return;
    }
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view); imageView != nullptr) {
        const Image& shown = imageView->isHighlighted() && !imageView->highlightedImage().isEmpty()
                                 ? imageView->highlightedImage()
                                 : imageView->image();
        if (!shown.isEmpty() && !shown.data()->pixels->isDecoded() && onRoot.intersects(inner) &&
            std::find(pending.begin(), pending.end(), shown.data()->pixels) == pending.end()) {
            pending.push_back(shown.data()->pixels);
        }
    }
    for (const auto& sub : view.subviews()) collect(*sub, root, inner, pending);
}

}  // namespace

void decodeVisiblePictures(View& root) {
    Pending pending;
    collect(root, root, root.bounds(), pending);
    if (pending.size() < 2) return;  // one is decoded as soon when drawn
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < pending.size(); i = next++) pending[i]->image();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>({pending.size() - 1, cores - 1, 3});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
}

}  // namespace ui::detail
