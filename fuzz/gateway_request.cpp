// Feeds the stand-in gateway raw requests: the first line is the request target, the rest the body.
// A target starting with "S" is signed properly first (the "S" dropped), so the fuzzer also reaches the
// server methods behind the signature check; in such a target "token=@" becomes a live token of the demo
// resident, so it reaches the methods for signed-in residents too.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzGateway.h"
#include "gateway/lib/RequestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    std::string target(input.substr(0, newline));
    std::string_view body =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    (void)gw::RequestParser::parse(target, body);
    // The body's parameters as the gateway reads them (depth and form checked) are what a signature covers.
    auto parsed = gw::RequestParser::parse(target + "&sign=x", body);
    auto* request = std::get_if<gw::GatewayRequest>(&parsed);
    nlohmann::json params = request ? request->body : nlohmann::json::object();
    fuzzgw::checkAnswer(fuzzgw::gateway().handle(fuzzgw::prepareTarget(target, params), body));
    return 0;
}
