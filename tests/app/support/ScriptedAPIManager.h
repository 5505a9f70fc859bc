#pragma once

#include <memory>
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

    std::vector<Call> calls;

  private:
    std::unique_ptr<ZOPNetAPIManager> manager_;
};

}  // namespace apptest
