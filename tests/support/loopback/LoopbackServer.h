#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace qvtest {

// A test's HTTP server on a free loopback port, plain (or the TLS server it is given), serving the handlers
// the test registers on server() before start(). stop() (and the destructor) first closes the connections
// that the program keeps open between requests: each would hold one of the server's workers until the
// server's keep-alive time ran out (5 s), and stop() waits for its workers.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>());
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *server_; }
    // Listens on `port` (any free one when 0); returns once the server accepts connections. A server stopped
    // may start again, on the port it had, as a server that was away comes back.
    void start(int port = 0);
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace qvtest
