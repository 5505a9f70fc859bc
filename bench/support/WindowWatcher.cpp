#include "bench/support/WindowWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/support/Programs.h"

namespace bench {

namespace {

constexpr std::int64_t kGrabInterval = 10'000'000;  // ns

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

}  // namespace

WindowWatcher::WindowWatcher(const std::string& display) : display_(display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = screens.data->root;
    // The mapping of every top-level window is reported to this client.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

WindowWatcher::~WindowWatcher() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool WindowWatcher::drawn(std::uint32_t window) {
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    if (!geometry) return false;
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0U),
                            nullptr));
    if (!image || image->depth != 24) return false;
    const int length = xcb_get_image_data_length(image.get()) / 4;
    const std::uint8_t* bytes = xcb_get_image_data(image.get());
    std::uint32_t first = 0;
    std::memcpy(&first, bytes, 4);
    for (int i = 1; i < length; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, bytes + 4 * i, 4);
        if (((pixel ^ first) & 0xffffffU) != 0) return true;
    }
    return false;
}

WindowWatcher::Start WindowWatcher::start(std::vector<std::string> argv, std::vector<std::string> env,
                                          double timeout) {
    Start start;
    if (!connected()) return start;
    env.push_back("DISPLAY=" + display_);
    // Events from before this start are not its own.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    const std::int64_t began = monotonicNanoseconds();
    const auto seconds = [began] { return static_cast<double>(monotonicNanoseconds() - began) / 1e9; };
    start.pid = spawn(std::move(argv), environment(env));
    if (start.pid < 0) return start;
    std::int64_t nextGrab = 0;
    while (seconds() < timeout && start.firstFrameSeconds < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && start.window == 0) {
                const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (mapped->override_redirect == 0) {
                    start.window = mapped->window;
                    start.mappedSeconds = seconds();
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) != 0) break;
        if (start.window != 0 && monotonicNanoseconds() >= nextGrab) {
            nextGrab = monotonicNanoseconds() + kGrabInterval;
            if (drawn(start.window)) start.firstFrameSeconds = seconds();
            continue;
        }
        if (waitpid(start.pid, nullptr, WNOHANG) == start.pid) {
            start.pid = -1;  // it ended before its first frame
            break;
        }
        // Until the next grab, or the next event before the window is mapped.
        const std::int64_t wait = start.window != 0 ? nextGrab - monotonicNanoseconds() : 1'000'000;
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::clamp<std::int64_t>(wait / 1'000'000, 0, 10)));
    }
    return start;
}

}  // namespace bench
