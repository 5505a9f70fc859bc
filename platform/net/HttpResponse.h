#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpError.h"

namespace net {

// An answer as it arrived: status, headers (ordered by name) and the (decompressed) body.
struct HttpResponse {
    int status = 0;  // 0 when no answer arrived
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(const std::string& name) const;
    // The media type of "Content-Type" in lower case, without parameters ("application/json").
    std::string mimeType() const;
};

// What a request's completion receives: the answer (when one arrived) and the error of a failed request.
// A non-2xx answer is a failure of kind BadStatus that still carries the answer.
struct HttpResult {
    HttpResponse response;
    std::optional<HttpError> error;

    bool ok() const { return !error; }
};

}  // namespace net
