// Feeds the stand-in gateway calls: the first line names the call (see fuzzgw::target: a method the harness
// signs, anonymous or as the demo resident, or a raw target), the rest is the body. Signed calls reach the
// server methods behind the signature and token checks; raw ones the parser's and the checks' refusals. In
// the body "@sms0".."@sms2" stand for live SMS codes (see fuzzgw::filledIn). The data is put back after each
// input that changed it.
//
// With QV_FUZZ_ANSWERS=<folder> each answer is also written there, named by the method and the answer:
// replaying the seeds that way records the server methods' answers, the seeds of answer_models.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzGateway.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    std::string_view line = input.substr(0, newline);
    const std::string body = fuzzgw::filledIn(
        std::string(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1)));
    const auto answer = fuzzgw::gateway().handle(fuzzgw::target(line, std::string_view(body)), body);
    fuzzgw::checkAnswer(answer);
    const char* folder = std::getenv("QV_FUZZ_ANSWERS");
    if (folder && line.find('/') == std::string_view::npos) {
        // One file per method and answer: "<api>-<hash of the answer>".
        const std::string text = answer.dump();
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(text));
        std::ofstream(std::string(folder) + "/" + std::string(line.substr(0, line.find(' '))) + "-" + hash)
            << text;
    }
    fuzzgw::restore();
    return 0;
}
