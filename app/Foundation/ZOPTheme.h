#pragma once

#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"

// The application's look, named once: the colours every screen draws with and the faces it writes in. A
// screen asks for a colour by what it is for (`theme::priceOrange()`) and for a face by its size
// (`theme::font(14)`), so a change of a house colour or face is one line here.
namespace theme {

// House colours.

// Screen and list background.
inline ui::Color background() {
    return ui::Color::rgb255(247, 247, 240);
}
// Table separators and hairlines.
inline ui::Color hairline() {
    return ui::Color::rgb255(226, 227, 216);
}
// The thickness of hairlines, in points.
constexpr double kHairline = 0.5;
// Body text of rows and text fields.
inline ui::Color darkText() {
    return ui::Color::rgb255(73, 77, 80);
}
// Secondary text and placeholders.
inline ui::Color greyText() {
    return ui::Color::rgb255(129, 129, 129);
}
// Struck market prices, read or spent entries, action-button borders.
inline ui::Color lightGreyText() {
    return ui::Color::rgb255(170, 170, 170);
}
// Bar tints, the navigation bar's text buttons, the selected tab, the current page dot.
inline ui::Color barYellow() {
    return ui::Color::rgb255(255, 200, 0);
}
// A navigation bar's text button while it is disabled: its yellow, dimmed.
inline ui::Color disabledBarYellow() {
    return barYellow().withAlpha(0.4);
}
// Filled buttons, marks and the lines over pickers and bottom bars.
inline ui::Color yellow() {
    return ui::Color::rgb255(255, 205, 0);
}
// Titles on yellow buttons.
inline ui::Color brown() {
    return ui::Color::rgb255(134, 81, 1);
}
// Prices, amounts and warnings.
inline ui::Color priceOrange() {
    return ui::Color::rgb255(255, 120, 0);
}
// Flags, deal prices and marks.
inline ui::Color red() {
    return ui::Color::rgb255(254, 32, 61);
}
// Sales on now: the buy button, the "on sale" tag.
inline ui::Color saleGreen() {
    return ui::Color::rgb255(86, 186, 74);
}
// Bands of notes and order sentences.
inline ui::Color paleYellow() {
    return ui::Color::rgb255(255, 249, 230);
}
// Disabled buttons, refused items and inactive page dots.
inline ui::Color disabledGrey() {
    return ui::Color::rgb255(193, 193, 193);
}
// Disabled submit buttons.
inline ui::Color disabledButtonGrey() {
    return ui::Color::rgb255(204, 204, 204);
}
// Light grey bands and bars.
inline ui::Color bandGrey() {
    return ui::Color::rgb255(245, 245, 245);
}
// Panels and unselected rows of the category lists.
inline ui::Color panelGrey() {
    return ui::Color::rgb255(246, 246, 246);
}
// Pickers' wheels.
inline ui::Color pickerGrey() {
    return ui::Color::rgb255(234, 234, 234);
}
// Placeholders of text views and search fields.
inline ui::Color placeholderGrey() {
    return ui::Color::rgb255(200, 200, 200);
}
// Soft lines: an unpicked day's border, the line under a form's heading.
inline ui::Color softLine() {
    return ui::Color::rgb255(216, 216, 216);
}
// The lines between order progress steps that are not both reached.
inline ui::Color stepLine() {
    return ui::Color::rgb255(215, 215, 215);
}
// Logistics: the latest step and the courier's state.
inline ui::Color logisticsGreen() {
    return ui::Color::rgb255(87, 197, 83);
}
// Views that wait for a picture.
inline ui::Color placeholderCyan() {
    return ui::Color::rgb255(0, 255, 255);
}
// Black over the screen behind a sheet or pop-up, at `alpha`.
inline ui::Color dim(double alpha) {
    return ui::Color(0, 0, 0, alpha);
}

// Colours of single widgets and rows.

// Lists: inner lines, section titles and default section background.
inline ui::Color listInnerLine() {
    return ui::Color::rgb255(221, 221, 221);
}
inline ui::Color listHeaderTitle() {
    return ui::Color::rgb255(153, 153, 153);
}
inline ui::Color listHeaderBackground() {
    return ui::Color::rgb255(229, 229, 229);
}
// The translucent white of a list's floating header.
inline ui::Color listHeaderVeil() {
    return ui::Color::white(1.0, 0.8);
}
// The drop-down menu's separators.
inline ui::Color menuLine() {
    return ui::Color::rgb255(219, 219, 219);
}
// The drop-down menu's cell background line.
inline ui::Color menuCellLine() {
    return ui::Color::rgb255(219, 224, 228);
}
// The carousel's inactive page dots.
inline ui::Color carouselDot() {
    return ui::Color::rgb255(153, 153, 153, 0.64);
}
// The tab strip's default slider.
inline ui::Color tabStripLine() {
    return ui::Color::rgb255(20, 80, 200, 0.7);
}
// The segment strip: its background, and the selected and pressed red.
inline ui::Color switchBackground() {
    return ui::Color(0.2, 0.2, 0.2, 1);
}
inline ui::Color segmentPressedRed() {
    return ui::Color::rgb255(202, 51, 54);
}
// The quantity stepper's number.
inline ui::Color stepperText() {
    return ui::Color::hex(0x202020);
}
// A generated placeholder picture: its title, background and border.
inline ui::Color placeholderImageBackground() {
    return ui::Color::white(239 / 255.0);
}
inline ui::Color placeholderImageBorder() {
    return ui::Color::white(161 / 255.0);
}
// The sign-in form's disabled yellow button.
inline ui::Color paleButtonYellow() {
    return ui::Color::rgb255(255, 226, 127);
}
// WeChat's green.
inline ui::Color weChatGreen() {
    return ui::Color::rgb255(5, 190, 3);
}
// The sign-out button.
inline ui::Color signOutRed() {
    return ui::Color::rgb255(241, 99, 86);
}
// An address outside the delivery range.
inline ui::Color outOfRangeRed() {
    return ui::Color::rgb255(255, 52, 0);
}
// The address form's warning band.
inline ui::Color warningBand() {
    return ui::Color::rgb255(255, 247, 212);
}
// The flash-sale item's limit box.
inline ui::Color limitBox() {
    return ui::Color::rgb255(255, 247, 211);
}
// The flash-sale item's deep red.
inline ui::Color deepRed() {
    return ui::Color::rgb255(226, 10, 45);
}
// The home page's delivery note band.
inline ui::Color noteBand() {
    return ui::Color::rgb255(255, 248, 202);
}
// The cart's group-buy note: its text and band.
inline ui::Color teamNoteText() {
    return ui::Color::rgb255(160, 143, 88);
}
inline ui::Color teamNoteBand() {
    return ui::Color::rgb255(253, 243, 206);
}
// The group-buy page's limit marks.
inline ui::Color limitMark() {
    return ui::Color::rgb255(209, 209, 209);
}
// The border of an order row's secondary button.
inline ui::Color rowButtonBorder() {
    return ui::Color::rgb255(187, 187, 187);
}
// Shop lists' tag blue.
inline ui::Color tagBlue() {
    return ui::Color::rgb255(97, 164, 235);
}
// The home page's service-to-home flag.
inline ui::Color serviceBlue() {
    return ui::Color::rgb255(37, 150, 255);
}

// Faces.

// The system face (Noto Sans CJK SC) at `size` points.
inline ui::Font font(double size) {
    return ui::Font::system(size);
}
// The bold system face.
inline ui::Font boldFont(double size) {
    return ui::Font::boldSystem(size);
}
// The face of prices and amounts.
inline constexpr const char* kPriceFace = "HelveticaNeue";
inline ui::Font priceFont(double size) {
    return ui::Font::named(kPriceFace, size);
}

}  // namespace theme
