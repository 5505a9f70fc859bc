#include "tests/support/loopback/LoopbackServer.h"

#include <chrono>
#include <stdexcept>

#include "platform/net/HttpConnections.h"

namespace qvtest {

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::start(int port) {
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a server that is already accepting: one stopped before would accept for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::stop() {
    if (!thread_.joinable()) return;
    net::HttpConnections::shared().closeAll();
    server_->stop();
    thread_.join();
}

}  // namespace qvtest
