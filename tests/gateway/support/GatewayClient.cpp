#include "tests/gateway/support/GatewayClient.h"

#include "tests/gateway/support/TestSigner.h"

#include <httplib.h>

#include <cctype>

namespace gwtest {
namespace {

// Percent-escapes what may not stand in a query value; letters, digits and "-._~" stay.
std::string escape(const std::string& value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace

GatewayClient::GatewayClient(std::string baseUrl, std::string caPath, std::string appKey,
                             std::string appSecret)
    : caPath_(std::move(caPath)), appKey_(std::move(appKey)), appSecret_(std::move(appSecret)) {
    // baseUrl is "https://host:port/"
    auto hostStart = baseUrl.find("://") + 3;
    auto colon = baseUrl.find(':', hostStart);
    host_ = baseUrl.substr(hostStart, colon - hostStart);
    port_ = std::stoi(baseUrl.substr(colon + 1));
}

std::map<std::string, std::string> GatewayClient::commonParameters(const std::string& api,
                                                                   const Options& options) const {
    return {{"ttid", "appstore"},
            {"userRole", "1"},
            {"api", api},
            {"apiVersion", "1.0.0"},
            {"timestamp", "1700000000000"},
            {"appKey", appKey_},
            {"appVersion", "1.0.0"},
            {"osType", "1"},
            {"osVersion", "9.3"},
            {"hwId", "TEST-DEVICE"},
            {"mobileType", "iPhone7,2"},
            {"userId", options.userId},
            {"ctid", "1"},
            {"cmmid", "1"},
            {"token", options.token}};
}

std::string GatewayClient::target(const std::string& api, const nlohmann::json& body,
                                  const Options& options) const {
    auto common = commonParameters(api, options);
    TestSigner::Pairs pairs;
    for (const auto& [key, value] : common) {
        pairs.emplace_back(key, value);
    }
    for (const auto& [key, value] : body.items()) {
        pairs.emplace_back(key, value);
    }
    std::string sign = TestSigner::sign(pairs, options.secret.value_or(appSecret_));
    for (const auto& [key, value] : options.set) {
        common[key] = value;
    }
    std::string query;
    for (const auto& [key, value] : common) {
        if (options.drop && *options.drop == key) {
            continue;
        }
        query += key + "=" + escape(value) + "&";
    }
    if (!(options.drop && *options.drop == "sign")) {
        query += "sign=" + sign;
    }
    return "/gateway?" + query;
}

nlohmann::json GatewayClient::call(const std::string& api, const nlohmann::json& body,
                                   const Options& options) const {
    RawAnswer answer = post(target(api, body, options), body.dump());
    if (answer.status != 200) {
        return nullptr;
    }
    nlohmann::json parsed = nlohmann::json::parse(answer.body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

nlohmann::json GatewayClient::upload(const std::string& api, const std::map<std::string, std::string>& fields,
                                     const std::optional<std::string>& file, const Options& options) const {
    nlohmann::json signing = nlohmann::json::object();
    httplib::MultipartFormDataItems items;
    for (const auto& [name, value] : fields) {
        signing[name] = value;
        items.push_back({name, value, "", ""});
    }
    if (file) {
        signing["file"] = "b[" + std::to_string(file->size()) + "]";
        items.push_back(
            {"file", *file, fields.count("fileName") ? fields.at("fileName") : "file", "image/jpeg"});
    }
    httplib::SSLClient client(host_, port_);
    client.set_ca_cert_path(caPath_.c_str());
    client.enable_server_certificate_verification(true);
    auto result = client.Post(target(api, signing, options).c_str(), items);
    if (!result || result->status != 200) {
        return nullptr;
    }
    nlohmann::json parsed = nlohmann::json::parse(result->body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

GatewayClient::RawAnswer GatewayClient::post(const std::string& path, const std::string& body) const {
    httplib::SSLClient client(host_, port_);
    client.set_ca_cert_path(caPath_.c_str());
    client.enable_server_certificate_verification(true);
    auto result = client.Post(path.c_str(), body, "application/json");
    if (!result) {
        return {};
    }
    return {result->status, result->body, result->get_header_value("Content-Type")};
}

GatewayClient::RawAnswer GatewayClient::get(const std::string& path, const std::string& agent) const {
    httplib::SSLClient client(host_, port_);
    client.set_ca_cert_path(caPath_.c_str());
    client.enable_server_certificate_verification(true);
    httplib::Headers headers;
    if (!agent.empty()) headers.emplace("User-Agent", agent);
    auto result = client.Get(path.c_str(), headers);
    if (!result) {
        return {};
    }
    return {result->status, result->body, result->get_header_value("Content-Type")};
}

}  // namespace gwtest
