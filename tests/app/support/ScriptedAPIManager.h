#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Manager/ZOPNetAPIManager.h"

namespace net {
class HttpTask;
}

namespace apptest {

// While it lives, the shared API manager sends nothing: it keeps each server call for the test to answer.
class ScriptedAPIManager {
  public:
    struct Call {
        std::string api;
        nlohmann::json body;
        RQNetAPIClient::Block block;
        // The running task handed to the caller (a test sees whether the caller cancelled it).
        std::shared_ptr<net::HttpTask> task;
    };

    ScriptedAPIManager();
    ~ScriptedAPIManager();
    ScriptedAPIManager(const ScriptedAPIManager&) = delete;
    ScriptedAPIManager& operator=(const ScriptedAPIManager&) = delete;

    // Answers the call `index` with success and `data`, or with a server failure.
    void succeed(std::size_t index, const nlohmann::json& data);
    void fail(std::size_t index);
    // The names of the calls sent so far, in order.
    std::vector<std::string> apis() const;
    // The latest call of `api` answered with success and `data`, or with a failure; false when there is none.
    bool succeedLatest(const std::string& api, const nlohmann::json& data);
    bool failLatest(const std::string& api);
    // How many calls of `api` were sent.
    std::size_t count(const std::string& api) const;

    std::vector<Call> calls;

  private:
    std::optional<std::size_t> latest(const std::string& api) const;

    std::unique_ptr<ZOPNetAPIManager> manager_;
};

}  // namespace apptest
