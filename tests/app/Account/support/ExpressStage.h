#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Model/ZOPExpress.h"
#include "tests/app/Account/support/AccountStage.h"
#include "tests/app/Manager/support/RecordingClient.h"

namespace accounttest {

// The account stage with the server's answers scripted, the demo resident signed in and the addresses the
// pickers hand back recorded.
class ExpressStage : public AccountStage {
  public:
    static constexpr const char* kResidentMobile = "13800000000";

    ExpressStage();

    // The calls of one server method, in order.
    std::vector<apitest::RecordingClient::Call*> calls(const std::string& api);
    // Answers the last call of the method (successfully with `data`, or with a failure), then settles.
    void succeedLast(const std::string& api, const nlohmann::json& data);
    void failLast(const std::string& api);

    // An address row as the server sends it.
    static nlohmann::json express(std::int64_t id, std::int64_t deliverable, std::int64_t type = 0);
    // A point of a community (is_community 1) or a plain place.
    static nlohmann::json point(bool community);

    // What the picker's block received.
    std::vector<ZOPExpress> picked;
    apitest::RecordingClient server;
};

}  // namespace accounttest
