#pragma once

#include "gateway/lib/GatewayOptions.h"
#include "gateway/lib/GatewayRequest.h"

#include <cstdint>
#include <string>

namespace gw {

class Database;

// What a method handler works with: the checked request, the data and the moment of the call.
struct MethodContext {
    const GatewayRequest& request;
    Database& db;
    const GatewayOptions& options;
    int64_t now = 0;      // seconds since 1970
    std::string baseUrl;  // "https://127.0.0.1:port/"

    // The address of a demo picture served by this gateway; full addresses and empty names stay as they are.
    std::string picture(const std::string& name) const {
        if (name.empty() || name.find("://") != std::string::npos) {
            return name;
        }
        return baseUrl + "pictures/" + name;
    }
    int64_t userId() const { return request.userId; }
    // The community of the call: the body's "communityId", else the common parameter "cmmid".
    int64_t communityId() const;
};

}  // namespace gw
