#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

namespace core {

// The address of a local (Unix) socket at a path of any length. An address holds at most 107 bytes of path: a
// longer one is reached through an open handle on the socket's folder ("/proc/self/fd/<n>/<name>"), whose
// length does not grow with the folder's. The handle stays open as long as the address lives.
class LocalSocketAddress {
  public:
    explicit LocalSocketAddress(const std::string& path);
    ~LocalSocketAddress();
    LocalSocketAddress(const LocalSocketAddress&) = delete;
    LocalSocketAddress& operator=(const LocalSocketAddress&) = delete;

    // False when the path is empty or names no file, its name alone is too long, or its folder cannot be
    // opened.
    bool valid() const { return valid_; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t size() const { return sizeof(address_); }

  private:
    sockaddr_un address_{};
    int folder_ = -1;
    bool valid_ = false;
};

}  // namespace core
