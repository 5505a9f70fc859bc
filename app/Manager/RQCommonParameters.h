#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// What the fifteen common query parameters of a gateway request are made of, gathered afresh for each
// request.
struct RQRequestFacts {
    std::string appKey;            // the deployment's application key
    std::string appVersion;        // the application's short version
    std::string osVersion;         // the system version
    std::string hwId;              // the device identifier
    std::string mobileType;        // the machine identifier
    std::int64_t userId = 0;       // 0 when nobody is signed in
    std::int64_t cityId = 0;       // 0 without a city
    std::int64_t communityId = 0;  // 0 without a point
    std::string token;             // empty without a user or token
    std::string timestamp;         // milliseconds since 1970 in whole seconds ("1700000000000")
};

class RQCommonParameters {
  public:
    // The common parameters of a call to the server method `api`: "userRole" and "osType" are numbers, every
    // other value is text.
    static nlohmann::json make(const std::string& api, const RQRequestFacts& facts);
};
