#pragma once

// Images the screens need without artwork of their own: plain colours, the launch image, the application
// icon, the navigation-bar background, QR and Code 128 codes scaled without blurring, round text tags, and
// picture sizes read from picture URLs.

#include <string>
#include <string_view>

#include "app/Foundation/Categories/BarcodeMatrix.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/text/Font.h"

// An image of 1 x 1 point at scale 1, filled with the colour.
ui::Image createImageWithColor(const ui::Color& color);
// The launch image that fits the main screen.
ui::Image launchImage();
// The model name of this device ("iPhone", "iPhone Simulator", "iPad", ...).
std::string currentDeviceModel();
// Its name for a device model ("iPhone", "iPhone Simulator", "iPad", ...) and a screen height in points.
std::string launchImageNameFor(std::string_view deviceModel, double screenHeight);
// The application icon.
ui::Image logoImage();
// The image "nav_bg", loaded once and then shared.
const ui::Image& navBackGroundImage();

// A QR code of the text (error correction level H) scaled to width x height; an empty image when the text has
// characters outside ISO Latin-1.
ui::Image generateQRCode(std::string_view text, double width, double height);
// A Code 128 bar code of the text scaled to width x height; an empty image when it cannot be encoded.
ui::Image generateBarCode(std::string_view text, double width, double height);
// The code scaled without interpolation to whole pixels, as an image at scale 1 that is drawn without
// interpolation at any size.
ui::Image createNonInterpolatedUIImageFormCIImage(const BarcodeMatrix& code, double width, double height);

// A round text tag 100 points wide in the 22-point system font, brown text on light grey with a grey outline.
ui::Image createImageWithTitle(std::string_view title);
// A round text tag: the first two characters of the title, one above the other, centred in a circle of the
// given width.
ui::Image createImageWithTitle(std::string_view title, const ui::Font& font, double width,
                               const ui::Color& textColor, const ui::Color& backgroundColor,
                               const ui::Color& borderColor);
// The text a tag shows for a title: its first two characters with a line break between them.
std::string titleTagText(std::string_view title);

// The picture size written in a picture URL (".../goods_750x300.jpg" gives 750 x 300, "goods_750.jpg"
// 750 x 750), or zero size.
ui::Size imageSizeWithUrl(std::string_view url);
// The height for `width` at the URL's aspect ratio; the default when the URL has no size or a zero side.
double imageHeightWithUrl(std::string_view url, double width, double defaultHeight);
// The width for `height` at the URL's aspect ratio; the default when the URL has no size or a zero side.
double imageWidthWithUrl(std::string_view url, double height, double defaultWidth);
