// Feeds the stand-in gateway raw requests: the first line is the request target, the rest the body.
// A target starting with "S" is signed properly first (the "S" dropped), so the fuzzer also reaches the
// server methods behind the signature check; in such a target "token=@" becomes a live token of the demo
// resident, so it reaches the methods for signed-in residents too.
#include "gateway/lib/Gateway.h"
#include "gateway/lib/RequestParser.h"
#include "gateway/lib/Signature.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char* fuzzKey = "fuzzkey";
constexpr const char* fuzzSecret = "fuzzsecret";

std::string& dataRoot() {
    static std::string root;
    return root;
}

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

const std::string& residentToken() {
    static const std::string token = gateway().issueToken(1);
    return token;
}

// Appends the right signature to a target that has none.
std::string signedTarget(const std::string& target, std::string_view body) {
    auto parsed = gw::RequestParser::parse(target + "&sign=x", body);
    auto* request = std::get_if<gw::GatewayRequest>(&parsed);
    if (!request) {
        return target;
    }
    gw::Signature::Parameters merged;
    for (const auto& [key, value] : request->query) {
        merged[key] = value;
    }
    for (const auto& [key, value] : request->body.items()) {
        merged[key] = value;
    }
    return target + "&sign=" + gw::Signature::sign(merged, fuzzSecret);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    std::string target(input.substr(0, newline));
    std::string_view body =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    (void)gw::RequestParser::parse(target, body);
    if (!target.empty() && target[0] == 'S') {
        target = target.substr(1);
        if (auto at = target.find("token=@"); at != std::string::npos) {
            target.replace(at + 6, 1, residentToken());
        }
        target = signedTarget(target, body);
    }
    auto answer = gateway().handle(target, body);
    if (!answer.is_object() || !answer.contains("code") || !answer.contains("msg") ||
        !answer.contains("data")) {
        std::abort();  // every input gets an envelope
    }
    (void)answer.dump();  // throws (and so fails) when an answer carries text that is not UTF-8
    return 0;
}
