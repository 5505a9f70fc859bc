/*
 * Runs one picture pick at a time: pickImage() stores the completion and either answers at once
 * from the settings or opens a sheet. The sheet, the choose calls and cancel() all end in
 * answer(), which closes the sheet, crops the picture if editing was allowed and posts the
 * completion. pending_ is the mark of an open pick, so an answer that finds it empty does nothing.
 * Pictures are read from disk anew on each request, with the injected ones after them.
 */
#include "platform/services/ImagePicker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/core/AtomicFile.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/feedback/PictureSheet.h"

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
    // The error_code form yields an empty range for a folder that is missing or can't be opened,
    // where the plain constructor would throw.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (entry.is_regular_file(ec) &&
            (extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".webp"))
            files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting keeps the places of pictures stable
    // between calls while the folder is unchanged.
    std::sort(files.begin(), files.end());
    std::vector<std::string> pictures;
    for (const auto& file : files) {
        // A file that gives no bytes is left out, so later pictures move up one place.
        if (auto bytes = core::AtomicFile::read(file.string())) pictures.push_back(std::move(*bytes));
    }
    return pictures;
}

// The kept square of an edited pick, as PNG (no second loss after the camera's own compression); bytes that
// are no picture stay as they are.
std::string edited(const std::string& bytes, const std::optional<ui::Rect>& square) {
    const ui::Image picture = ui::Image::fromData(bytes);
    if (picture.isEmpty()) return bytes;
    const ui::Size pixels{static_cast<double>(picture.pixelWidth()),
                          static_cast<double>(picture.pixelHeight())};
    return picture.cropped(ImagePicker::squareCrop(pixels, square)).pngData();
}

}  // namespace

ui::Rect ImagePicker::squareCrop(ui::Size size, const std::optional<ui::Rect>& wanted) {
    // Whole pixels only: a 101 by 60 picture without a wish gives side 60 at x = floor(41 / 2) =
    // 20, y = 0. A picture with a side under one pixel gives an empty rectangle.
    const double shorter = std::floor(std::min(size.width, size.height));
    if (shorter < 1) return {};
    if (!wanted)
        return {std::floor((size.width - shorter) / 2), std::floor((size.height - shorter) / 2), shorter,
                shorter};
    // For a 100 by 60 picture and a wish of 80 by 50 at (70, -5), the side is 50, x is clamped
    // from 70 to 50 and y from -5 to 0. The lower limit of 1 catches empty wishes, and since the
    // side is at most the shorter one, the clamp ranges below can't turn negative.
    const double side =
        std::max(1.0, std::min(shorter, std::floor(std::min(wanted->width(), wanted->height()))));
    return {std::clamp(std::round(wanted->origin.x), 0.0, size.width - side),
            std::clamp(std::round(wanted->origin.y), 0.0, size.height - side), side, side};
}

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

std::optional<std::string> ImagePicker::nextLook(ImageSource source) {
    auto pictures = images(source);
    if (pictures.empty()) return std::nullopt;
    // One counter serves both sources and keeps counting as pictures come and go; the remainder
    // wraps it. From a fresh start, three pictures are seen as 1, 2, 3, 1.
    return std::move(pictures[looks_++ % pictures.size()]);
}

void ImagePicker::pickImage(ImageSource source, Completion completion, bool allowsEditing) {
    ++picksAsked_;
    // This has to precede the assignments below: answer() takes the completion out of pending_, so
    // the earlier caller still hears that nothing was picked.
    if (pending_) answer(std::nullopt);  // a new pick closes the open one
    pending_ = std::move(completion);
    presentedSource_ = source;
    allowsEditing_ = allowsEditing;
    const auto pictures = images(source);
    const auto setting = core::Settings::shared().json("autoPick");
    // The type is checked first because get<bool>() throws on a value that is not a boolean.
    if (setting.is_boolean() && setting.get<bool>()) {
        answer(pictures.empty() ? std::nullopt : std::optional<std::string>(pictures.front()));
        return;
    }
    showSheet(pictures);
}

void ImagePicker::showSheet(const std::vector<std::string>& pictures) {
    std::vector<ui::PictureSheet::Picture> shown;
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        shown.push_back({ui::Image::fromData(pictures[index]), kCaptionPrefix + std::to_string(index + 1)});
    }
    // The sheet answers with a place among the pictures it shows (the folder may change meanwhile).
    sheet_ = std::make_shared<ui::PictureSheet>(
        presentedSource_ == ImageSource::Camera ? kCameraTitle : kLibraryTitle, std::move(shown),
        [this, pictures](std::optional<std::size_t> index) {
            sheet_.reset();
            answer(index ? std::optional<std::string>(pictures[*index]) : std::nullopt);
        });
    sheet_->show();
}

void ImagePicker::choose(const std::string& image) {
    answer(image);
}

void ImagePicker::choose(const std::string& image, const ui::Rect& square) {
    answer(image, square);
}

void ImagePicker::chooseAt(std::size_t index) {
    // The pictures are read again here, so the index counts what the source holds now. An index
    // past the end leaves the pick open.
    const auto pictures = images(presentedSource_);
    if (index < pictures.size()) answer(pictures[index]);
}

void ImagePicker::cancel() {
    answer(std::nullopt);
}

void ImagePicker::answer(std::optional<std::string> image, const std::optional<ui::Rect>& square) {
    // sheet_ is already null while close() runs, so a call back into answer() from there would not
    // close the sheet twice.
    if (auto sheet = std::exchange(sheet_, nullptr)) sheet->close();
    if (!pending_) return;
    auto completion = std::move(pending_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    // isPresented() is then false before the completion runs, and that completion may start a new
    // pick.
    pending_ = nullptr;
    if (image && allowsEditing_) image = edited(*image, square);
    core::RunLoop::main().post([completion = std::move(completion), image = std::move(image)] {
        if (completion) completion(image);
    });
}

void ImagePicker::injectImage(ImageSource source, const std::string& image) {
    (source == ImageSource::Camera ? injectedCamera_ : injectedLibrary_).push_back(image);
}

void ImagePicker::resetForTesting() {
    if (auto sheet = std::exchange(sheet_, nullptr)) sheet->close();
    // The open pick is dropped without an answer; its completion is not called.
    pending_ = nullptr;
    allowsEditing_ = false;
    injectedLibrary_.clear();
    injectedCamera_.clear();
    picksAsked_ = 0;
    looks_ = 0;
}

}  // namespace services
