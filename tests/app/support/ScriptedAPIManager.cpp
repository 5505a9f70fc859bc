/*
 * Stands in for the server in tests by replacing the API manager's send source with one that
 * records the call and returns a task. Nothing is answered until the test passes a scripted reply
 * to the recorded block, by index or by API name. Answered calls stay in the list, so indexes
 * remain stable and counts include them.
 */
#include "tests/app/support/ScriptedAPIManager.h"

#include "platform/net/HttpTask.h"

namespace apptest {

ScriptedAPIManager::ScriptedAPIManager() {
    ZOPNetAPIManager::Sources sources;
    // The lambda holds this object's address, which is one reason the class cannot be copied.
    sources.send = [this](const std::string& name, const nlohmann::json& body, RQNetAPIClient::Block block) {
        auto task = std::make_shared<net::HttpTask>("https://gateway.test/gateway?api=" + name, nullptr);
        calls.push_back({name, body, std::move(block), task});
        return task;
    };
    manager_ = std::make_unique<ZOPNetAPIManager>(ZOPNetAPIManager::Sources::standard(std::move(sources)));
    ZOPNetAPIManager::setSharedManagerForTesting(manager_.get());
}

ScriptedAPIManager::~ScriptedAPIManager() {
    // This runs before manager_ is destroyed, so the shared pointer is cleared while its target
    // still exists.
    ZOPNetAPIManager::setSharedManagerForTesting(nullptr);
}

void ScriptedAPIManager::succeed(std::size_t index, const nlohmann::json& data) {
    calls.at(index).block({{"code", 200}, {"msg", "成功"}, {"data", data}}, std::nullopt);
}

void ScriptedAPIManager::fail(std::size_t index) {
    calls.at(index).block(nullptr, ZOPError::server(500, {{"code", 500}, {"msg", "服务器忙"}}));
}

std::vector<std::string> ScriptedAPIManager::apis() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.api);
    return names;
}

std::optional<std::size_t> ScriptedAPIManager::latest(const std::string& api) const {
    // The test comes before the decrement: three calls are visited as 2, 1, 0, and an empty list
    // ends at once without wrapping.
    for (std::size_t i = calls.size(); i-- > 0;) {
        if (calls[i].api == api) return i;
    }
    return std::nullopt;
}

bool ScriptedAPIManager::succeedLatest(const std::string& api, const nlohmann::json& data) {
    const auto index = latest(api);
    if (index) succeed(*index, data);
    return index.has_value();
}

bool ScriptedAPIManager::failLatest(const std::string& api) {
    const auto index = latest(api);
    if (index) fail(*index);
    return index.has_value();
}

std::size_t ScriptedAPIManager::count(const std::string& api) const {
    std::size_t n = 0;
    for (const auto& call : calls) n += call.api == api ? 1 : 0;
    return n;
}

}  // namespace apptest
