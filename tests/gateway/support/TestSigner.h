#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace gwtest {

// A signer written for the tests alone, straight from the protocol: the secret, then each parameter as key
// and value in byte order of the keys, then the secret again, digested with MD5. It shares no code with the
// gateway or the application, so a fault on either side shows up as a refused call.
class TestSigner {
  public:
    using Pairs = std::vector<std::pair<std::string, nlohmann::json>>;
    static std::string sign(Pairs params, const std::string& secret);
    static std::string md5(const std::string& text);
};

}  // namespace gwtest
