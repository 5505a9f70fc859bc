#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gw {

// What a gateway needs to run. The key, secret and SMS salt come from the deployment's settings file.
struct GatewayOptions {
    std::string dataDir;  // database and certificates; created 0700 when missing
    std::string appKey;
    std::string appSecret;
    std::string smsSalt;
    std::string walletNoticePublicKeyPem;  // checks the wallet's payment notices; empty: none accepted
    std::string wechatMerchantKey;         // checks WeChat Pay's payment notices; empty: none accepted
    std::string wechatAppSecret;           // checks WeChat's authorisation codes; empty: none accepted
    std::string picturesDir;         // the demo pictures served below "pictures/"; empty: the source tree's
    std::function<int64_t()> clock;  // seconds since 1970; empty: the system clock
    bool shopsAct = false;           // the demo shops move paid orders on by themselves as time passes
    int64_t shopsSpeed = 1;          // how many times sooner than their usual delays they act (at least 1)
};

}  // namespace gw
