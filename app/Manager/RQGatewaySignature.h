#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "app/Manager/RQCommonParameters.h"

// The signed gateway URL of a request: the common parameters in the query, followed by an MD5 signature over
// the common parameters merged with the call's signing set, wrapped in the application secret.
class RQGatewaySignature {
  public:
    // A parameter value as it is signed and sent: text as it is, integers in decimal, floating-point numbers
    // with at most 16 significant digits and no trailing zeros, flags as "1"/"0", null as the empty text, and
    // arrays or objects as compact JSON text.
    static std::string valueText(const nlohmann::json& value);

    // The text the signature digests, without the secret: the common parameters merged with `params` (a call
    // parameter wins over a common one of the same name), keys in code order, each key directly followed by
    // its value, no separators.
    static std::string paramsSignString(const nlohmann::json& common, const nlohmann::json& params);

    // MD5 of secret + paramsSignString + secret, as 32 lower-case hex digits.
    static std::string signString(const nlohmann::json& common, const nlohmann::json& params,
                                  const std::string& secret);

    // The relative request URL: "gateway?" then "key=value&" for every common parameter, key and value each
    // percent-encoded on its own (everything but ASCII letters, digits and "-._~", so a value holding "&",
    // "=",
    // "%", "#" or "+" stays one value), then "sign=" and the signature. The signature covers the raw values;
    // the gateway decodes the query before it checks it.
    static std::string packageURL(const nlohmann::json& common, const nlohmann::json& signingSet,
                                  const std::string& secret);
    // The same from the common parameters as texts (in signing order), written into one buffer without
    // building an object: what every request does.
    static std::string packageURL(const RQCommonParameters::Texts& common, const nlohmann::json& signingSet,
                                  const std::string& secret);
};
