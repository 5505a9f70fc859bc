#include "fuzz/support/FuzzGateway.h"

#include <cstdlib>
#include <filesystem>

#include "gateway/lib/RequestParser.h"
#include "gateway/lib/Signature.h"

namespace fuzzgw {
namespace {

constexpr const char* fuzzKey = "fuzzkey";
constexpr const char* fuzzSecret = "fuzzsecret";

std::string& dataRoot() {
    static std::string root;
    return root;
}

const std::string& residentToken() {
    static const std::string token = gateway().issueToken(1);
    return token;
}

}  // namespace

gw::Gateway& gateway() {
    static gw::Gateway* instance = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gateway-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        dataRoot() = pattern;
        std::atexit([] { std::filesystem::remove_all(dataRoot()); });
        gw::GatewayOptions options;
        options.dataDir = pattern + "/data";
        options.appKey = fuzzKey;
        options.appSecret = fuzzSecret;
        options.smsSalt = "fuzzsalt";
        return new gw::Gateway(options);
    }();
    return *instance;
}

std::string prepareTarget(std::string target, const nlohmann::json& params,
                          std::optional<std::size_t> fileSize) {
    if (target.empty() || target[0] != 'S') {
        return target;
    }
    target.erase(0, 1);
    if (auto at = target.find("token=@"); at != std::string::npos) {
        target.replace(at + 6, 1, residentToken());
    }
    auto parsed = gw::RequestParser::parse(target + "&sign=x", "");
    auto* request = std::get_if<gw::GatewayRequest>(&parsed);
    if (!request) {
        return target;
    }
    gw::Signature::Parameters merged;
    for (const auto& [key, value] : request->query) {
        merged[key] = value;
    }
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            merged[key] = value;
        }
    }
    if (fileSize) {
        merged["file"] = "b[" + std::to_string(*fileSize) + "]";
    }
    return target + "&sign=" + gw::Signature::sign(merged, fuzzSecret);
}

void removeUploads() {
    std::error_code ignored;
    std::filesystem::remove_all(dataRoot() + "/data/uploads", ignored);
}

void checkAnswer(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("code") || !answer.contains("msg") ||
        !answer.contains("data")) {
        std::abort();
    }
    (void)answer.dump();  // throws (and so fails) when an answer carries text that is not UTF-8
}

}  // namespace fuzzgw
