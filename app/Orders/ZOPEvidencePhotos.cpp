/*
 * Keeps the photos and their upload results in step. add() starts an upload whose answer comes
 * back to uploaded(), which either fills the photo's slot or removes the photo and reports the
 * failure. images_ and slots_ are parallel and must change together, whereas tasks_ only grows and
 * does not follow photo positions. The object has to be owned by a shared_ptr, because answers
 * reach it through weak_from_this().
 */
#include "app/Orders/ZOPEvidencePhotos.h"

#include <algorithm>

#include "app/Orders/ZOPEvidencePhotoReading.h"
#include "platform/net/HttpTask.h"

namespace {

// One value shared by all instances, created on first use; while it is empty, add() uses the
// gateway client.
ZOPEvidencePhotos::Upload& uploadOverride() {
    static ZOPEvidencePhotos::Upload upload;
    return upload;
}

}  // namespace

ZOPEvidencePhotos::~ZOPEvidencePhotos() {
    for (const auto& task : tasks_) {
        if (task) task->cancel();
    }
}

void ZOPEvidencePhotos::setUploadForTesting(Upload upload) {
    uploadOverride() = std::move(upload);
}

std::vector<std::string> ZOPEvidencePhotos::imageUrls() const {
    std::vector<std::string> urls;
    std::copy_if(slots_.begin(), slots_.end(), std::back_inserter(urls),
                 [](const std::string& url) { return !url.empty(); });
    return urls;
}

std::string ZOPEvidencePhotos::joinedUrls() const {
    std::string joined;
    for (const auto& url : imageUrls()) {
        if (!joined.empty()) joined += ",";
        joined += url;
    }
    return joined;
}

bool ZOPEvidencePhotos::isUploading() const {
    // An empty slot can stand for a running upload because uploaded() stores only non-empty
    // addresses and removes the slot on failure.
    return std::any_of(slots_.begin(), slots_.end(), [](const std::string& url) { return url.empty(); });
}

std::optional<std::size_t> ZOPEvidencePhotos::indexOf(const ui::Image& image) const {
    const auto found = std::find(images_.begin(), images_.end(), image);
    if (found == images_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - images_.begin());
}

void ZOPEvidencePhotos::add(const ui::Image& image) {
    images_.push_back(image);
    // The slot is in place before the upload starts, so even an answer delivered during the call
    // below finds its photo.
    slots_.emplace_back();
    auto answer = [weak = weak_from_this(), image](const nlohmann::json& result,
                                                   const std::optional<ZOPError>& error) {
        if (auto self = weak.lock()) self->uploaded(image, result, error);
    };
    const Upload& upload = uploadOverride();
    tasks_.push_back(upload ? upload(image, std::move(answer))
                            : RQNetAPIClient::sharedJsonClient().uploadImage(image, std::move(answer)));
    ZOPEvidencePhotoReading::announceAdded(images_.size());
}

bool ZOPEvidencePhotos::remove(const ui::Image& image) {
    const auto index = indexOf(image);
    if (!index) return false;
    removeAt(*index);
    return true;
}

void ZOPEvidencePhotos::removeAt(std::size_t index) {
    if (index >= images_.size()) return;
    // Both vectors lose the same position, or later addresses would belong to the wrong photos.
    // The task is left running; its answer then finds no index.
    images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(index));
    ZOPEvidencePhotoReading::announceRemoved(index, images_.size());
}

void ZOPEvidencePhotos::uploaded(const ui::Image& image, const nlohmann::json& answer,
                                 const std::optional<ZOPError>& error) {
    // A cancelled upload failed like any other: its photo leaves the form rather than wait for ever.
    const auto index = indexOf(image);
    // value() throws on JSON that is not an object, hence the check first; a missing "data"
    // becomes null and counts as a failure below.
    const nlohmann::json data =
        answer.is_object() ? answer.value("data", nlohmann::json()) : nlohmann::json();
    if (!error && data.is_string() && !data.get_ref<const std::string&>().empty()) {
        if (index) slots_[*index] = data.get<std::string>();
        return;
    }
    std::optional<ui::Image> removed;
    if (index) {
        removeAt(*index);
        // `image` is the copy held by the upload's callback, not the erased element, so it can
        // still be handed on.
        removed = image;
    }
    if (failed_) failed_(error ? error->message() : std::string(), removed);
}
