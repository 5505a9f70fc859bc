#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ImagePicker.h"

namespace core {
class Timer;
}

namespace ui {
class ImageView;
}

namespace services {

// Camera QR reading. A look through the camera sees one picture of the source (ImagePicker::nextLook): the
// first start takes one, and so does the first start after the view is shown anew; stopping and starting
// again keeps looking at it. While running, the picture is shown in the preview view every kFrameInterval on
// the main loop's clock; once it has been in view for kFocusTime, the text of its first QR code is reported,
// once a look: a code answered (scanning stopped and started again) is not reported again until a new look.
// Also reads the codes of a single picture. Main thread only.
class QrCodeReader {
  public:
    static constexpr double kFrameInterval = 0.1;
    // How long a picture is in view before its code is read (the camera focusing).
    static constexpr double kFocusTime = 1.0;

    explicit QrCodeReader(ImageSource source = ImageSource::Camera);
    ~QrCodeReader();
    QrCodeReader(const QrCodeReader&) = delete;
    QrCodeReader& operator=(const QrCodeReader&) = delete;

    void setHandler(std::function<void(const std::string& text)> handler) { handler_ = std::move(handler); }
    void start();
    void stop();
    bool isRunning() const { return timer_ != nullptr; }
    // The preview is shown anew: the next start (also one while running) is a new look, unless the picture
    // of this look has not been in view yet.
    void forgetCodeInView();
    // The camera picture, filling its frame (aspect fill).
    const std::shared_ptr<ui::ImageView>& previewView() const { return preview_; }

    // The texts of the QR codes in a JPEG, PNG or WebP picture (empty when it holds none or is no picture).
    static std::vector<std::string> decode(const std::string& image);

  private:
    void nextFrame();

    ImageSource source_;
    std::function<void(const std::string&)> handler_;
    std::shared_ptr<core::Timer> timer_;
    std::shared_ptr<ui::ImageView> preview_;
    // The picture of this look, the time it has been in view and whether it was read.
    std::optional<std::string> picture_;
    double inView_ = 0.0;
    bool read_ = false;
};

}  // namespace services
