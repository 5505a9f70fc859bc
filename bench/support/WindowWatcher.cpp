/*
 * Times a program's start from outside, as an ordinary X client. The constructor subscribes to
 * window events on the root window; start then launches the program, collects the top-level
 * windows made since, picks the one that is viewable and carries the program's process id, and
 * grabs its pixels until they differ. One connection serves both the events and the queries, and
 * one monotonic clock, read just before the launch, serves both times. Check connected() before
 * calling the other methods: only start does so itself.
 */
#include "bench/support/WindowWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "bench/support/Programs.h"

namespace bench {

namespace {

// Each grab copies the whole window from the server, so this bounds the load the watching adds; it
// is also the resolution of firstFrameSeconds.
constexpr std::int64_t kGrabInterval = 10'000'000;  // ns

// XCB allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

}  // namespace

WindowWatcher::WindowWatcher(const std::string& display) : display_(display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    // xcb_connect returns an object even when it fails, and that object must still be
    // disconnected. connection_ stays null on this path, which is what connected() reports.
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
    // Every top-level window made, and every mapping of one, is reported to this client.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // XCB buffers requests; without the flush the server would not learn of the subscription until
    // some later call sent it.
    xcb_flush(connection_);
}

WindowWatcher::~WindowWatcher() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool WindowWatcher::drawn(std::uint32_t window) {
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // No reply means the server refused the request, for instance because the window has gone;
    // that reads as not drawn yet.
    if (!geometry) return false;
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0U),
                            nullptr));
    // The loop below reads four bytes a pixel, which fits depth 24; windows of another depth are
    // reported as not drawn.
    if (!image || image->depth != 24) return false;
    const int length = xcb_get_image_data_length(image.get()) / 4;
    const std::uint8_t* bytes = xcb_get_image_data(image.get());
    std::uint32_t first = 0;
    std::memcpy(&first, bytes, 4);
    for (int i = 1; i < length; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, bytes + 4 * i, 4);
        // The top byte carries no colour at depth 24, so it is masked out: 0xff202020 and
        // 0x00202020 differ by 0xff000000, which the mask turns into 0, the same colour.
        if (((pixel ^ first) & 0xffffffU) != 0) return true;
    }
    return false;
}

bool WindowWatcher::windowManaged() {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

bool WindowWatcher::viewable(std::uint32_t window) {
    Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // A window mapped inside a frame that is not mapped yet is "unviewable" to the server, so this
    // turns true only once the whole chain is mapped.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

pid_t WindowWatcher::processOf(std::uint32_t window) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // A window without the property answers with length 0. The -1 then matches no started program,
    // whose id is positive.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return -1;
    std::uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), 4);
    return static_cast<pid_t>(pid);
}

std::uint32_t WindowWatcher::atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

WindowWatcher::Start WindowWatcher::start(std::vector<std::string> argv, std::vector<std::string> env,
                                          double timeout) {
    Start start;
    if (!connected()) return start;
    env.push_back("DISPLAY=" + display_);
    // Events from before this start are not its own.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    // Taken before the spawn, so creating the process is part of the measured time.
    const std::int64_t began = monotonicNanoseconds();
    const auto seconds = [began] { return static_cast<double>(monotonicNanoseconds() - began) / 1e9; };
    start.pid = spawn(std::move(argv), environment(env));
    if (start.pid < 0) return start;
    // The top-level windows made since the start. A window manager puts each inside a frame of its own
    // before it maps it, so the program's window is seen coming on the screen through its own mapping (the
    // window's events are asked for as soon as it is made) and its frame's (a window of the root).
    std::vector<std::uint32_t> made;
    bool mapped = false;
    std::int64_t nextGrab = 0;
    while (seconds() < timeout && start.firstFrameSeconds < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root_ && created->override_redirect == 0) {
                    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &mask);
                    made.push_back(created->window);
                    // The viewable query this leads to waits for a reply, which also sends the
                    // buffered event request above.
                    mapped = true;  // it may have been mapped before its events were asked for
                }
            }
            if (type == XCB_MAP_NOTIFY) mapped = true;
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) != 0) break;
        // The flag is cleared as it is read, so the windows are queried again only after a new
        // creation or mapping. A window that is not viewable yet stays in the list for that next
        // look.
        if (start.window == 0 && std::exchange(mapped, false)) {
            for (const std::uint32_t window : made) {
                if (viewable(window) && processOf(window) == start.pid) {
                    start.window = window;
                    start.mappedSeconds = seconds();
                    break;
                }
            }
        }
        if (start.window != 0 && monotonicNanoseconds() >= nextGrab) {
            // Counted from before the grab, so a slow grab does not lengthen the interval. Since
            // nextGrab starts at 0, the first grab follows at once when the window is found.
            nextGrab = monotonicNanoseconds() + kGrabInterval;
            if (drawn(start.window)) start.firstFrameSeconds = seconds();
            continue;
        }
        if (waitpid(start.pid, nullptr, WNOHANG) == start.pid) {
            // The wait above has reaped the process, so its id may be reused; -1 keeps the caller
            // from signalling a stranger.
            start.pid = -1;  // it ended before its first frame
            break;
        }
        // Until the next grab, or the next event before the window is on the screen.
        const std::int64_t wait = start.window != 0 ? nextGrab - monotonicNanoseconds() : 1'000'000;
        // Division rounds down: 6.4 ms to the next grab polls for 6 ms, and less than 1 ms polls
        // without waiting. The time limit also matters before the window is found, as events read
        // along with a reply sit in XCB's queue, where poll on the socket cannot see them.
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::clamp<std::int64_t>(wait / 1'000'000, 0, 10)));
    }
    // After a timeout the program is still running and pid is still set; times that were not
    // reached stay negative.
    return start;
}

}  // namespace bench
