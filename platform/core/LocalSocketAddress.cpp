/*
 * Fills a socket address from a path, directly when the path fits and through a handle on its
 * folder when it does not.
 */
#include "platform/core/LocalSocketAddress.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace core {

LocalSocketAddress::LocalSocketAddress(const std::string& path) {
    address_.sun_family = AF_UNIX;
    if (path.empty() || path.back() == '/') return;
    // The strict comparison leaves room for the closing zero: with a 108-byte field, 107 bytes
    // still fit.
    if (path.size() < sizeof(address_.sun_path)) {
        std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
        valid_ = true;
        return;
    }
    const auto slash = path.rfind('/');
    // "/a/b/s" splits into "/a/b" and "s", and "/s" keeps "/" as its folder.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;
    const int size = std::snprintf(address_.sun_path, sizeof(address_.sun_path), "/proc/self/fd/%d/%s",
                                   folder_, name.c_str());
    // snprintf returns the length it needed, so a cut-off name shows as a size that does not fit.
    valid_ = size > 0 && static_cast<std::size_t>(size) < sizeof(address_.sun_path);
}

LocalSocketAddress::~LocalSocketAddress() {
    if (folder_ >= 0) ::close(folder_);
}

}  // namespace core
