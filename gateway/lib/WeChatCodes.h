#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gw {

class Database;

// WeChat's authorisation codes, checked as the merchant's server has WeChat check them: a code is
// "<nonce>.<openid>.<HMAC-SHA256 of '<nonce>.<openid>' under the application's secret>" (32 and 64 hex
// digits) and counts once.
class WeChatCodes {
  public:
    // The WeChat account (openid) behind a code that is well made, signed with `appSecret` and not used
    // before; the code is then used up. Nothing for any other code, or without a secret.
    static std::optional<std::string> redeem(Database& db, const std::string& code,
                                             const std::string& appSecret, int64_t now);
};

}  // namespace gw
