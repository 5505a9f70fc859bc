#include "app/Foundation/Categories/UIImageView+SDRetryField.h"

#include <memory>

#include "app/Foundation/Categories/ObjectAssociation.h"
#include "platform/net/ImageLoader.h"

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

// Pictures named "...@2x.png" are drawn at 2 pixels per point, others at one.
double scaleForUrl(const std::string& url) {
    return url.find("@2x.") != std::string::npos ? 2.0 : 1.0;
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
    const double scale = scaleForUrl(url);
    const auto id = net::ImageLoader::shared().load(
        url, true,
        [weakView, weakPending, scale](const std::optional<std::string>& data,
                                       const std::optional<net::HttpError>&, net::ImageLoader::CacheType) {
            auto owner = weakView.lock();
            auto current = weakPending.lock();
            if (!owner || !current) return;
            current->id = 0;
            if (!data) return;
            const ui::Image image = ui::Image::fromData(*data, scale);
            if (!image.isEmpty()) static_cast<ui::ImageView&>(*owner).setImage(image);
        });
    if (auto current = weakPending.lock(); current && id != 0) current->id = id;
}

void rq_setImageWithURL(ui::ImageView& view, const std::string& url) {
    rq_setImageWithURL(view, url, ui::Image());
}
