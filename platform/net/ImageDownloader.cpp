#include "platform/net/ImageDownloader.h"

#include "platform/ui/drawing/ImageFormat.h"

namespace net {

ImageDownloader& ImageDownloader::shared() {
    static ImageDownloader downloader;
    return downloader;
}

ImageDownloader::~ImageDownloader() {
    alive_.reset();
    for (auto& [url, transfer] : transfers_) transfer.task->cancel();
}

ImageDownloader::ImageDownloader() {
    client_.setTimeout(kTimeout);
    client_.setHeader("Accept", "image/webp,image/*;q=0.8");
}

ImageDownloader::RequestId ImageDownloader::download(const std::string& url, Completion completion) {
    const RequestId id = nextId_++;
    urlOfRequest_[id] = url;
    auto found = transfers_.find(url);
    if (found != transfers_.end()) {
        found->second.waiters.emplace_back(id, std::move(completion));
        return id;
    }
    Transfer& transfer = transfers_[url];
    transfer.waiters.emplace_back(id, std::move(completion));
    transfer.generation = ++transfersStarted_;
    transfer.task = client_.get(url, [this, alive = std::weak_ptr<int>(alive_), url,
                                      generation = transfer.generation](const HttpResult& result) {
        if (alive.lock()) finished(url, generation, result);
    });
    return id;
}

void ImageDownloader::cancel(RequestId id) {
    const auto request = urlOfRequest_.find(id);
    if (request == urlOfRequest_.end()) return;
    const std::string url = request->second;
    urlOfRequest_.erase(request);
    const auto found = transfers_.find(url);
    if (found == transfers_.end()) return;
    auto& waiters = found->second.waiters;
    std::erase_if(waiters, [id](const auto& waiter) { return waiter.first == id; });
    if (waiters.empty()) {
        found->second.task->cancel();
        transfers_.erase(found);
    }
}

void ImageDownloader::finished(const std::string& url, std::uint64_t generation, const HttpResult& result) {
    const auto found = transfers_.find(url);
    if (found == transfers_.end() || found->second.generation != generation) return;  // cancelled or replaced
    auto waiters = std::move(found->second.waiters);
    transfers_.erase(found);

    std::optional<std::string> data;
    std::optional<HttpError> error = result.error;
    if (!error) {
        if (ui::detectImageFormat(result.response.body) == ui::ImageFormat::Unknown) {
            error = HttpError::make(HttpErrorKind::BadContent);
        } else {
            data = result.response.body;
        }
    }
    for (auto& [id, completion] : waiters) {
        urlOfRequest_.erase(id);
        if (completion) completion(data, error);
    }
}

}  // namespace net
