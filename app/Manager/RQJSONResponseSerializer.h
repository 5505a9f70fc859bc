#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Manager/ZOPError.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpResponse.h"

// Turns what the HTTP client delivered into a JSON answer, or into the error that stands for it.
class RQJSONResponseSerializer {
  public:
    // How deeply an answer's arrays and objects may nest; deeper answers are refused as unusable.
    static constexpr int kMaxDepth = 32;

    // The content types whose bodies are read as JSON.
    static const std::vector<std::string>& acceptableContentTypes();

    // On success fills `answer` with the parsed body (any JSON value) and returns none. Otherwise returns a
    // transport error (URL domain, the platform's description), or an unusable-answer error for an HTTP
    // status outside 200 to 299, a content type outside the accepted list, or a body that is not JSON.
    static std::optional<ZOPError> serialize(const net::HttpResult& result, nlohmann::json& answer);

    // The error of a failed request as the screens see it.
    static ZOPError errorFrom(const net::HttpError& error);
};
