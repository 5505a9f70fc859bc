#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace gw {

class Database;
struct MethodContext;

// Resident accounts. The password arrives as the application sends it (a digest of what was typed) and is
// kept only as a salted slow hash of that text.
class Users {
  public:
    static std::optional<int64_t> idForMobile(Database& db, const std::string& mobile);
    // Creates an account; an empty password makes an account that signs in by SMS code only.
    static int64_t create(Database& db, const std::string& mobile, const std::string& password, bool verified,
                          int64_t now);
    static void setPassword(Database& db, int64_t userId, const std::string& password);
    static bool hasPassword(Database& db, int64_t userId);
    static bool passwordMatches(Database& db, int64_t userId, const std::string& password);
    static bool isVerified(Database& db, int64_t userId);
    static void markVerified(Database& db, int64_t userId);
    // The user as the application's user model reads it, carrying `token`.
    static nlohmann::json profile(const MethodContext& context, int64_t userId, const std::string& token,
                                  bool createdBySmsLogin = false);
    // A resident is new until an order of theirs is paid, and stays not new after that (a refund too). The
    // flash-sale shop's free first delivery and the goods for new users only both ask this.
    static bool isNew(Database& db, int64_t userId);
    // Records that the resident paid an order.
    static void markPaid(Database& db, int64_t userId);
    // True for eleven digits starting with 1.
    static bool isMobileNumber(const std::string& text);
};

}  // namespace gw
