#include "app/Foundation/RQCalendarKeyIndex.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/UserDefaults.h"

namespace {

constexpr const char* kEventField = "event";
constexpr const char* kReminderField = "reminder";

nlohmann::json dictionaryNamed(const std::string& name) {
    const auto stored = core::UserDefaults::standard().object(name);
    return stored && stored->is_object() ? *stored : nlohmann::json::object();
}

void store(const std::string& name, const nlohmann::json& dictionary) {
    core::UserDefaults::standard().set(name, dictionary);
}

std::string text(const nlohmann::json& record, const char* field) {
    const auto found = record.find(field);
    return found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

std::string RQCalendarKeyIndex::dictionaryName(const std::string& key) {
    return kDictionaryPrefix + key.substr(0, key.find('_'));
}

std::optional<RQCalendarKeyIndex::Entry> RQCalendarKeyIndex::entry(const std::string& key) {
    const nlohmann::json dictionary = dictionaryNamed(dictionaryName(key));
    const auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->is_object()) return std::nullopt;
    return Entry{text(*found, kEventField), text(*found, kReminderField)};
}

void RQCalendarKeyIndex::setEntry(const std::string& key, const Entry& entry) {
    const std::string name = dictionaryName(key);
    nlohmann::json dictionary = dictionaryNamed(name);
    dictionary[key] = {{kEventField, entry.eventIdentifier}, {kReminderField, entry.reminderIdentifier}};
    store(name, dictionary);
}

void RQCalendarKeyIndex::removeEntry(const std::string& key) {
    const std::string name = dictionaryName(key);
    nlohmann::json dictionary = dictionaryNamed(name);
    if (dictionary.erase(key) == 0) return;
    store(name, dictionary);
}

void RQCalendarKeyIndex::prune(const std::string& dictionaryName, double nowSeconds) {
    nlohmann::json dictionary = dictionaryNamed(dictionaryName);
    bool changed = false;
    for (auto it = dictionary.begin(); it != dictionary.end();) {
        const bool past =
            it.key().find('_') != std::string::npos && nowSeconds > static_cast<double>(timeOfKey(it.key()));
        if (past) {
            it = dictionary.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed) store(dictionaryName, dictionary);
}

std::int64_t RQCalendarKeyIndex::timeOfKey(const std::string& key) {
    const std::size_t underscore = key.find('_');
    if (underscore == std::string::npos) return 0;
    std::size_t i = underscore + 1;
    while (i < key.size() && std::isspace(static_cast<unsigned char>(key[i]))) ++i;
    bool negative = false;
    if (i < key.size() && (key[i] == '+' || key[i] == '-')) negative = key[i++] == '-';
    // Whole-number text beyond 64 bits stays at the largest value of its sign.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i) {
        const int digit = key[i] - '0';
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}
