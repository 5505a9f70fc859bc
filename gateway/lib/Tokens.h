#pragma once

#include <cstdint>
#include <string>

namespace gw {

class Database;

// Login tokens. Only a digest of each token is stored. A token lives thirty days from the sign-in that issued
// it, however often it is used (signing out on the device tells the gateway nothing, so this bound is what
// ends a forgotten token); a password reset ends every token of the account at once.
class Tokens {
  public:
    static constexpr int64_t lifetime = 30 * 24 * 3600;

    static std::string issue(Database& db, int64_t userId, int64_t now);
    // Checks the token that the common parameters carry for "userId". Returns 200 and sets `userId`, or the
    // refusal code: 202 no user or unknown token, 203 expired, 204 the token is another user's.
    static int check(Database& db, const std::string& userIdText, const std::string& token, int64_t now,
                     int64_t& userId);
    static void revokeAll(Database& db, int64_t userId);
    // The user a token still good at `now` belongs to; 0 for an empty, unknown or expired token.
    static int64_t holder(Database& db, const std::string& token, int64_t now);
};

}  // namespace gw
