#include "platform/ui/detail/VisiblePictures.h"

#include <algorithm>
#include <atomic>
#include <future>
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

// Decodes every picture of `pending` on this thread and up to three others.
void decodeAll(const Pending& pending) {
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

Pending picturesInSight(View& root) {
    Pending pending;
    collect(root, root, root.bounds(), pending);
    return pending;
}

}  // namespace

void decodeVisiblePictures(View& root) {
    const Pending pending = picturesInSight(root);
    if (pending.size() < 2) return;  // one is decoded as soon when drawn
    decodeAll(pending);
}

std::future<void> startDecodingVisiblePictures(View& root) {
    Pending pending = picturesInSight(root);
    if (pending.empty()) return {};
    return std::async(std::launch::async, [pending = std::move(pending)] { decodeAll(pending); });
}

}  // namespace ui::detail
