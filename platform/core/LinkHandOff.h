#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace core {

// One running instance per data folder. The first start listens on a private local socket in the data folder
// (mode 0600, only this user may connect); a later start with a link (`xdg-open quilvane://...` starts the
// program with the link) hands the link to the running instance and ends, and a later start without one asks
// it to come forward. Links arrive on the main loop.
// A link is passed as data: at most kMaxLinkBytes, never interpreted here. Hand-offs are read side by side,
// each within a deadline, so a slow or silent sender holds no other up.
class LinkHandOff {
  public:
    // Gets each link handed over; an empty one when a later start without a link asked to come forward.
    using Receiver = std::function<void(const std::string& link)>;

    static constexpr const char* kSocketName = "links.socket";
    static constexpr std::size_t kMaxLinkBytes = 8192;

    // The socket of this data folder.
    static std::string socketPath();

    // Hands `link` to the instance listening on `path`; true once it confirmed the link. False when no
    // instance listens (or the link is too long or empty).
    static bool handToRunningInstance(const std::string& link, const std::string& path = socketPath());
    // A start without a link: asks the instance listening on `path` to come forward; true once it confirmed.
    static bool askToComeForward(const std::string& path = socketPath());

    LinkHandOff() = default;
    ~LinkHandOff();
    LinkHandOff(const LinkHandOff&) = delete;
    LinkHandOff& operator=(const LinkHandOff&) = delete;

    // Listens on `path`: each link a later start hands over goes to `receiver` on the main loop. A socket
    // left by an instance that is gone is replaced; false when another instance listens there or the socket
    // cannot be made.
    bool listen(Receiver receiver, const std::string& path = socketPath());
    // Stops listening and removes the socket.
    void stop();
    bool isListening() const { return listenFd_ >= 0; }

  private:
    // A hand-off being read: what came so far and when its time is up.
    struct Pending {
        int fd = -1;
        std::string text;
        std::chrono::steady_clock::time_point deadline;
    };
    // Hand-offs read at once; a start beyond them is refused.
    static constexpr std::size_t kMaxPending = 16;

    // Sends `text` to the instance on `path` and waits for its confirmation.
    static bool handOver(const std::string& text, const std::string& path);
    void serve();
    // Reads what the connection has; false once it is done with (handed on, refused or broken).
    bool takeFrom(Pending& connection);

    Receiver receiver_;
    std::string path_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace core
