#include "platform/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/core/HexDigest.h"
#include "platform/net/AnswerLimit.h"
#include "platform/net/HttpConnections.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/HttpWorkers.h"
#include "platform/net/OwedSendings.h"
#include "platform/net/TransferBreaker.h"

namespace net {

struct HttpClient::Body {
    bool post = false;
    std::string content;
    std::string contentType;
    bool multipart = false;
    httplib::MultipartFormDataItems items;
};

namespace {

constexpr int kMaxRedirects = 10;

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

HttpErrorKind transportErrorKind(httplib::Error error, double elapsed, double timeout) {
    switch (error) {
        case httplib::Error::ConnectionTimeout:
            return HttpErrorKind::TimedOut;
        case httplib::Error::Read:
        case httplib::Error::Write:
            // The socket time-outs equal the request's; a read or write that failed that late timed out.
            return elapsed >= timeout * 0.95 ? HttpErrorKind::TimedOut : HttpErrorKind::ConnectionLost;
        case httplib::Error::Canceled:
            return HttpErrorKind::Cancelled;
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            return HttpErrorKind::SecureConnectionFailed;
        case httplib::Error::SSLServerVerification:
            return HttpErrorKind::ServerCertificateUntrusted;
        case httplib::Error::ExceedRedirectCount:
            return HttpErrorKind::TooManyRedirects;
        case httplib::Error::Compression:
            return HttpErrorKind::ConnectionLost;
        default:
            return HttpErrorKind::CannotConnect;
    }
}

// The errors of a request sent on a kept connection that the server had closed.
bool isStaleConnection(httplib::Error error) {
    return error == httplib::Error::Read || error == httplib::Error::Write ||
           error == httplib::Error::Connection || error == httplib::Error::SSLConnection;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a redirect from `url` leads: none unless it stays within the origin (scheme, host and port), so that
// a request never leaves https and never carries its body and headers to another host.
std::optional<HttpUrl> redirectTarget(const HttpUrl& url, const std::string& location) {
    const std::string directory =
        url.target.substr(0, url.target.find_last_of('/', url.target.find('?')) + 1);
    auto next = HttpUrl::parse(HttpUrl::resolve(url.origin() + directory, location));
    if (!next || !sameName(next->scheme, url.scheme) || !sameName(next->host, url.host) ||
        next->port != url.port)
        return std::nullopt;
    return next;
}

// The request to `target`; `asGet` turns it into a GET without a body (after a 303 "see other").
using Build = std::function<httplib::Request(const std::string& target, bool asGet)>;

std::string multipartBody(const httplib::MultipartFormDataItems& items, const std::string& boundary) {
    std::string body;
    for (const auto& item : items) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + item.name + "\"";
        if (!item.filename.empty()) body += "; filename=\"" + item.filename + "\"";
        body += "\r\n";
        if (!item.content_type.empty()) body += "Content-Type: " + item.content_type + "\r\n";
        body += "\r\n" + item.content + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

// Carries out one request on a worker thread and hands its outcome to the task. Redirects are followed by
// hand, within the origin only.
void perform(const std::shared_ptr<HttpTask>& task, HttpUrl url, const httplib::Headers& headers,
             double timeout, const Build& build) {
    const std::string origin = url.origin();
    bool reused = false;
    std::uint64_t trust = 0;
    auto client = HttpConnections::shared().take(url, reused, trust);
    const auto socketTimeout =
        std::chrono::microseconds(static_cast<std::int64_t>(std::max(timeout, 0.001) * 1e6));
    client->set_connection_timeout(socketTimeout);
    client->set_read_timeout(socketTimeout);
    client->set_write_timeout(socketTimeout);
    AnswerLimit limit;
    if (url.scheme == "https") limit.watch(client->ssl_context());
    // Cancelling and the time-out break the transfer off through its socket (never through the library's
    // stop(), which waits until connecting and the handshake are over).
    const auto breaker = std::make_shared<TransferBreaker>();
    client->set_socket_options([breaker](socket_t socket) { breaker->watch(socket); });
    if (!task->attachTransport([breaker] { breaker->breakOff(); })) return;
    const auto send = [&](const std::string& target, bool asGet) {
        limit.reset();
        if (client->is_socket_open()) breaker->watch(client->socket());
        httplib::Request request = build(target, asGet);
        for (const auto& header : headers) request.headers.insert(header);
        auto body = std::make_shared<std::string>();
        limit.apply(request, *body);
        httplib::Result result = client->send(request);
        if (result) result->body = std::move(*body);
        return result;
    };

    const auto started = std::chrono::steady_clock::now();
    bool asGet = false;
    httplib::Result answer = send(url.target, asGet);
    // A kept connection the server has closed meanwhile fails at once: the request goes again on a new one.
    if (!answer && reused && isStaleConnection(answer.error()) && !task->isFinished()) {
        client->stop();
        answer = send(url.target, asGet);
    }
    std::optional<HttpErrorKind> refused;
    for (int redirects = 0; answer && isRedirect(answer->status) && answer->has_header("Location");
         ++redirects) {
        if (redirects == kMaxRedirects) {
            refused = HttpErrorKind::TooManyRedirects;
            break;
        }
        auto next = redirectTarget(url, answer->get_header_value("Location"));
        if (!next) {
            refused = HttpErrorKind::RedirectRefused;
            break;
        }
        url = std::move(*next);
        asGet = asGet || answer->status == 303;
        answer = send(url.target, asGet);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    task->detachTransport();
    client->set_socket_options(nullptr);
    if (answer && !limit.exceeded() && !task->isFinished()) {
        HttpConnections::shared().giveBack(origin, std::move(client), trust);
    }

    HttpResult result;
    if (limit.exceeded()) {
        result.error = HttpError::make(HttpErrorKind::AnswerTooLarge);
    } else if (refused) {
        result.error = HttpError::make(*refused);
    } else if (!answer) {
        result.error = HttpError::make(transportErrorKind(answer.error(), elapsed, timeout));
    } else {
        result.response.status = answer->status;
        result.response.body = std::move(answer->body);
        for (const auto& [name, value] : answer->headers) result.response.headers.emplace_back(name, value);
        if (answer->status < 200 || answer->status > 299) {
            result.error = HttpError::make(HttpErrorKind::BadStatus, answer->status);
        }
    }
    task->finish(std::move(result));
}

}  // namespace

HttpClient::HttpClient(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

std::string HttpClient::resolve(const std::string& path) const {
    return baseUrl_.empty() ? path : HttpUrl::resolve(baseUrl_, path);
}

void HttpClient::setHeader(const std::string& name, const std::string& value) {
    for (auto& [key, current] : headers_) {
        if (sameName(key, name)) {
            current = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

void HttpClient::removeHeader(const std::string& name) {
    std::erase_if(headers_, [&](const auto& entry) { return sameName(entry.first, name); });
}

std::optional<std::string> HttpClient::header(const std::string& name) const {
    for (const auto& [key, value] : headers_) {
        if (sameName(key, name)) return value;
    }
    return std::nullopt;
}

std::shared_ptr<HttpTask> HttpClient::get(const std::string& path, Completion completion) {
    return start(path, std::make_shared<Body>(), std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::postJson(const std::string& path, const nlohmann::json& body,
                                               Completion completion) {
    return postText(path, body.dump(), "application/json", std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::postText(const std::string& path, std::string body,
                                               const std::string& contentType, Completion completion) {
    auto request = std::make_shared<Body>();
    request->post = true;
    request->content = std::move(body);
    request->contentType = contentType;
    return start(path, std::move(request), std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::postMultipart(const std::string& path, const Fields& fields,
                                                    const HttpFilePart& file, Completion completion) {
    auto request = std::make_shared<Body>();
    request->post = true;
    request->multipart = true;
    for (const auto& [name, value] : fields) request->items.push_back({name, value, "", ""});
    request->items.push_back({file.name, file.data, file.fileName, file.mimeType});
    return start(path, std::move(request), std::move(completion));
}

std::shared_ptr<HttpTask> HttpClient::start(const std::string& path, std::shared_ptr<const Body> body,
                                            Completion completion) {
    const std::string urlText = resolve(path);
    auto task = std::make_shared<HttpTask>(urlText, std::move(completion));
    const auto url = HttpUrl::parse(urlText);
    if (!url) {
        HttpResult result;
        result.error = HttpError::make(HttpErrorKind::BadUrl);
        task->finish(std::move(result));
        return task;
    }

    std::weak_ptr<HttpTask> weakTask = task;
    task->setTimeoutTimer(core::RunLoop::main().schedule(timeout_, [weakTask] {
        auto running = weakTask.lock();
        if (!running) return;
        HttpResult result;
        result.error = HttpError::make(HttpErrorKind::TimedOut);
        if (running->finish(std::move(result))) running->abortTransport();
    }));

    httplib::Headers headers;
    for (const auto& [name, value] : headers_) headers.emplace(name, value);
    const double timeout = timeout_;
    auto job = [task, url = *url, headers = std::move(headers), body, timeout] {
        perform(task, url, headers, timeout, [&](const std::string& target, bool asGet) {
            httplib::Request request;
            request.path = target;
            request.method = !body->post || asGet ? "GET" : "POST";
            if (request.method == "GET") return request;
            if (body->multipart) {
                const std::string boundary = "----QuilvaneFormBoundary" + core::randomHex(12);
                request.body = multipartBody(body->items, boundary);
                request.headers.emplace("Content-Type", "multipart/form-data; boundary=" + boundary);
            } else {
                request.body = body->content;
                request.headers.emplace("Content-Type", body->contentType);
            }
            return request;
        });
    };
    auto go = [task, job = std::move(job)] { HttpWorkers::shared().run(task, job); };
    if (makesOwedSendings_) {
        go();
    } else {
        OwedSendings::shared().whenClear(urlText, std::move(go));
    }
    return task;
}

}  // namespace net
