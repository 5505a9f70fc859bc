#include "platform/core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/Redactor.h"

namespace core {
namespace {

constexpr std::string_view kOption = "--settings";
constexpr const char* kEnvironment = "QV_SETTINGS";
constexpr std::string_view kScreenOption = "--screen";

// Where in the text a parse error happened, as "line L, column C" (the text itself is never quoted).
std::string position(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t k = 0; k + 1 < byte && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool looksSecret(const std::string& key) {
    return Redactor::redact(key + "=x") != key + "=x";  // the same names the log hides
}

}  // namespace

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

bool Settings::loadFromArguments(int argc, const char* const* argv, std::string& error) {
    std::string path;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k] ? argv[k] : "";
        if (argument == kOption) {
            if (k + 1 >= argc || !argv[k + 1] || !*argv[k + 1]) {
                error = "The option --settings needs the path of the settings file.";
                return false;
            }
            path = argv[k + 1];
            break;
        }
        if (argument.substr(0, kOption.size() + 1) == std::string(kOption) + "=") {
            path = std::string(argument.substr(kOption.size() + 1));
            break;
        }
    }
    if (path.empty()) {
        if (const char* env = std::getenv(kEnvironment); env && *env) path = env;
    }
    if (path.empty()) {
        error = "No settings file: pass --settings <file> or set QV_SETTINGS to its path.";
        return false;
    }
    if (!loadFromFile(path, error)) return false;
    for (int k = 1; k + 1 < argc; ++k) {
        if (argv[k] && argv[k + 1] && std::string_view(argv[k]) == kScreenOption) {
            std::lock_guard lock(mutex_);
            values_[kScreenSize] = std::string(argv[k + 1]);
        }
    }
    return true;
}

bool Settings::loadFromFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "The settings file " + path + " does not exist or is not a file.";
        return false;
    }
    const auto text = AtomicFile::read(path);
    if (!text) {
        error = "The settings file " + path + " cannot be read.";
        return false;
    }
    nlohmann::json values;
    try {
        values = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        error = "The settings file " + path + " is not valid JSON (" + position(*text, e.byte) + ").";
        return false;
    } catch (const nlohmann::json::out_of_range&) {
        error = "The settings file " + path + " is not valid JSON (a number out of range).";
        return false;
    }
    if (!values.is_object()) {
        error = "The settings file " + path + " must hold one JSON object of names and values.";
        return false;
    }
    adopt(std::move(values));
    std::lock_guard lock(mutex_);
    path_ = std::filesystem::absolute(path, ec).string();
    return true;
}

std::string Settings::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string Settings::string(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

nlohmann::json Settings::json(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

bool Settings::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Settings::setForTesting(nlohmann::json values) {
    adopt(values.is_object() ? std::move(values) : nlohmann::json::object());
}

void Settings::adopt(nlohmann::json values) {
    for (const auto& [key, value] : values.items()) {
        if (value.is_string() && looksSecret(key)) Redactor::addSecret(value.get<std::string>());
    }
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
}

}  // namespace core
