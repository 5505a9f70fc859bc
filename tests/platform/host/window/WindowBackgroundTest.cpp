#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ChildProcess.h"

namespace {

// A program started with core::ChildProcess, its standard output to `output` when given; ended (SIGTERM, so
// that an X server removes its lock files; SIGKILL if it has not ended half a minute later) when this ends.
class Program {
  public:
    explicit Program(const std::vector<std::string>& arguments, int output = -1)
        : pid_(core::ChildProcess::start(arguments, output).value_or(-1)) {}
    ~Program() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (running() && std::chrono::steady_clock::now() < until) ::usleep(20000);
        if (running()) {
            ADD_FAILURE() << "process " << pid_ << " did not end on SIGTERM";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    pid_t pid() const { return pid_; }
    bool running() const {
        bool succeeded = false;
        return pid_ > 0 && !core::ChildProcess::ended(pid_, succeeded);
    }

  private:
    pid_t pid_ = -1;
};

struct Free {
    void operator()(void* p) const { std::free(p); }
};

// An X server of the test's own without a window manager, where a window is on the screen once it is mapped,
// and a connection to it that hears of every top-level window's mapping.
class OwnDisplay {
  public:
    OwnDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        // Xvfb writes its display's number to its standard output once it is ready.
        server_ = std::make_unique<Program>(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen",
                                                                     "0", "1600x1600x24", "-nolisten", "tcp"},
                                            fds[1]);
        ::close(fds[1]);
        // Waiting a minute at most for it: a server that never says leaves the test to say so.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        char c = 0;
        while (server_->pid() > 0 && std::chrono::steady_clock::now() < until) {
            pollfd ready{fds[0], POLLIN, 0};
            if (::poll(&ready, 1, 100) == 0) continue;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number_ += c;
        }
        ::close(fds[0]);
        if (number_.empty()) return;
        connection_ = xcb_connect(name().c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~OwnDisplay() {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool running() const { return connection_ != nullptr && xcb_connection_has_error(connection_) == 0; }
    std::string name() const { return ":" + number_; }

    // The next top-level window mapped while `program` runs (waiting up to a minute), or 0.
    xcb_window_t nextMapped(const Program& program) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < until && program.running()) {
            while (std::unique_ptr<xcb_generic_event_t, Free> event{xcb_poll_for_event(connection_)}) {
                if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
                const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (mapped->override_redirect == 0) return mapped->window;
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, 100);
        }
        return 0;
    }

    // The colours of a square of `window`'s pixels as the screen shows them (0xRRGGBB each).
    std::vector<std::uint32_t> pixels(xcb_window_t window, int x, int y, int side) {
        std::unique_ptr<xcb_get_image_reply_t, Free> image(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(side),
                          static_cast<std::uint16_t>(side), ~0U),
            nullptr));
        std::vector<std::uint32_t> colours;
        if (!image) return colours;
        const std::uint8_t* bytes = xcb_get_image_data(image.get());
        for (int i = 0; i + 4 <= xcb_get_image_data_length(image.get()); i += 4) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, bytes + i, 4);
            colours.push_back(pixel & 0xffffffU);
        }
        return colours;
    }

  private:
    std::unique_ptr<Program> server_;
    std::string number_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// The window's first frame is on the screen from the moment the window is, though the program handles
// nothing after showing it (its main thread busy elsewhere, as a loaded machine may keep it): the X server
// paints it. At the screen's own pixels, whatever their ratio to the program's.
TEST(WindowBackground, TheFirstFrameIsOnTheScreenFromTheMappingWithoutTheProgramsHelp) {
    OwnDisplay display;
    ASSERT_TRUE(display.running()) << "no X server (Xvfb) started within a minute";
    for (const char* scale : {"1", "2"}) {
        const Program still({"env", "DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb",
                             std::string("QT_SCALE_FACTOR=") + scale, QV_STILL_WINDOW_PROGRAM});
        const xcb_window_t window = display.nextMapped(still);
        ASSERT_NE(window, 0U) << "scale " << scale << ": no window came on the screen";
        const std::vector<std::uint32_t> shown = display.pixels(window, 8, 8, 32);
        ASSERT_EQ(shown.size(), 32U * 32U) << scale;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xff0000U), 32 * 32)
            << "scale " << scale << ": the window's content (red) is not what the screen shows";
    }
}

}  // namespace
