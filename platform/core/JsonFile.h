#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {

// A JSON value kept in a file of its own, read whole and written whole and crash-safe through AtomicFile.
class JsonFile {
  public:
    // The JSON object in the file at `path`. Nothing when there is no such file; a file that holds no JSON
    // object is damaged: `damagedWarning` is logged and nothing returned.
    static std::optional<nlohmann::json> readObject(const std::string& path, std::string_view damagedWarning);
    // The elements of the array `member` of the object in the file at `path`: none when there is no such
    // file, no such array, or the file is damaged (logged as readObject does).
    static std::vector<nlohmann::json> readArray(const std::string& path, const std::string& member,
                                                 std::string_view damagedWarning);
    // Writes `value` with `indent` spaces a level (-1: on one line); text that is not valid UTF-8 is written
    // with replacement characters rather than failing. Returns false (the old file stays) when it cannot.
    static bool write(const std::string& path, const nlohmann::json& value, int indent = -1);
};

}  // namespace core
