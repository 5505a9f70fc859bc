#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Manager/RQNetAPIClient.h"
#include "platform/ui/drawing/Image.h"

// The evidence photos of an order form: the photos in the order they were picked, each with one address slot
// that stays empty while its upload runs. A photo's upload starts as it is added; uploads finish in any order
// and each result finds its photo by identity, so a photo deleted meanwhile is left alone. A failed upload
// (or an answer without an address) takes its photo and slot away. Uploads still running when the owner lets
// go of the photos end without effect. A photo added or taken away is said to a screen reader.
class ZOPEvidencePhotos : public std::enable_shared_from_this<ZOPEvidencePhotos> {
  public:
    // Uploads a picture; the answer's "data" is its stored address.
    using Upload = std::function<RQNetAPIClient::Task(const ui::Image& image, RQNetAPIClient::Block block)>;
    // An upload gave no address: the failure's text ("" when it has none) and the photo when it was still
    // there and has now been taken away.
    using Failed = std::function<void(const std::string& message, const std::optional<ui::Image>& removed)>;

    static constexpr std::size_t kMaxPhotos = 3;

    ZOPEvidencePhotos() = default;
    ~ZOPEvidencePhotos();
    ZOPEvidencePhotos(const ZOPEvidencePhotos&) = delete;
    ZOPEvidencePhotos& operator=(const ZOPEvidencePhotos&) = delete;

    const std::vector<ui::Image>& images() const { return images_; }
    // One slot per photo, at the photo's position: its address, or "" while it uploads.
    const std::vector<std::string>& slots() const { return slots_; }
    // The addresses of the uploaded photos, in photo order.
    std::vector<std::string> imageUrls() const;
    // imageUrls() joined with "," ("" without any).
    std::string joinedUrls() const;
    std::size_t count() const { return images_.size(); }
    bool isFull() const { return images_.size() >= kMaxPhotos; }
    // Whether some photo has no address yet.
    bool isUploading() const;
    std::optional<std::size_t> indexOf(const ui::Image& image) const;

    // Appends the photo with an empty slot and starts its upload.
    void add(const ui::Image& image);
    // Takes the photo and its slot away (by identity); false when it is not there.
    bool remove(const ui::Image& image);
    void removeAt(std::size_t index);

    void setFailed(Failed failed) { failed_ = std::move(failed); }

    // Tests: replaces the gateway client's upload (none restores it).
    static void setUploadForTesting(Upload upload);

  private:
    void uploaded(const ui::Image& image, const nlohmann::json& answer, const std::optional<ZOPError>& error);

    std::vector<ui::Image> images_;
    std::vector<std::string> slots_;
    std::vector<RQNetAPIClient::Task> tasks_;
    Failed failed_;
};
