#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <vector>

namespace core {
namespace {

std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

std::function<bool(const std::string&)>& hook() {
    static std::function<bool(const std::string&)> h;
    return h;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffix = kTemporaryMark.size() + 6;  // ".tmp-XXXXXX", as mkostemp fills it

// Removes the regular files of `folder` that `isLeftover` picks by name.
void removeFiles(const std::string& folder, const std::function<bool(const std::string& name)>& isLeftover) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (isLeftover(name) && entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

bool isTemporaryName(const std::string& name) {
    return name.size() > kTemporarySuffix &&
           std::string_view(name).substr(name.size() - kTemporarySuffix, kTemporaryMark.size()) ==
               kTemporaryMark;
}

}  // namespace

void AtomicFile::removeLeftovers(const std::string& path) {
    const std::string prefix = path.substr(path.rfind('/') + 1) + std::string(kTemporaryMark);
    removeFiles(folderOf(path), [&](const std::string& name) {
        return name.size() == prefix.size() + 6 && name.starts_with(prefix);
    });
}

void AtomicFile::removeLeftoversIn(const std::string& folder) {
    removeFiles(folder, isTemporaryName);
}

bool AtomicFile::write(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    std::string pattern = path + std::string(kTemporaryMark) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) return false;
    const std::string temporary = name.data();

    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }

    std::function<bool(const std::string&)> beforeRename;
    {
        std::lock_guard lock(hookMutex());
        beforeRename = hook();
    }
    if (beforeRename && !beforeRename(path)) return false;  // simulated stop: the temporary file stays behind

    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

std::optional<std::string> AtomicFile::read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Read in place, into room for the size the file has and a byte more (which tells its end without a
    // second allocation); a file that grows meanwhile, or whose size the system does not give (st_size 0),
    // gets more room as it comes.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    while (true) {
        if (got == content.size()) content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    content.resize(got);
    return content;
}

void AtomicFile::setBeforeRenameHookForTesting(std::function<bool(const std::string& path)> h) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(h);
}

}  // namespace core
