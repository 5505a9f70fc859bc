#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/net/HttpResponse.h"
#include "tests/platform/net/TestHttpsServer.h"

namespace nettest {

// Runs the main loop until `done` holds; for conditions that other threads change without posting to the
// loop.
bool eventually(const std::function<bool()>& done, double seconds = 10);
// No transfer is running any more.
bool workersIdle();

// Tests against a local HTTPS server. The "trusted" authority is added to the trusted authorities once per
// process, "stranger" never; "elsewhere" is trusted but its server certificate names another host.
class LocalServerTest : public ::testing::Test {
  protected:
    static const TestTls& trusted();
    static const TestTls& stranger();
    static const TestTls& elsewhere();
    // Empties the settings and trusts the suite's own authorities again, after a test changed the trust.
    static void restoreTrust();

    void TearDown() override;
    TestHttpsServer& serve(const TestTls& tls = trusted());

    // Collects the completions of one request.
    struct Outcome {
        int completions = 0;
        bool onMainThread = true;
        net::HttpResult result;
        std::function<void(const net::HttpResult&)> completion();
        bool wait();
    };

    std::unique_ptr<TestHttpsServer> server_;
};

}  // namespace nettest
