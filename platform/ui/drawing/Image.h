#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/geometry/Size.h"

namespace ui {

namespace detail {
struct ImageData;
}

// An immutable bitmap with a scale (pixels per point). Copies share the pixels. An empty image has no pixels
// and size zero; drawing it draws nothing.
class Image {
  public:
    Image() = default;

    // A named image of the application's resources (images/<name>@2x.png, then @3x, plain, .jpg and .webp),
    // loaded once and shared while in use (see ImageMemory); a missing name gives an empty image.
    static Image named(const std::string& name);
    // Decodes PNG, JPEG or WebP bytes; anything else gives an empty image.
    static Image fromData(const std::string& bytes, double scale = 1.0);
    static Image fromFile(const std::string& path, double scale = 1.0);
    // A plain image of one colour.
    static Image solid(const Color& color, Size size = {1, 1}, double scale = 2.0);
    // Where named images are looked up (default: the source tree's resources folder).
    static void setResourcesPath(const std::string& path);
    static const std::string& resourcesPath();

    bool isEmpty() const;
    // Whether every pixel is fully opaque (an empty image is not).
    bool isOpaque() const;
    Size size() const;  // in points
    double scale() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The same pixels, stretched between the caps when drawn larger than its size.
    Image resizable(const EdgeInsets& capInsets) const;
    // The platform's older form: the left and top caps, the right and bottom caps one pixel short of the
    // rest.
    Image stretchable(int leftCapWidth, int topCapHeight) const;
    bool isResizable() const;
    EdgeInsets capInsets() const;
    Image withScale(double scale) const;
    // The same pixels, drawn at any size without interpolation (each pixel a sharp block), as codes and
    // pixel art need.
    Image withoutInterpolation() const;
    bool isInterpolated() const;

    // The part of the image inside `rect`, in pixels (clamped); empty when nothing is left.
    Image cropped(const Rect& pixelRect) const;
    // JPEG bytes at a quality from 0 to 1; empty for an empty image.
    std::string jpegData(double quality) const;
    std::string pngData() const;
    // The colour of one pixel, for tests and colour sampling.
    Color pixel(int x, int y) const;

    bool operator==(const Image& other) const { return data_ == other.data_; }

    // Drawing code reaches the pixels through this.
    const std::shared_ptr<const detail::ImageData>& data() const { return data_; }
    explicit Image(std::shared_ptr<const detail::ImageData> data) : data_(std::move(data)) {}

  private:
    std::shared_ptr<const detail::ImageData> data_;
};

}  // namespace ui
