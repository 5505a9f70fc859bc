#include "tests/app/Manager/support/RecordingClient.h"

#include <memory>

#include "platform/net/HttpTask.h"

namespace apitest {

namespace {

std::string kindOf(const nlohmann::json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number_float()) return "float";
    return value.type_name();
}

std::string compare(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& where,
                    bool subset) {
    if (kindOf(expected) != kindOf(actual)) {
        return where + ": expected " + kindOf(expected) + " " + expected.dump() + ", got " + kindOf(actual) +
               " " + actual.dump() + "\n";
    }
    std::string differences;
    if (expected.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto found = actual.find(it.key());
            if (found == actual.end()) {
                differences += where + "." + it.key() + ": missing\n";
                continue;
            }
            differences += compare(it.value(), *found, where + "." + it.key(), subset);
        }
        if (!subset) {
            for (auto it = actual.begin(); it != actual.end(); ++it) {
                if (!expected.contains(it.key())) differences += where + "." + it.key() + ": not expected\n";
            }
        }
        return differences;
    }
    if (expected.is_array()) {
        if (expected.size() != actual.size()) {
            return where + ": expected " + std::to_string(expected.size()) + " elements, got " +
                   std::to_string(actual.size()) + "\n";
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differences += compare(expected[i], actual[i], where + "[" + std::to_string(i) + "]", subset);
        }
        return differences;
    }
    if (expected != actual) return where + ": expected " + expected.dump() + ", got " + actual.dump() + "\n";
    return {};
}

}  // namespace

ZOPNetAPIManager::Sources RecordingClient::sources() {
    ZOPNetAPIManager::Sources sources;
    sources.send = [this](const std::string& api, const nlohmann::json& params, RQNetAPIClient::Block block) {
        calls.push_back({api, params, std::move(block)});
        return std::make_shared<net::HttpTask>("https://gateway.test/gateway?api=" + api, nullptr);
    };
    sources.location = [this] { return location; };
    sources.blackBox = [this] { return blackBox; };
    sources.smsSalt = [] { return std::string(kSmsSalt); };
    sources.communityId = [this] { return communityId; };
    sources.cityId = [this] { return cityId; };
    sources.udid = [] { return std::string(kUdid); };
    sources.currentVersion = [] { return std::string(kVersion); };
    sources.systemVersion = [] { return std::string(kSystemVersion); };
    return sources;
}

void RecordingClient::succeed(std::size_t index, const nlohmann::json& data) {
    answer(index, {{"code", 200}, {"msg", "成功"}, {"data", data}});
}

void RecordingClient::answer(std::size_t index, const nlohmann::json& whole) {
    calls.at(index).block(whole, std::nullopt);
}

void RecordingClient::fail(std::size_t index, const ZOPError& error) {
    calls.at(index).block(nullptr, error);
}

std::string typedDifference(const nlohmann::json& expected, const nlohmann::json& actual,
                            const std::string& where) {
    return compare(expected, actual, where.empty() ? "$" : where, false);
}

std::string subsetDifference(const nlohmann::json& expected, const nlohmann::json& actual,
                             const std::string& where) {
    return compare(expected, actual, where.empty() ? "$" : where, true);
}

}  // namespace apitest
