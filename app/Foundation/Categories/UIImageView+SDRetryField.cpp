#include "app/Foundation/Categories/UIImageView+SDRetryField.h"

#include <memory>

#include "app/Foundation/Categories/ObjectAssociation.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/WebImage.h"

namespace {

// The load a view waits for; cancelled when the view asks for another picture or goes away.
struct PendingLoad {
    net::ImageLoader::LoadId id = 0;
    ~PendingLoad() {
        if (id != 0) net::ImageLoader::shared().cancel(id);
    }
};

// Never destroyed: a load still waiting when the process ends must not be cancelled on a loader that static
// destruction has already taken down.
ObjectAssociation<ui::View, PendingLoad>& pendingLoads() {
    static auto* association = new ObjectAssociation<ui::View, PendingLoad>();
    return *association;
}

}  // namespace

void rq_setImageWithURL(ui::ImageView& view, const std::string& url, const ui::Image& placeholder) {
    pendingLoads().set(view, nullptr);
    view.setImage(placeholder);
    if (url.empty()) return;
    auto pending = std::make_shared<PendingLoad>();
    pendingLoads().set(view, pending);
    auto weakView = std::weak_ptr<ui::View>(view.sharedFromThis());
    auto weakPending = std::weak_ptr<PendingLoad>(pending);
    // Through the decoded pictures that every view showing the same URL shares.
    const auto id = net::WebImage::loadImage(
        url, true, [weakView, weakPending](const ui::Image& image, const std::optional<net::HttpError>&) {
            auto owner = weakView.lock();
            auto current = weakPending.lock();
            if (!owner || !current) return;
            current->id = 0;
            if (!image.isEmpty()) static_cast<ui::ImageView&>(*owner).setImage(image);
        });
    if (auto current = weakPending.lock(); current && id != 0) current->id = id;
}

void rq_setImageWithURL(ui::ImageView& view, const std::string& url) {
    rq_setImageWithURL(view, url, ui::Image());
}
