// Feeds the stand-in gateway a resident's session: up to eight steps separated by lines "==", each a call
// (its first line names the call, see fuzzgw::target: a method the harness signs, as the session's resident,
// signed out or as a demo resident, or a raw target; the rest is the body), a step of the shop's side or of
// the payment provider, or time passing (see fuzzgw::Session). Signed calls reach the server methods behind
// the signature and token checks, in the states the earlier steps left; raw ones the parser's and the
// checks' refusals. The data is put back after each input that changed it.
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
#include "fuzz/support/Session.h"

namespace {

constexpr std::string_view separator = "\n==\n";
constexpr int mostSteps = 8;

void record(const char* folder, std::string_view step, const nlohmann::json& answer) {
    const std::string_view api = fuzzgw::apiOf(step.substr(0, step.find('\n')));
    if (api.empty() || answer.is_null() || api.find('/') != std::string_view::npos) return;
    // One file per method and answer: "<api>-<hash of the answer>".
    const std::string text = answer.dump();
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(text));
    std::ofstream(std::string(folder) + "/" + std::string(api) + "-" + hash) << text;
}

// The calls the gateway answered over the run: an input is a session of one to eight, so ./x fuzz reports
// them beside the runs.
unsigned long long callsAnswered = 0;

void reportCalls() {
    std::fprintf(stderr, "calls answered: %llu\n", callsAnswered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* answers = std::getenv("QV_FUZZ_ANSWERS");
    [[maybe_unused]] static const int reporting = std::atexit(reportCalls);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzzgw::Session session;
    for (int steps = 0; steps < mostSteps; ++steps) {
        const auto end = input.find(separator);
        const std::string_view step = input.substr(0, end);
        const auto answer = session.run(step);
        if (!answer.is_null()) ++callsAnswered;
        if (answers) record(answers, step, answer);
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + separator.size());
    }
    fuzzgw::restore();
    return 0;
}
