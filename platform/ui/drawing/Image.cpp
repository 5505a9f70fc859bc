/*
 * Loads images, derives new ones from them and encodes them, with the state held in a shared
 * detail::ImageData. Calls that change a property copy that data first, so other images sharing it
 * keep their values. Encoded bytes go through fromData() to fromPixels(), while solid() and
 * cropped() already have a QImage and go through make(). Failure shows as an empty Image, and
 * encoding an empty one gives an empty string.
 */
#include "platform/ui/drawing/Image.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/drawing/ImageMemory.h"

namespace ui {

namespace {

std::string& resourcesFolder() {
    static std::string path =
#ifdef QV_RESOURCES_DIR
        QV_RESOURCES_DIR;
#else
        "resources";
#endif
    return path;
}

Image fromPixels(std::shared_ptr<const detail::ImagePixels> pixels, double scale) {
    if (!pixels) {
        return {};
    }
    auto data = std::make_shared<detail::ImageData>();
    data->pixels = std::move(pixels);
    // size() divides by the scale, so zero or less is replaced by 1.
    data->scale = scale > 0 ? scale : 1.0;
    return Image(std::move(data));
}

Image make(QImage image, double scale) {
    if (image.isNull()) {
        return {};
    }
    return fromPixels(std::make_shared<const detail::ImagePixels>(detail::premultiplied(std::move(image))),
                      scale);
}

}  // namespace

// Names already kept or noted as missing are not looked up again in the new folder, so this
// belongs before the first call to named().
void Image::setResourcesPath(const std::string& path) {
    resourcesFolder() = path;
}
const std::string& Image::resourcesPath() {
    return resourcesFolder();
}

Image Image::named(const std::string& name) {
    // Every named image in use is shared; those of late are kept besides, up to 1 MB of pixels (a placeholder
    // each cell shows until its picture comes, the screen just left), and the rest read again when needed.
    static ImageMemory cache(1024 * 1024);
    // Failed names are remembered until the process ends, so the up to nine file reads of a failed
    // search happen once per name.
    static std::unordered_set<std::string> missing;
    // Refusing ".." keeps a name from climbing out of the images folder; it also turns down a name
    // such as "a..b".
    if (name.empty() || name.find("..") != std::string::npos || missing.contains(name)) {
        return {};
    }
    if (Image kept = cache.find(name); !kept.isEmpty()) {
        return kept;
    }
    const std::string base = resourcesFolder() + "/images/" + name;
    struct Candidate {
        const char* suffix;
        double scale;
    };
    // Order is preference: the first file that gives a non-empty image wins, so "@2x.png" beats
    // "@3x.png" and both beat ".png". The second value is the number of pixels per point.
    static const Candidate candidates[] = {{"@2x.png", 2}, {"@3x.png", 3},  {".png", 1}, {"@2x.jpg", 2},
                                           {".jpg", 1},    {"@2x.webp", 2}, {".webp", 1}};
    // A name with its extension ("4_1.jpg") is looked up as "4_1@2x.jpg", then as written.
    std::vector<std::pair<std::string, double>> paths;
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && name.find('/') == std::string::npos) {
        const std::string folder = resourcesFolder() + "/images/";
        paths.emplace_back(folder + name.substr(0, dot) + "@2x" + name.substr(dot), 2);
        paths.emplace_back(base, 1);
    }
    for (const Candidate& c : candidates) {
        paths.emplace_back(base + c.suffix, c.scale);
    }
    Image found;
    for (const auto& [path, scale] : paths) {
        if (auto bytes = core::AtomicFile::read(path)) {
            found = fromData(*bytes, scale);
            // A file that exists but yields no image does not end the search.
            if (!found.isEmpty()) {
                break;
            }
        }
    }
    if (!found.isEmpty()) {
        // The name is set on a copy of the data before storing, so later hits in the cache carry
        // it too.
        auto data = std::make_shared<detail::ImageData>(*found.data_);
        data->name = name;
        found = Image(std::move(data));
        cache.store(name, found);
    } else {
        missing.insert(name);
    }
    return found;
}

Image Image::fromData(const std::string& bytes, double scale) {
    detail::ensureGui();
    if (bytes.empty()) {
        return {};
    }
    // Decoded when first drawn.
    return fromPixels(detail::ImagePixels::fromEncoded(bytes), scale);
}

Image Image::fromFile(const std::string& path, double scale) {
    auto bytes = core::AtomicFile::read(path);
    return bytes ? fromData(*bytes, scale) : Image();
}

Image Image::solid(const Color& color, Size size, double scale) {
    detail::ensureGui();
    // Rounds up to whole pixels, at least one: 10.2 points at scale 2 is 20.4 and becomes 21, and
    // a zero size still gives one pixel.
    const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Passed as a QColor so that Qt converts it to the premultiplied format; a bare integer would
    // be written as a finished pixel value.
    image.fill(QColor::fromRgba(color.argb()));
    return make(std::move(image), scale);
}

bool Image::isEmpty() const {
    return !data_ || data_->pixelSize().isEmpty();
}

bool Image::isOpaque() const {
    if (isEmpty()) {
        return false;
    }
    const QImage& image = data_->image();
    // The size can be known while decoding still fails, so a null image is checked for apart from
    // isEmpty().
    if (image.isNull()) {
        return false;
    }
    if (!image.hasAlphaChannel()) {
        return true;
    }
    for (int y = 0; y < image.height(); ++y) {
        // Reading QRgb values relies on the decoded image having 32 bits per pixel. The scan stops
        // at the first pixel that is not fully opaque, so an opaque image with an alpha channel
        // costs a full pass on each call.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

Size Image::size() const {
    if (isEmpty()) {
        return {};
    }
    const QSize pixels = data_->pixelSize();
    // In points: 90 pixels at scale 2 give 45.
    return {pixels.width() / data_->scale, pixels.height() / data_->scale};
}

double Image::scale() const {
    return data_ ? data_->scale : 1.0;
}
int Image::pixelWidth() const {
    return isEmpty() ? 0 : data_->pixelSize().width();
}
int Image::pixelHeight() const {
    return isEmpty() ? 0 : data_->pixelSize().height();
}

Image Image::resizable(const EdgeInsets& capInsets) const {
    if (isEmpty()) {
        return *this;
    }
    auto data = std::make_shared<detail::ImageData>(*data_);
    data->resizable = true;
    data->capInsets = capInsets;
    return Image(std::move(data));
}

Image Image::stretchable(int leftCapWidth, int topCapHeight) const {
    const Size s = size();
    // Leaves a middle one point wide to stretch: a width of 21 with a left cap of 10 gives a right
    // cap of 10. A cap of 0 sets both insets on that axis to 0, and a cap too large for the image
    // has its opposite inset held at 0.
    const double right = leftCapWidth > 0 ? s.width - leftCapWidth - 1 : 0;
    const double bottom = topCapHeight > 0 ? s.height - topCapHeight - 1 : 0;
    return resizable({static_cast<double>(topCapHeight), static_cast<double>(leftCapWidth),
                      std::max(0.0, bottom), std::max(0.0, right)});
}

bool Image::isResizable() const {
    return data_ && data_->resizable;
}
EdgeInsets Image::capInsets() const {
    return data_ ? data_->capInsets : EdgeInsets{};
}

// Changes only the size in points, not the pixels: 100 pixels go from 100 points at scale 1 to 50
// at scale 2. A scale of zero or less returns the image as it is.
Image Image::withScale(double newScale) const {
    if (isEmpty() || newScale <= 0) {
        return *this;
    }
    auto data = std::make_shared<detail::ImageData>(*data_);
    data->scale = newScale;
    return Image(std::move(data));
}

Image Image::withoutInterpolation() const {
    if (isEmpty()) {
        return *this;
    }
    auto data = std::make_shared<detail::ImageData>(*data_);
    data->interpolated = false;
    return Image(std::move(data));
}

bool Image::isInterpolated() const {
    return !data_ || data_->interpolated;
}

Image Image::cropped(const Rect& pixelRect) const {
    if (isEmpty()) {
        return {};
    }
    // Takes pixels, not points. The cut to the image matters because QImage::copy() fills whatever
    // lies outside with transparent pixels: x = -5 with width 20 becomes x = 0 with width 15.
    const Rect r = pixelRect.standardized().integral().intersection(
        {0, 0, static_cast<double>(pixelWidth()), static_cast<double>(pixelHeight())});
    if (r.isEmpty()) {
        return {};
    }
    // The result has data of its own and takes over only the scale; caps, name and the
    // interpolation flag are not carried along.
    return make(data_->image().copy(static_cast<int>(r.x()), static_cast<int>(r.y()),
                                    static_cast<int>(r.width()), static_cast<int>(r.height())),
                data_->scale);
}

std::string Image::jpegData(double quality) const {
    if (isEmpty()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha: transparent parts become white, as the platform's encoder leaves them on white
    // paper.
    const QImage& image = data_->image();
    if (image.isNull()) {
        return {};
    }
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    // Qt counts quality from 0 to 100, so 0.8 becomes 80.
    flat.save(&buffer, "JPEG", static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    return bytes.toStdString();
}

std::string Image::pngData() const {
    if (isEmpty()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    data_->image().save(&buffer, "PNG");
    return bytes.toStdString();
}

Color Image::pixel(int x, int y) const {
    if (isEmpty() || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) {
        return Color::clear();
    }
    const QImage& image = data_->image();
    // The first check uses the size reported by the data; the decoded image may be null or
    // smaller, so its own size is checked as well.
    if (x >= image.width() || y >= image.height()) {
        return Color::clear();
    }
    // Qt undoes the premultiplication here, so half-transparent red reads as about (1, 0, 0, 0.5).
    const QColor c = image.pixelColor(x, y);
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

}  // namespace ui
