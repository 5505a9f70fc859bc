#include "tests/app/support/ScriptedAPIManager.h"

#include "platform/net/HttpTask.h"

namespace apptest {

ScriptedAPIManager::ScriptedAPIManager() {
    ZOPNetAPIManager::Sources sources;
    sources.send = [this](const std::string& name, const nlohmann::json& body, RQNetAPIClient::Block block) {
        auto task = std::make_shared<net::HttpTask>("https://gateway.test/gateway?api=" + name, nullptr);
        calls.push_back({name, body, std::move(block), task});
        return task;
    };
    manager_ = std::make_unique<ZOPNetAPIManager>(ZOPNetAPIManager::Sources::standard(std::move(sources)));
    ZOPNetAPIManager::setSharedManagerForTesting(manager_.get());
}

ScriptedAPIManager::~ScriptedAPIManager() {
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

}  // namespace apptest
