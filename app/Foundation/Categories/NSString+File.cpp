/*
 * Builds folder paths in the application's data folder and creates the folders on demand. Failures
 * are reported through error codes or an empty result, not by filesystem exceptions.
 */
#include "app/Foundation/Categories/NSString+File.h"

#include "platform/core/DataFolder.h"

#include <filesystem>

namespace {

std::string folderInData(const std::string& name) {
    const std::string path = core::DataFolder::file(name);
    std::error_code error;
    // An existing folder is no error; the path is returned even when creation fails.
    std::filesystem::create_directory(path, error);
    return path;
}

}  // namespace

std::string documentFolder() {
    return folderInData("Documents");
}

std::string cachesFolder() {
    return folderInData("Caches");
}

std::optional<std::string> createSubFolder(const std::string& folder, const std::string& name) {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return std::nullopt;
    // Compares whole components, so "a..b" is accepted.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    const std::string path = folder + "/" + name;
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        std::filesystem::create_directories(path, error);
        if (!std::filesystem::is_directory(path, error)) return std::nullopt;
    }
    return path;
}
