/*
 * Runs an HTTPS server for tests and finds a loopback port without a listener. Handlers block on a
 * condition variable until release() sets a flag under the mutex and wakes them. The flag is never
 * cleared, so a hold after the release returns at once.
 */
#include "tests/platform/net/TestHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace nettest {

int unusedLoopbackPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    // The address still has port 0, so the system picks a free one and getsockname reads it back.
    // If either call fails, the result stays 0.
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(sock);
    return port;
}

TestHttpsServer::TestHttpsServer(const TestTls& tls)
    : loopback_(std::make_unique<httplib::SSLServer>(tls.serverCertPath.c_str(), tls.serverKeyPath.c_str())) {
    if (!loopback_.server().is_valid())
        throw std::runtime_error("test server could not load its certificate");
}

TestHttpsServer::~TestHttpsServer() {
    // Must come before stop(), which could otherwise wait for a handler that is still held.
    release();
    loopback_.stop();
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
