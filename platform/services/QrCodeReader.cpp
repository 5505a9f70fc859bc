#include "platform/services/QrCodeReader.h"

#include <QImage>

// zxing-cpp gives results as UTF-8 text with this set.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "platform/core/Timer.h"

namespace services {

QrCodeReader::QrCodeReader(ImageSource source) : source_(source) {}

QrCodeReader::~QrCodeReader() {
    stop();
}

void QrCodeReader::start() {
    if (timer_) return;
    frames_ = ImagePicker::shared().images(source_);
    nextFrame_ = 0;
    timer_ = core::Timer::scheduled(kFrameInterval, true, [this](core::Timer&) { nextFrame(); });
}

void QrCodeReader::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void QrCodeReader::nextFrame() {
    if (frames_.empty()) return;
    const std::string& frame = frames_[nextFrame_];
    nextFrame_ = (nextFrame_ + 1) % frames_.size();
    for (const auto& text : decode(frame)) {
        if (!handler_ || !timer_) return;  // the handler may stop the reader
        handler_(text);
    }
}

std::vector<std::string> QrCodeReader::decode(const std::string& image) {
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(image.data()), static_cast<int>(image.size()))) return {};
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    std::vector<std::string> texts;
    for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid()) texts.push_back(result.text());
    }
    return texts;
}

}  // namespace services
