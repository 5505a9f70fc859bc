#include "platform/ui/detail/ImagePixels.h"

#include <QBuffer>
#include <QImageReader>
#include <utility>

#include "platform/ui/detail/WebpDecoder.h"
#include "platform/ui/drawing/ImageFormat.h"

namespace ui::detail {

namespace {

constexpr int kLargestSide = 16384;

bool acceptable(const QSize& size) {
    return size.isValid() && !size.isEmpty() && size.width() <= kLargestSide && size.height() <= kLargestSide;
}

// A reader of PNG or JPEG bytes (or another format Qt reads), turning the picture as its EXIF orientation
// says. A PNG or JPEG goes straight to its format's reader: guessing the format makes Qt load every picture
// format it has a reader for first.
class BytesReader {
  public:
    explicit BytesReader(const std::string& bytes)
        : array_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          buffer_(&array_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        if (const ImageFormat format = detectImageFormat(bytes);
            format == ImageFormat::Png || format == ImageFormat::Jpeg) {
            reader_.setFormat(format == ImageFormat::Png ? QByteArrayLiteral("png")
                                                         : QByteArrayLiteral("jpeg"));
            reader_.setAutoDetectImageFormat(false);
        }
        reader_.setAutoTransform(true);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }

  private:
    QByteArray array_;
    QBuffer buffer_;
    QImageReader reader_;
};

QImage decode(const std::string& bytes) {
    if (detectImageFormat(bytes) == ImageFormat::WebP) return decodeWebp(bytes);
    BytesReader reader(bytes);
    return premultiplied(reader->read());
}

}  // namespace

QImage premultiplied(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

ImagePixels::ImagePixels(QImage image) : size_(image.size()), decoded_(true), image_(std::move(image)) {}

ImagePixels::ImagePixels(std::string encoded, QSize size) : size_(size), encoded_(std::move(encoded)) {}

std::shared_ptr<const ImagePixels> ImagePixels::fromEncoded(std::string bytes) {
    if (bytes.empty()) return nullptr;
    QSize size;
    if (detectImageFormat(bytes) == ImageFormat::WebP) {
        size = webpSize(bytes);
    } else {
        BytesReader reader(bytes);
        size = reader->size();
        if (!size.isValid()) {
            // A format that gives no size before it is read: read now.
            QImage image = premultiplied(reader->read());
            if (image.isNull() || !acceptable(image.size())) return nullptr;
            return std::make_shared<const ImagePixels>(std::move(image));
        }
        if ((reader->transformation() & QImageIOHandler::TransformationRotate90) != 0) size.transpose();
    }
    if (!acceptable(size)) return nullptr;
    return std::shared_ptr<const ImagePixels>(new ImagePixels(std::move(bytes), size));
}

const QImage& ImagePixels::image() const {
    if (decoded_.load(std::memory_order_acquire)) return image_;
    const std::lock_guard lock(decoding_);
    if (!decoded_.load(std::memory_order_relaxed)) {
        image_ = decode(encoded_);
        std::string().swap(encoded_);
        decoded_.store(true, std::memory_order_release);
    }
    return image_;
}

}  // namespace ui::detail
