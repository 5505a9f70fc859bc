#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace ui::detail {

// The pixels of one picture, premultiplied ARGB, shared by every image made from it. A picture read from
// encoded bytes (PNG, JPEG, WebP) knows its size from the bytes' header and is decoded the first time its
// pixels are asked for, which is most often when it is first drawn: a picture that is never drawn (a
// placeholder replaced before the first frame, a page or a cell out of sight) costs neither the decoding nor
// the memory of its pixels. Safe to use from any thread.
class ImagePixels {
  public:
    explicit ImagePixels(QImage image);
    ImagePixels(const ImagePixels&) = delete;
    ImagePixels& operator=(const ImagePixels&) = delete;

    // Pixels of PNG, JPEG or WebP bytes; null when the bytes are none of these, or their picture is larger
    // than 16384 pixels a side.
    static std::shared_ptr<const ImagePixels> fromEncoded(std::string bytes);

    // In pixels, known before decoding.
    QSize size() const { return size_; }
    // The decoded pixels. Bytes whose header is sound but whose picture cannot be decoded after all (cut
    // off, damaged) give a null image, which draws nothing.
    const QImage& image() const;
    // Whether the pixels are decoded (or were never encoded).
    bool isDecoded() const { return decoded_.load(std::memory_order_acquire); }

  private:
    ImagePixels(std::string encoded, QSize size);

    QSize size_;
    mutable std::mutex decoding_;
    mutable std::atomic<bool> decoded_{false};
    mutable std::string encoded_;
    mutable QImage image_;
};

// `image` in premultiplied ARGB, converted in place where it can be (no second copy of its pixels).
QImage premultiplied(QImage image);

}  // namespace ui::detail
