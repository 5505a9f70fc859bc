#include "platform/services/ImagePicker.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace services {

namespace fs = std::filesystem;

namespace {

std::string folderOf(ImageSource source) {
    return core::Settings::shared().string(source == ImageSource::Camera ? "cameraFolder"
                                                                         : "photoLibraryFolder");
}

std::vector<std::string> picturesIn(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (folder.empty()) return {};
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (entry.is_regular_file(ec) &&
            (extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".webp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> pictures;
    for (const auto& file : files) {
        if (auto bytes = core::AtomicFile::read(file.string())) pictures.push_back(std::move(*bytes));
    }
    return pictures;
}

}  // namespace

ImagePicker& ImagePicker::shared() {
    static ImagePicker picker;
    return picker;
}

bool ImagePicker::isSourceAvailable(ImageSource source) const {
    const auto& injected = source == ImageSource::Camera ? injectedCamera_ : injectedLibrary_;
    std::error_code ec;
    const std::string folder = folderOf(source);
    return !injected.empty() || (!folder.empty() && fs::is_directory(folder, ec));
}

std::vector<std::string> ImagePicker::images(ImageSource source) const {
    auto pictures = picturesIn(folderOf(source));
    const auto& injected = source == ImageSource::Camera ? injectedCamera_ : injectedLibrary_;
    pictures.insert(pictures.end(), injected.begin(), injected.end());
    return pictures;
}

void ImagePicker::pickImage(ImageSource source, Completion completion) {
    ++picksAsked_;
    if (pending_) answer(std::nullopt);  // a new pick closes the open one
    pending_ = std::move(completion);
    presentedSource_ = source;
    const auto setting = core::Settings::shared().json("autoPick");
    if (setting.is_boolean() && setting.get<bool>()) {
        const auto pictures = images(source);
        answer(pictures.empty() ? std::nullopt : std::optional<std::string>(pictures.front()));
    }
}

void ImagePicker::choose(const std::string& image) {
    answer(image);
}

void ImagePicker::chooseAt(std::size_t index) {
    const auto pictures = images(presentedSource_);
    if (index < pictures.size()) answer(pictures[index]);
}

void ImagePicker::cancel() {
    answer(std::nullopt);
}

void ImagePicker::answer(std::optional<std::string> image) {
    if (!pending_) return;
    auto completion = std::move(pending_);
    pending_ = nullptr;
    core::RunLoop::main().post([completion = std::move(completion), image = std::move(image)] {
        if (completion) completion(image);
    });
}

void ImagePicker::injectImage(ImageSource source, const std::string& image) {
    (source == ImageSource::Camera ? injectedCamera_ : injectedLibrary_).push_back(image);
}

void ImagePicker::resetForTesting() {
    pending_ = nullptr;
    injectedLibrary_.clear();
    injectedCamera_.clear();
    picksAsked_ = 0;
}

}  // namespace services
