#include "platform/services/QrCodeReader.h"

#include <QImage>
#include <algorithm>

#include <webp/decode.h>

#include "platform/core/Timer.h"
#include "platform/services/BarcodeCodes.h"
#include "platform/ui/drawing/ImageFormat.h"
#include "platform/ui/views/ImageView.h"

namespace services {

namespace {

// The picture in shades of grey; WebP through libwebp, everything else through Qt.
QImage grayPicture(const std::string& image) {
    if (ui::detectImageFormat(image) == ui::ImageFormat::WebP) {
        int width = 0;
        int height = 0;
        uint8_t* rgba =
            WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &width, &height);
        if (!rgba) return {};
        const QImage wrapped(rgba, width, height, width * 4, QImage::Format_RGBA8888);
        QImage gray = wrapped.convertToFormat(QImage::Format_Grayscale8);
        WebPFree(rgba);
        return gray;
    }
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(image.data()), static_cast<int>(image.size())))
        return {};
    return picture.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace

QrCodeReader::QrCodeReader(ImageSource source)
    : source_(source), preview_(std::make_shared<ui::ImageView>()) {
    preview_->setContentMode(ui::ContentMode::ScaleAspectFill);
    preview_->setClipsToBounds(true);
}

QrCodeReader::~QrCodeReader() {
    stop();
}

void QrCodeReader::start() {
    // A new look also when the reader still runs: the view shown anew asks for one while the camera is on.
    if (!picture_) {
        picture_ = ImagePicker::shared().nextLook(source_);
        inView_ = 0.0;
        read_ = false;
    }
    if (timer_) return;
    timer_ = core::Timer::scheduled(kFrameInterval, true, [this](core::Timer&) { nextFrame(); });
}

void QrCodeReader::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void QrCodeReader::forgetCodeInView() {
    // A look that has not been in view yet is still new.
    if (inView_ > 0.0) picture_.reset();
}

void QrCodeReader::nextFrame() {
    if (!picture_) return;
    if (inView_ == 0.0) preview_->setImage(ui::Image::fromData(*picture_));
    inView_ += kFrameInterval;
    // Half a frame of slack: the clock adds the intervals up in floating point.
    if (read_ || inView_ + kFrameInterval / 2 < kFocusTime) return;
    // The picture does not change during a look: it is read once.
    read_ = true;
    const auto texts = decode(*picture_);
    if (!texts.empty() && handler_) handler_(texts.front());
}

std::vector<std::string> QrCodeReader::decode(const std::string& image) {
    const QImage gray = grayPicture(image);
    if (gray.isNull()) return {};
    return BarcodeCodes::readQrCodes(gray.constBits(), gray.width(), gray.height(),
                                     static_cast<int>(gray.bytesPerLine()));
}

}  // namespace services
