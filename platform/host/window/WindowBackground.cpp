#include "platform/host/window/WindowBackground.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace host {

namespace {

xcb_connection_t* connection() {
    const auto* x11 =
        qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// The depth the X server gives `window`, or 0.
std::uint8_t depthOf(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return geometry ? geometry->depth : 0;
}

// Whether the server takes `image` as it is for a window of `depth`: 32 bits a pixel, least significant byte
// first, as Qt's images of the server's true-colour visuals are laid out in memory (for a window of depth 24
// the server ignores the alpha byte, as with what Qt itself hands it).
bool serverTakes(xcb_connection_t* connection, const QImage& image, std::uint8_t depth) {
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const bool format = (depth == 24 && (image.format() == QImage::Format_RGB32 || premultiplied)) ||
                        (depth == 32 && premultiplied);
    if (!format) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == depth) {
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
        }
    }
    return false;
}

}  // namespace

bool WindowBackground::set(QWindow& window, const QImage& frame) {
    xcb_connection_t* x = connection();
    if (x == nullptr || frame.isNull()) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::uint8_t depth = depthOf(x, id);
    if (!serverTakes(x, frame, depth)) return false;
    const auto width = static_cast<std::uint16_t>(frame.width());
    const auto height = static_cast<std::uint16_t>(frame.height());
    const xcb_pixmap_t pixmap = xcb_generate_id(x);
    xcb_create_pixmap(x, depth, pixmap, id, width, height);
    const xcb_gcontext_t gc = xcb_generate_id(x);
    xcb_create_gc(x, gc, pixmap, 0, nullptr);
    // In strips of rows that fit one request (a row at a time where the image's rows are padded).
    const auto row = static_cast<std::size_t>(width) * 4;
    const auto line = static_cast<std::size_t>(frame.bytesPerLine());
    const std::size_t request = static_cast<std::size_t>(xcb_get_maximum_request_length(x)) * 4 - 32;
    const int rows = line == row ? static_cast<int>(std::max<std::size_t>(1, request / row)) : 1;
    for (int y = 0; y < height; y += rows) {
        const int count = std::min(rows, height - y);
        xcb_put_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, static_cast<std::uint16_t>(count), 0,
                      static_cast<std::int16_t>(y), 0, depth, static_cast<std::uint32_t>(row * count),
                      frame.constScanLine(y));
    }
    xcb_change_window_attributes(x, id, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window holds the pixmap for as long as it is its background.
    xcb_free_gc(x, gc);
    xcb_free_pixmap(x, pixmap);
    xcb_flush(x);
    return true;
}

void WindowBackground::clear(QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr) return;
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(x, static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(x);
}

}  // namespace host
