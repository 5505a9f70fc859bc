#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/geometry/Rect.h"

namespace ui {
class PictureSheet;
}

namespace services {

enum class ImageSource { PhotoLibrary, Camera };

// The photo library and the camera as pickers. Each source's pictures are the JPEG, PNG and WebP files of a
// folder named in the settings ("photoLibraryFolder", "cameraFolder"), in name order, followed by pictures
// injected by tests. An open pick shows its source's pictures as thumbnails in a sheet over the key window
// (titled "相册" or "相机", with "取消") and stays open until the user chooses a picture or cancels there
// (tests may answer through the calls below instead, which close the sheet); with "autoPick" set in the
// settings the first picture is chosen at once, without a sheet. Every answer comes
// on the main loop. A pick that allows editing answers with the part of the picture the user kept: a square,
// the largest one in the middle unless the user moved or shrank it. Main thread only.
class ImagePicker {
  public:
    // The picture's bytes, or nothing when the user cancelled.
    using Completion = std::function<void(const std::optional<std::string>& image)>;

    static ImagePicker& shared();

    // A source is available when it has a folder or injected pictures.
    bool isSourceAvailable(ImageSource source) const;
    // The source's pictures, bytes each.
    std::vector<std::string> images(ImageSource source) const;
    // What a new look through the camera sees: the source's pictures in turn, one a look (none without any).
    std::optional<std::string> nextLook(ImageSource source);

    void pickImage(ImageSource source, Completion completion, bool allowsEditing = false);
    bool allowsEditing() const { return allowsEditing_; }
    bool isPresented() const { return static_cast<bool>(pending_); }
    ImageSource presentedSource() const { return presentedSource_; }
    // The user's answer to the open pick.
    void choose(const std::string& image);
    void chooseAt(std::size_t index);
    // With editing allowed: the picture and the square the user kept, in the picture's pixels (made square
    // and moved inside the picture as the editor does).
    void choose(const std::string& image, const ui::Rect& square);

    // The square an editor keeps of a picture of `size` pixels when the user asks for `wanted`: its side is
    // the shorter of the wanted sides, at most the picture's shorter side; it lies inside the picture, as
    // near to the wanted place as it can. No wish: the largest square in the middle.
    static ui::Rect squareCrop(ui::Size size, const std::optional<ui::Rect>& wanted = std::nullopt);
    void cancel();

    // Tests: a picture added to a source, and a fresh start.
    void injectImage(ImageSource source, const std::string& image);
    int picksAsked() const { return picksAsked_; }
    void resetForTesting();

    // The sheet of the open pick (null when none is open or it was answered without one).
    const std::shared_ptr<ui::PictureSheet>& sheet() const { return sheet_; }

    static constexpr const char* kLibraryTitle = "相册";
    static constexpr const char* kCameraTitle = "相机";
    // A thumbnail's caption: "照片 " and its place from 1.
    static constexpr const char* kCaptionPrefix = "照片 ";

  private:
    void answer(std::optional<std::string> image, const std::optional<ui::Rect>& square = std::nullopt);
    void showSheet(const std::vector<std::string>& pictures);

    Completion pending_;
    std::shared_ptr<ui::PictureSheet> sheet_;
    ImageSource presentedSource_ = ImageSource::PhotoLibrary;
    bool allowsEditing_ = false;
    std::vector<std::string> injectedLibrary_;
    std::vector<std::string> injectedCamera_;
    int picksAsked_ = 0;
    std::size_t looks_ = 0;
};

}  // namespace services
