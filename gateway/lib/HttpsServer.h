#pragma once

#include "gateway/lib/HttpCall.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gw {

// The HTTPS listener on loopback: POST "/gateway" and the payment notices' POST "/paynotify/<ali|aliGB|wx>"
// go to the gateway handler, their bodies counted as they are read and refused past 4 MB (however framed:
// length, chunks, compression, form parts); a body sent anywhere else is refused unread. It also takes
// GET "/wxpay/orderquery" to the gateway handler, GET "/<folder>/<name>" serves a file of one of the given
// folders (demo pictures, uploaded images) and GET "/h5/<name>.html" (or "/group/<name>.html") the product's
// web pages. Runs its own threads between start() and stop(): one for each open connection, while the gateway
// handler runs for as many calls at once as the machine has cores (at least four).
class HttpsServer {
  public:
    // GET "/wxpay/orderquery?prepay_id=..." reaches the gateway handler with this target and the prepay id as
    // the body.
    static constexpr const char* wechatOrderQueryPath = "/wxpay/orderquery";
    // Receives the call as it came; returns the JSON answer text.
    using GatewayHandler = std::function<std::string(const HttpCall& call)>;
    // Answers GET "/h5/<name>.html" and "/group/<name>.html" with its query and the user agent the page was
    // asked with: the page's HTML, or none for 404.
    using PageHandler = std::function<std::optional<std::string>(
        const std::string& name, const std::map<std::string, std::string>& query, const std::string& agent)>;
    struct Folder {
        std::string urlName;  // "pictures"
        std::string path;
    };

    HttpsServer(const std::string& certPath, const std::string& keyPath, std::vector<Folder> folders,
                GatewayHandler handler, PageHandler pages = {});
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a free port); returns the port, throws when it cannot listen.
    int start(int port);
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
};

}  // namespace gw
