#include "platform/core/LinkHandOff.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/LocalSocketAddress.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace core {

namespace {

constexpr char kAcknowledgement[] = "ok";
// What a start without a link hands over: one NUL byte, which no link (a program argument) can be.
const std::string kComeForward(1, '\0');
// How long either side waits for the other before giving up; for the listener, how long one hand-off may take
// in all.
constexpr int kTimeoutSeconds = 2;

void setTimeouts(int fd) {
    timeval timeout{kTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
}

// Whether the process at the other end of the connection runs as this user.
bool peerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == getuid();
}

// A connected socket to `path`, or -1.
int connectTo(const std::string& path) {
    const LocalSocketAddress address(path);
    if (!address.valid()) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, address.get(), address.size()) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads until the other side stops writing; none when more than `limit` bytes come or reading fails.
std::optional<std::string> readAll(int fd, std::size_t limit) {
    std::string text;
    char buffer[1024];
    for (;;) {
        const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > limit) return std::nullopt;
    }
}

}  // namespace

std::string LinkHandOff::socketPath() {
    return DataFolder::file(kSocketName);
}

bool LinkHandOff::handToRunningInstance(const std::string& link, const std::string& path) {
    if (link.empty() || link.size() > kMaxLinkBytes || link == kComeForward) return false;
    return handOver(link, path);
}

bool LinkHandOff::askToComeForward(const std::string& path) {
    return handOver(kComeForward, path);
}

bool LinkHandOff::handOver(const std::string& link, const std::string& path) {
    const int fd = connectTo(path);
    if (fd < 0) return false;
    setTimeouts(fd);
    // Links go only to an instance of this user.
    bool handed = peerIsThisUser(fd) && writeAll(fd, link.data(), link.size()) && shutdown(fd, SHUT_WR) == 0;
    if (handed) handed = readAll(fd, sizeof(kAcknowledgement)) == std::string(kAcknowledgement);
    close(fd);
    return handed;
}

LinkHandOff::~LinkHandOff() {
    stop();
}

bool LinkHandOff::listen(Receiver receiver, const std::string& path) {
    stop();
    const LocalSocketAddress address(path);
    if (!address.valid()) {
        QV_LOG_WARN("the link socket's folder cannot be opened; links from later starts are not taken");
        return false;
    }
    if (const int running = connectTo(path); running >= 0) {
        close(running);
        return false;
    }
    // Nobody answers there: what is left is the socket of an instance that is gone.
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) return false;
        unlink(path.c_str());
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (bind(fd, address.get(), address.size()) != 0 || chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 ||
        ::listen(fd, 8) != 0 || pipe2(wakeFds_, O_CLOEXEC) != 0) {
        QV_LOG_WARN("the link socket cannot be made: {}", std::strerror(errno));
        close(fd);
        return false;
    }
    RunLoop::main();  // the main loop belongs to this thread, not to the listening one
    receiver_ = std::move(receiver);
    path_ = path;
    listenFd_ = fd;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void LinkHandOff::stop() {
    if (listenFd_ < 0) return;
    const char wake = 0;
    [[maybe_unused]] const ssize_t ignored = write(wakeFds_[1], &wake, 1);
    if (thread_.joinable()) thread_.join();
    close(listenFd_);
    close(wakeFds_[0]);
    close(wakeFds_[1]);
    listenFd_ = -1;
    wakeFds_[0] = wakeFds_[1] = -1;
    unlink(path_.c_str());
}

void LinkHandOff::serve() {
    // Every connection is read as its bytes come, beside the others, until its sender is done or its time is
    // up: a slow or silent sender holds nobody else up.
    std::vector<Pending> pending;
    for (;;) {
        std::vector<pollfd> watched{{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        const auto now = std::chrono::steady_clock::now();
        int timeout = -1;
        for (const auto& connection : pending) {
            watched.push_back({connection.fd, POLLIN, 0});
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(connection.deadline - now).count();
            timeout = timeout < 0 ? static_cast<int>(std::max<long long>(left, 0))
                                  : std::min(timeout, static_cast<int>(std::max<long long>(left, 0)));
        }
        if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
        if (watched[1].revents != 0) break;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (watched[i + 2].revents != 0 && !takeFrom(pending[i])) {
                close(pending[i].fd);
                pending[i].fd = -1;
            }
        }
        const auto later = std::chrono::steady_clock::now();
        for (auto& connection : pending) {
            if (connection.fd >= 0 && later >= connection.deadline) {
                QV_LOG_WARN("a link hand-off took too long and was dropped");
                close(connection.fd);
                connection.fd = -1;
            }
        }
        std::erase_if(pending, [](const Pending& connection) { return connection.fd < 0; });
        if ((watched[0].revents & POLLIN) != 0) {
            const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0) continue;
            if (!peerIsThisUser(connection) || pending.size() >= kMaxPending) {
                if (pending.size() >= kMaxPending)
                    QV_LOG_WARN("too many link hand-offs at once; one was refused");
                else
                    QV_LOG_WARN("a link from another user was refused");
                close(connection);
                continue;
            }
            pending.push_back({connection, {}, later + std::chrono::seconds(kTimeoutSeconds)});
        }
    }
    for (const auto& connection : pending) close(connection.fd);
}

bool LinkHandOff::takeFrom(Pending& connection) {
    char buffer[1024];
    for (;;) {
        const ssize_t got = recv(connection.fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;  // nothing more for now
        if (got == 0) break;                                          // the sender is done
        connection.text.append(buffer, static_cast<std::size_t>(got));
        if (connection.text.size() > kMaxLinkBytes) return false;
    }
    if (connection.text.empty() || !writeAll(connection.fd, kAcknowledgement, sizeof(kAcknowledgement) - 1)) {
        return false;
    }
    std::string link = connection.text == kComeForward ? std::string() : std::move(connection.text);
    RunLoop::main().post([receiver = receiver_, link = std::move(link)] {
        if (receiver) receiver(link);
    });
    return false;  // done with it
}

}  // namespace core
