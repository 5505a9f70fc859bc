#include "app/Foundation/Categories/UIImage+EX.h"

#include "app/Foundation/Categories/GreyBitmapView.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/TitleTagView.h"
#include "app/Foundation/Categories/UIDevice+Hardware.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <cmath>
#include <limits>
#include <memory>
#include "app/Foundation/ZOPTheme.h"

namespace {

// The application icon's image name (the last of the bundle's icon files).
constexpr const char* kAppIconName = "AppIcon60x60";

bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) < std::numeric_limits<double>::epsilon();
}

// One side of a picture size, read in single precision.
double side(std::string_view text) {
    return static_cast<float>(leadingDoubleValue(text));
}

}  // namespace

ui::Image createImageWithColor(const ui::Color& color) {
    return ui::Image::solid(color, {1, 1}, 1.0);
}

std::string launchImageNameFor(std::string_view model, double screenHeight) {
    if (model == "iPhone" || model == "iPhone Simulator") {
        if (nearlyEqual(screenHeight, 568)) return "LaunchImage-700-568h";
        if (nearlyEqual(screenHeight, 667)) return "LaunchImage-800-667h";
        if (nearlyEqual(screenHeight, 736)) return "LaunchImage-800-Portrait-736h";
    }
    return "LaunchImage-700";
}

std::string currentDeviceModel() {
    return deviceModel(platformType());
}

ui::Image launchImage() {
    return ui::Image::named(launchImageNameFor(currentDeviceModel(), ui::Screen::bounds().size.height));
}

ui::Image logoImage() {
    return ui::Image::named(kAppIconName);
}

const ui::Image& navBackGroundImage() {
    static const ui::Image image = ui::Image::named("nav_bg");
    return image;
}

ui::Image createNonInterpolatedUIImageFormCIImage(const BarcodeMatrix& code, double width, double height) {
    GreyBitmap bitmap = code.scaled(width, height);
    if (bitmap.width <= 0 || bitmap.height <= 0) return {};
    GreyBitmapView view(std::move(bitmap));
    // Shown at the screen's scale, every module stays a sharp block instead of gaining a grey fringe.
    return ui::Renderer::snapshot(view, 1.0).withoutInterpolation();
}

ui::Image generateQRCode(std::string_view text, double width, double height) {
    const auto code = BarcodeMatrix::qrCode(text);
    return code ? createNonInterpolatedUIImageFormCIImage(*code, width, height) : ui::Image();
}

ui::Image generateBarCode(std::string_view text, double width, double height) {
    const auto code = BarcodeMatrix::code128(text);
    return code ? createNonInterpolatedUIImageFormCIImage(*code, width, height) : ui::Image();
}

std::string titleTagText(std::string_view title) {
    std::string text(title);
    if (ui::Utf16::length(text) >= 3) text = ui::Utf16::substring(text, 0, 2);
    if (ui::Utf16::length(text) == 2)
        text = ui::Utf16::substring(text, 0, 1) + "\n" + ui::Utf16::substring(text, 1, 1);
    return text;
}

ui::Image createImageWithTitle(std::string_view title) {
    return createImageWithTitle(title, theme::font(22), 100, theme::brown(),
                                theme::placeholderImageBackground(), theme::placeholderImageBorder());
}

ui::Image createImageWithTitle(std::string_view title, const ui::Font& font, double width,
                               const ui::Color& textColor, const ui::Color& backgroundColor,
                               const ui::Color& borderColor) {
    if (!(width > 0) || !std::isfinite(width)) return {};
    TitleTagView view(titleTagText(title), width, {font, textColor, backgroundColor, borderColor});
    return ui::Renderer::snapshot(view, ui::Window::kScreenScale);
}

ui::Size imageSizeWithUrl(std::string_view url) {
    const std::size_t underscore = url.rfind('_');
    if (underscore == std::string_view::npos) return {};
    const std::string_view last = url.substr(underscore + 1);
    if (last.empty()) return {};
    const std::string_view name = last.substr(0, last.find('.'));
    if (name.empty()) return {};
    const std::size_t firstX = name.find('x');
    const std::size_t lastX = name.rfind('x');
    const std::string_view widthText = name.substr(0, firstX);
    const std::string_view heightText = lastX == std::string_view::npos ? name : name.substr(lastX + 1);
    return {side(widthText), side(heightText)};
}

// A size with a zero side has no aspect ratio: the default stands in rather than a division by zero.
double imageHeightWithUrl(std::string_view url, double width, double defaultHeight) {
    const ui::Size size = imageSizeWithUrl(url);
    if (size.width == 0 || size.height == 0) return defaultHeight;
    return width * size.height / size.width;
}

double imageWidthWithUrl(std::string_view url, double height, double defaultWidth) {
    const ui::Size size = imageSizeWithUrl(url);
    if (size.width == 0 || size.height == 0) return defaultWidth;
    return height * size.width / size.height;
}
