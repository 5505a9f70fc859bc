#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace gwtest {

// How a test call differs from a plain signed call.
struct CallOptions {
    std::string userId = "0";
    std::string token;
    std::optional<std::string> secret;       // sign with another secret
    std::map<std::string, std::string> set;  // change common parameters after signing
    std::optional<std::string> drop;         // leave one parameter out of the query
};

// Calls a running gateway over real HTTPS, checking its certificate against the given authority, the way the
// application does: common query parameters, the test signer's signature, the JSON body.
class GatewayClient {
  public:
    GatewayClient(std::string baseUrl, std::string caPath, std::string appKey, std::string appSecret);

    using Options = CallOptions;

    // The fifteen common parameters of a call.
    std::map<std::string, std::string> commonParameters(const std::string& api, const Options& options) const;
    // "gateway?...&sign=..." for a call.
    std::string target(const std::string& api, const nlohmann::json& body, const Options& options) const;
    // Posts a signed call; returns the parsed answer, or null when the transport failed or the answer is
    // not JSON.
    nlohmann::json call(const std::string& api, const nlohmann::json& body = nlohmann::json::object(),
                        const Options& options = {}) const;
    // Posts a signed multipart call: the fields and, when given, one JPEG as the part "file". The signature
    // covers the fields and "file" = "b[<length>]", as the protocol says.
    nlohmann::json upload(const std::string& api, const std::map<std::string, std::string>& fields,
                          const std::optional<std::string>& file, const Options& options = {}) const;
    struct RawAnswer {
        int status = 0;  // 0: the transport failed
        std::string body;
        std::string contentType;
    };
    RawAnswer post(const std::string& path, const std::string& body) const;
    // `agent`: the User-Agent header, none when empty.
    RawAnswer get(const std::string& path, const std::string& agent = "") const;

  private:
    std::string host_;
    int port_ = 0;
    std::string caPath_, appKey_, appSecret_;
};

}  // namespace gwtest
