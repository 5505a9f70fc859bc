#include "tests/platform/net/TestHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/net/HttpConnections.h"

namespace nettest {

int unusedLoopbackPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(sock);
    return port;
}

TestHttpsServer::TestHttpsServer(const TestTls& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.serverCertPath.c_str(), tls.serverKeyPath.c_str())) {
    if (!server_->is_valid()) throw std::runtime_error("test server could not load its certificate");
}

TestHttpsServer::~TestHttpsServer() {
    release();
    // Connections the clients keep open would hold the server's workers until they time out.
    net::HttpConnections::shared().closeAll();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void TestHttpsServer::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a server that is already accepting: one stopped before would accept for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestHttpsServer::holdUntilReleased() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return isReleased_; });
}

void TestHttpsServer::release() {
    {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
    }
    released_.notify_all();
}

}  // namespace nettest
