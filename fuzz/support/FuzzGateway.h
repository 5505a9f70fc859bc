#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gateway/lib/Gateway.h"

namespace fuzzgw {

// The stand-in gateway the gateway targets talk to: one per process, in a fresh temporary folder that goes
// away at exit, with the key "fuzzkey" and the secret "fuzzsecret".
gw::Gateway& gateway();

// A target written as "S<target>" is signed properly (the "S" dropped), so the fuzzer reaches the methods
// behind the signature check; "token=@" in it becomes a live token of the demo resident, so it reaches the
// methods for signed-in residents too. `params` are the body's or form's parameters; `fileSize` the size of
// an uploaded file. Any other target is returned as it is.
std::string prepareTarget(std::string target, const nlohmann::json& params,
                          std::optional<std::size_t> fileSize = std::nullopt);

// Removes the pictures uploaded so far.
void removeUploads();

// Every input gets an envelope whose texts are UTF-8: aborts otherwise.
void checkAnswer(const nlohmann::json& answer);

}  // namespace fuzzgw
