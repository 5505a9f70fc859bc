#include "platform/core/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/XdgFolder.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Removes the temporary folders made by useTemporary() when the process ends. A child forked from the process
// leaves them to the process that made them.
struct TemporaryFolders {
    struct Folder {
        std::string path;
        pid_t maker = 0;
    };
    std::vector<Folder> folders;
    void remove() {
        std::erase_if(folders, [](const Folder& folder) {
            if (folder.maker != ::getpid()) return false;
            std::error_code ec;
            fs::remove_all(folder.path, ec);
            return true;
        });
    }
    ~TemporaryFolders() { remove(); }
};

struct State {
    std::mutex mutex;
    std::string path;
    TemporaryFolders temporary;
};

State& state() {
    static State s;
    return s;
}

// Makes `folder` (and the folders above it) where missing and keeps it to this user alone. A folder another
// user owns is not usable: whoever owns it could read or swap what is stored there.
bool makePrivateFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return ::chmod(folder.c_str(), 0700) == 0;
}

// A fresh folder of this user's own in the temporary folder (0700), or empty.
std::string makeTemporaryFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(QV_EXECUTABLE_NAME) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

}  // namespace

std::string DataFolder::defaultPath() {
    const std::string base = XdgFolder::named("XDG_DATA_HOME", ".local/share");
    return base.empty() ? std::string() : base + "/" + QV_EXECUTABLE_NAME;
}

std::string DataFolder::path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) {
        std::error_code ec;
        s.path = defaultPath();
        // Where no folder of this user's own can be had there, what is stored lasts this run only, rather
        // than lying in a folder that someone else can read.
        if (s.path.empty() || !makePrivateFolder(s.path)) {
            if (std::string own = makeTemporaryFolder(); !own.empty()) {
                s.path = own;
                s.temporary.folders.push_back({own, ::getpid()});
            } else if (s.path.empty()) {
                s.path = (fs::temp_directory_path(ec) / QV_EXECUTABLE_NAME).string();
            }
        }
    }
    return s.path;
}

std::string DataFolder::file(const std::string& name) {
    return path() + "/" + name;
}

bool DataFolder::setPath(const std::string& folder) {
    if (folder.empty()) return false;
    const bool usable = makePrivateFolder(folder);
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.path = folder;
    return usable;
}

std::string DataFolder::useTemporary() {
    const std::string folder = makeTemporaryFolder();
    if (folder.empty()) return path();
    setPath(folder);
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.temporary.folders.push_back({folder, ::getpid()});
    return folder;
}

void DataFolder::removeTemporary() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.temporary.remove();
}

}  // namespace core
