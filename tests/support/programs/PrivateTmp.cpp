#include "tests/support/programs/PrivateTmp.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace privatetmp {
namespace {

const fs::path kShared = "/tmp";

// The folders of `kept` that lie under the machine's /tmp, relative to it; none that lies in another of them.
std::vector<fs::path> keptUnderShared(const std::vector<std::string>& kept) {
    std::error_code ec;
    const fs::path shared = fs::canonical(kShared, ec);
    if (ec) return {};
    std::vector<fs::path> under;
    for (const std::string& folder : kept) {
        const fs::path real = fs::weakly_canonical(folder, ec);
        if (ec) continue;
        const fs::path relative = real.lexically_relative(shared);
        if (!relative.empty() && *relative.begin() != ".." && relative != ".") under.push_back(relative);
    }
    std::sort(under.begin(), under.end());
    std::vector<fs::path> outermost;
    for (const fs::path& folder : under) {
        const bool inAnother = std::any_of(outermost.begin(), outermost.end(), [&](const fs::path& outer) {
            const auto rest = folder.lexically_relative(outer);
            return !rest.empty() && *rest.begin() != "..";
        });
        if (!inAnother) outermost.push_back(folder);
    }
    return outermost;
}

std::string failed(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool write(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    out.close();
    return out.good();
}

// A mount namespace of this process's own: as a user who may mount, or in a user namespace of its own where
// this user (mapped to itself) may.
std::string enterOwnNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return {};
    const uid_t user = ::getuid();
    const gid_t group = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failed("a mount namespace of its own");
    if (!write("/proc/self/setgroups", "deny") ||
        !write("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1") ||
        !write("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1")) {
        return "the user namespace's map cannot be written";
    }
    return {};
}

}  // namespace

std::string take(const std::string& backing, const std::vector<std::string>& kept) {
    std::error_code ec;
    for (const std::string& folder : kept) {
        if (fs::equivalent(folder, kShared, ec)) return folder + " is /tmp itself";
    }
    const std::vector<fs::path> under = keptUnderShared(kept);
    if (std::string why = enterOwnNamespace(); !why.empty()) return why;
    // Nothing mounted here reaches the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) != 0) return failed("mounts of its own");
    for (const fs::path& folder : under) {
        const fs::path place = fs::path(backing) / folder;
        fs::create_directories(place, ec);
        if (::mount((kShared / folder).c_str(), place.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return failed("mounting " + (kShared / folder).string() + " back");
    }
    if (::mount(backing.c_str(), kShared.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
        return failed("mounting a folder of its own on /tmp");
    return {};
}

std::vector<std::string> leftIn(const std::string& backing, const std::vector<std::string>& kept) {
    for (const fs::path& folder : keptUnderShared(kept)) {
        // From the innermost folder up, as long as each is empty.
        for (fs::path place = fs::path(backing) / folder; place != backing && ::rmdir(place.c_str()) == 0;)
            place = place.parent_path();
    }
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(backing, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace privatetmp
