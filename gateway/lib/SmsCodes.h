#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gw {

class Database;

// One-time codes "sent" by SMS. The stand-in has no carrier: tests read the code back, and the gateway
// program prints it for whoever runs the demo.
class SmsCodes {
  public:
    static constexpr int64_t lifetime = 10 * 60;
    // Wrong guesses after which a code is used up, so that a number's code cannot be found by trying.
    static constexpr int maxWrongTries = 5;

    static std::string issue(Database& db, const std::string& mobile, const std::string& smsType,
                             int64_t now);
    // True when `code` is the newest live code of the number; a matching code is used up, and so is a code
    // after `maxWrongTries` wrong guesses.
    static bool consume(Database& db, const std::string& mobile, const std::string& code, int64_t now);
    static std::optional<std::string> latest(Database& db, const std::string& mobile);
};

}  // namespace gw
