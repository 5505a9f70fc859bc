#include "platform/core/XdgFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace core {

std::string XdgFolder::home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    // A program started without a session's environment (a service, `env -i`) still has a home of its own.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string XdgFolder::named(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/') return value;
    const std::string home = XdgFolder::home();
    return home.empty() ? std::string() : home + "/" + underHome;
}

}  // namespace core
