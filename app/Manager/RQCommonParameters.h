#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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

// One parameter as it is signed and sent: its name and the text of its value.
struct RQParameterText {
    std::string_view key;
    std::string_view value;
};

class RQCommonParameters {
  public:
    static constexpr std::size_t kCount = 15;

    // The common parameters of a call to the server method `api`: "userRole" and "osType" are numbers, every
    // other value is text.
    static nlohmann::json make(const std::string& api, const RQRequestFacts& facts);

    // The same parameters as texts in signing order (names ascending), made without building an object or
    // copying a text: the names and constant values are laid out once per process; the other values point
    // into `api` and `facts`, which must outlive this (temporaries are refused). Every name is ASCII letters
    // only, so it stands in a query as it is.
    class Texts {
      public:
        Texts(std::string_view api, const RQRequestFacts& facts);
        Texts(const char* api, const RQRequestFacts& facts) : Texts(std::string_view(api), facts) {}
        Texts(std::string&& api, const RQRequestFacts& facts) = delete;
        Texts(std::string_view api, RQRequestFacts&& facts) = delete;
        Texts(const char* api, RQRequestFacts&& facts) = delete;
        Texts(const Texts&) = delete;
        Texts& operator=(const Texts&) = delete;

        const RQParameterText* begin() const { return items_.data(); }
        const RQParameterText* end() const { return items_.data() + items_.size(); }

      private:
        std::array<RQParameterText, kCount> items_;
        std::array<std::array<char, 24>, 3> numbers_;  // the user, city and community numbers as text
    };
};
