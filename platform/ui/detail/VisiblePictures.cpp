#include "platform/ui/detail/VisiblePictures.h"

#include <algorithm>
#include <atomic>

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

// The largest first: the last picture begun then is a small one, and the threads end together.
Pending picturesInSight(View& root) {
    Pending pending;
    collect(root, root, root.bounds(), pending);
    const auto area = [](const std::shared_ptr<const ImagePixels>& p) {
        return static_cast<long long>(p->size().width()) * p->size().height();
    };
    std::stable_sort(pending.begin(), pending.end(),
                     [&](const auto& a, const auto& b) { return area(a) > area(b); });
    return pending;
}

// Threads beside the one that decodes too: as many as there are other cores, up to three, and no more than
// the pictures it leaves them.
std::size_t helpersFor(std::size_t pictures) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min<std::size_t>({pictures - 1, cores - 1, 3});
}

}  // namespace

// The pictures, and the next one no thread has begun.
struct PicturesDecoding::Work {
    Pending pending;
    std::atomic<std::size_t> next{0};

    void run() {
        for (std::size_t i = next++; i < pending.size(); i = next++) pending[i]->image();
    }
};

PicturesDecoding& PicturesDecoding::operator=(PicturesDecoding&& other) noexcept {
    if (this != &other) {
        finish();
        work_ = std::move(other.work_);
        threads_ = std::move(other.threads_);
    }
    return *this;
}

PicturesDecoding::~PicturesDecoding() {
    finish();
}

void PicturesDecoding::finish() {
    if (!work_) return;
    work_->run();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
    work_.reset();
}

PicturesDecoding::PicturesDecoding(Pending pictures, std::size_t threads) : work_(std::make_shared<Work>()) {
    work_->pending = std::move(pictures);
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([work = work_] { work->run(); });
}

PicturesDecoding startDecodingVisiblePictures(View& root) {
    Pending pending = picturesInSight(root);
    if (pending.empty()) return {};
    // The thread that begins goes on with other work: one more in its place.
    const std::size_t threads = helpersFor(pending.size()) + 1;
    return PicturesDecoding(std::move(pending), threads);
}

void decodeVisiblePictures(View& root) {
    Pending pending = picturesInSight(root);
    if (pending.size() < 2) return;  // one is decoded as soon when drawn
    const std::size_t helpers = helpersFor(pending.size());
    PicturesDecoding(std::move(pending), helpers).finish();
}

}  // namespace ui::detail
