/*
 * Holds two JSON objects in memory, the stored values and the registered defaults, and converts
 * what it finds to the type asked for. The typed getters go through object(), which locks, looks
 * in the stored values first and returns a copy, so the conversion runs without the lock. Changes
 * go through set(), which updates memory and writes the whole file under the same lock. A stored
 * value of an unsuitable type hides the registered default and gives the getter's empty result.
 */
#include "platform/core/UserDefaults.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace core {
namespace {

// Reads the number at the start of the text and ignores what follows, so "12abc" gives 12. Text
// without a leading number, and infinite or NaN results, give nothing.
std::optional<double> numberFromText(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Converting a double outside the range of int64 is undefined, so the limits are tested first,
// slightly inside the true ones near 9.22e18. Other values lose their fraction: -2.9 becomes -2.
std::int64_t clampToInteger(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return INT64_MAX;
    if (value <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

}  // namespace

// Built on the first call, which is when the file is read.
UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(DataFolder::file("UserDefaults.json"));
    return defaults;
}

UserDefaults::UserDefaults(std::string filePath) : filePath_(std::move(filePath)) {
    AtomicFile::removeLeftovers(filePath_);
    if (auto values =
            JsonFile::readObject(filePath_, "user defaults file is damaged; starting with no values")) {
        values_ = std::move(*values);
    }
}

std::optional<nlohmann::json> UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (const auto it = values_.find(key); it != values_.end()) return *it;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return *it;
    return std::nullopt;
}

std::string UserDefaults::string(const std::string& key) const {
    const auto value = object(key);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    // Numbers come out as JSON text, 5 as "5"; booleans, arrays and objects give "".
    if (value->is_number()) return value->dump();
    return {};
}

std::int64_t UserDefaults::integer(const std::string& key) const {
    const auto value = object(key);
    if (!value) return 0;
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_unsigned())
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value->get<std::uint64_t>(), INT64_MAX));
    if (value->is_number_float()) return clampToInteger(value->get<double>());
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    if (value->is_string()) return clampToInteger(numberFromText(value->get<std::string>()).value_or(0.0));
    return 0;
}

double UserDefaults::doubleValue(const std::string& key) const {
    const auto value = object(key);
    if (!value) return 0.0;
    if (value->is_number()) return value->get<double>();
    if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_string()) return numberFromText(value->get<std::string>()).value_or(0.0);
    return 0.0;
}

bool UserDefaults::boolean(const std::string& key) const {
    const auto value = object(key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0.0;
    if (value->is_string()) {
        std::string text = value->get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The text is in lower case by now, so "YES" counts as true. Other texts go by their
        // leading number: "2" is true, "0" and "on" are false.
        if (text == "true" || text == "yes") return true;
        return numberFromText(text).value_or(0.0) != 0.0;
    }
    return false;
}

// The change stays in memory even when writing fails and false is returned; the next successful
// save includes it.
bool UserDefaults::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    if (value.is_null()) {
        values_.erase(key);
    } else {
        values_[key] = std::move(value);
    }
    return save();
}

bool UserDefaults::remove(const std::string& key) {
    // The null makes set() erase the key, after which a registered default for it answers again.
    return set(key, nullptr);
}

void UserDefaults::registerDefaults(const nlohmann::json& defaults) {
    if (!defaults.is_object()) return;
    std::lock_guard lock(mutex_);
    // Merges key by key: a later registration replaces the same keys and leaves the others.
    // Nothing is saved.
    for (const auto& [key, value] : defaults.items()) defaults_[key] = value;
}

// Called with the mutex already held. It must not lock again, since std::mutex is not recursive.
bool UserDefaults::save() const {
    if (JsonFile::write(filePath_, values_, 2)) return true;
    QV_LOG_ERROR("user defaults could not be written to {}", filePath_);
    return false;
}

}  // namespace core
