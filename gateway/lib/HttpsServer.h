#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace gw {

// The HTTPS listener on loopback: POST "/gateway" goes to the gateway handler, GET "/pictures/<name>" serves
// a demo picture. Runs its own threads between start() and stop().
class HttpsServer {
public:
    // Receives the raw request target and body; returns the JSON answer text.
    using GatewayHandler = std::function<std::string(const std::string& target, const std::string& body)>;

    HttpsServer(const std::string& certPath, const std::string& keyPath, std::string picturesDir,
                GatewayHandler handler);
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

} // namespace gw
