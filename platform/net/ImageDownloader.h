#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace net {

// Downloads pictures, one transfer per URL however many callers ask for it at the same time: callers that ask
// for a URL already on its way wait for that transfer. Main thread only; completions run on the main loop.
// An answer that is not a JPEG, PNG or WebP picture is a failure.
class ImageDownloader {
  public:
    // The picture's bytes, or the error.
    using Completion =
        std::function<void(const std::optional<std::string>& data, const std::optional<HttpError>& error)>;
    using RequestId = std::uint64_t;

    static constexpr double kTimeout = 15.0;

    static ImageDownloader& shared();
    ImageDownloader();
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // Asks for `url`; the completion runs once, unless the request is cancelled first.
    RequestId download(const std::string& url, Completion completion);
    // Forgets one request (its completion will not run); the transfer stops when nobody waits for it any
    // more.
    void cancel(RequestId id);

    // Transfers started so far and still running (tests and diagnostics).
    std::uint64_t transfersStarted() const { return transfersStarted_; }
    std::size_t transfersRunning() const { return transfers_.size(); }

    HttpClient& client() { return client_; }

  private:
    struct Transfer {
        std::shared_ptr<HttpTask> task;
        std::uint64_t generation = 0;
        std::vector<std::pair<RequestId, Completion>> waiters;
    };

    void finished(const std::string& url, std::uint64_t generation, const HttpResult& result);

    HttpClient client_;
    std::map<std::string, Transfer> transfers_;
    std::map<RequestId, std::string> urlOfRequest_;
    RequestId nextId_ = 1;
    std::uint64_t transfersStarted_ = 0;
    std::shared_ptr<int> alive_ =
        std::make_shared<int>(0);  // completions of a destroyed downloader do nothing
};

}  // namespace net
