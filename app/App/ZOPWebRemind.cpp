#include "app/App/ZOPWebRemind.h"

#include <cctype>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/RQActionOnCalendar.h"

namespace {

std::string valueOf(const std::map<std::string, std::string>& query, const std::string& key) {
    const auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

std::optional<std::string> callbackScript(const std::string& callback, const std::string& answer) {
    if (!ZOPWebRemind::isCallbackName(callback)) return std::nullopt;
    return fmt::format("window.{}({})", callback, answer);
}

}  // namespace

bool ZOPWebRemind::isCallbackName(const std::string& name) {
    bool nameStart = true;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (nameStart) return false;
            nameStart = true;
            continue;
        }
        const bool letter = std::isalpha(u) || c == '_' || c == '$';
        if (!letter && !(std::isdigit(u) && !nameStart)) return false;
        nameStart = false;
    }
    return !nameStart;
}

std::optional<std::string> ZOPWebRemind::serve(const std::map<std::string, std::string>& query,
                                               const std::shared_ptr<RQActionOnCalendar>& calendar) {
    const std::string type = valueOf(query, "type");
    const std::string callback = valueOf(query, "callback");
    if (valueOf(query, "method") == "set") {
        const std::int64_t timestamp = integerValue(valueOf(query, "timestamp"));
        const std::string key = fmt::format("{}_{}", type, timestamp);
        calendar->setTitle(valueOf(query, "title"));
        calendar->setNotes(fmt::format("{} {}", valueOf(query, "content"), valueOf(query, "action")));
        calendar->setStartDate(static_cast<double>(timestamp));
        calendar->saveEventWithKey(key);
        if (callback.empty()) return std::nullopt;
        return callbackScript(callback, calendar->hasSaveEvent(key) ? "1" : "0");
    }
    nlohmann::json answer = nlohmann::json::object();
    std::istringstream list(valueOf(query, "timestamp"));
    for (std::string t; std::getline(list, t, ',');) {
        answer[t] = calendar->hasSaveEvent(fmt::format("{}_{}", type, t)) ? 1 : 0;
    }
    if (callback.empty()) return std::nullopt;
    return callbackScript(callback, answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
