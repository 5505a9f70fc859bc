#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/HttpFilePart.h"
#include "platform/net/HttpTask.h"

namespace net {

// An HTTP(S) client bound to a base URL. Request paths are resolved below the base URL, which is treated as a
// directory. Headers set on the client go with every request built after they were set. Transfers run on
// worker threads; every completion arrives on the main loop, exactly once. HTTPS always checks the server's
// certificate and host name against the system's and the added authorities (TrustedAuthorities). An answer
// with a status outside 200 to 299 completes with a BadStatus error that still carries the answer. Redirects
// are followed (up to ten) only within the request's origin; one to another scheme, host or port fails the
// request with RedirectRefused, before anything is sent there.
//
// Requests are started from the main thread; the time-out runs on the main loop's clock. A request to a
// server that is owed a sending (OwedSendings) waits until that has gone, unless the client makes such
// sendings.
class HttpClient {
  public:
    using Completion = HttpTask::Completion;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr double kDefaultTimeout = 60.0;

    explicit HttpClient(std::string baseUrl = "");

    const std::string& baseUrl() const { return baseUrl_; }
    // The absolute URL a request path goes to.
    std::string resolve(const std::string& path) const;

    // Sets (replacing any of that name, compared without case) or removes a header of every later request. An
    // empty value is sent as an empty header.
    void setHeader(const std::string& name, const std::string& value);
    void removeHeader(const std::string& name);
    std::optional<std::string> header(const std::string& name) const;
    const Fields& headers() const { return headers_; }

    // Seconds a request may take in all before it fails with TimedOut.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    // Whether this client's requests are sendings owed to their server, or made on their behalf: they go at
    // once, never waiting for an owed sending (OwedSendings).
    void setMakesOwedSendings(bool makes) { makesOwedSendings_ = makes; }

    std::shared_ptr<HttpTask> get(const std::string& path, Completion completion);
    // POSTs `body` as JSON ("application/json").
    std::shared_ptr<HttpTask> postJson(const std::string& path, const nlohmann::json& body,
                                       Completion completion);
    // POSTs `body` as it is, with the given content type (a form, XML).
    std::shared_ptr<HttpTask> postText(const std::string& path, std::string body,
                                       const std::string& contentType, Completion completion);
    // POSTs "multipart/form-data": the text fields in order, then the file part.
    std::shared_ptr<HttpTask> postMultipart(const std::string& path, const Fields& fields,
                                            const HttpFilePart& file, Completion completion);

  private:
    struct Body;
    std::shared_ptr<HttpTask> start(const std::string& path, std::shared_ptr<const Body> body,
                                    Completion completion);

    std::string baseUrl_;
    Fields headers_;
    double timeout_ = kDefaultTimeout;
    bool makesOwedSendings_ = false;
};

}  // namespace net
