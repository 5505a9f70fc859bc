#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Manager/ZOPNetAPIManager.h"

namespace apitest {

// Stands in for the gateway client: keeps each call the manager sends, with its block, and lets the test
// answer it. The other sources of the manager answer fixed values.
class RecordingClient {
  public:
    struct Call {
        std::string api;
        nlohmann::json body;
        RQNetAPIClient::Block block;
    };

    static constexpr std::int64_t kCommunityId = 31;
    static constexpr std::int64_t kCityId = 7;
    static constexpr const char* kUdid = "5D2C2A1E-0000-4000-8000-000000000001";
    static constexpr const char* kBlackBox = "fingerprint-1";
    static constexpr const char* kSmsSalt = "salt-for-tests16";
    static constexpr const char* kVersion = "2.3.0";
    static constexpr const char* kSystemVersion = "6.1.0";

    // The manager's sources, recording into this client (which must outlive the manager's calls).
    ZOPNetAPIManager::Sources sources();

    // Answers call `index` with a successful envelope carrying `data` (or the whole `answer`).
    void succeed(std::size_t index, const nlohmann::json& data);
    void answer(std::size_t index, const nlohmann::json& answer);
    void fail(std::size_t index, const ZOPError& error);

    std::vector<Call> calls;
    std::optional<services::Coordinate> location;
    std::string blackBox = kBlackBox;
    std::int64_t communityId = kCommunityId;
    std::int64_t cityId = kCityId;
};

// Differences between two JSON values where the kind of each value counts: an integer is not a floating-point
// number nor a text. Integers compare as integers whatever their sign storage. Empty when they agree.
std::string typedDifference(const nlohmann::json& expected, const nlohmann::json& actual,
                            const std::string& where = "");
// The same, but only the members `expected` names must be in `actual` (recursively; arrays element by
// element, of the same length).
std::string subsetDifference(const nlohmann::json& expected, const nlohmann::json& actual,
                             const std::string& where = "");

}  // namespace apitest
