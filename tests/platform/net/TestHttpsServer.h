#pragma once

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/platform/net/TestTls.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace nettest {

// A local HTTPS server on a free loopback port, serving the handlers a test registers on server().
// Handlers may call holdUntilReleased() to keep an answer back; the destructor releases them and stops.
// A loopback port that nothing listens on (it was free a moment ago).
int unusedLoopbackPort();

class TestHttpsServer {
  public:
    explicit TestHttpsServer(const TestTls& tls);
    ~TestHttpsServer();

    httplib::Server& server() { return loopback_.server(); }
    void start() { loopback_.start(); }
    // "https://127.0.0.1:<port>".
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(loopback_.port()); }

    void holdUntilReleased();
    void release();

  private:
    qvtest::LoopbackServer loopback_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};

}  // namespace nettest
