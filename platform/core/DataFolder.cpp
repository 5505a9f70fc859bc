#include "platform/core/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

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

bool makePrivateFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    return ::chmod(folder.c_str(), 0700) == 0;
}

std::string defaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = "/tmp";
    }
    return base + "/" + QV_EXECUTABLE_NAME;
}

}  // namespace

std::string DataFolder::path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.path.empty()) {
        s.path = defaultPath();
        makePrivateFolder(s.path);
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
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(QV_EXECUTABLE_NAME) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    std::string folder;
    if (::mkdtemp(buffer.data())) folder = buffer.data();  // mkdtemp makes it 0700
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
