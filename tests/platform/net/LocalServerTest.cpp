/*
 * Shared support for tests that talk to a local HTTPS server: it makes the test authorities, owns
 * the server, and runs the main loop while a test waits. Authorities are made on first use and
 * kept for the whole process, while the server lives for one test. Teardown stops the server,
 * waits for the workers, then drains the main loop, so that no late completion reaches the next
 * test.
 */
#include "tests/platform/net/LocalServerTest.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpWorkers.h"
#include "platform/net/TrustedAuthorities.h"

namespace nettest {

using core::RunLoop;

bool eventually(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        RunLoop::main().runPending();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last check after the deadline, for a condition that came true during the final sleep.
    return done();
}

bool workersIdle() {
    return net::HttpWorkers::shared().running() == 0;
}

namespace {

void trust(const TestTls& tls, const std::vector<std::string>& hosts) {
    if (!net::TrustedAuthorities::shared().addPem(tls.caPem, hosts)) throw std::runtime_error("trust failed");
}

}  // namespace

const TestTls& LocalServerTest::trusted() {
    static const TestTls tls = [] {
        TestTls made = TestTls::make("Trusted");
        trust(made, {"127.0.0.1", "localhost"});
        return made;
    }();
    return tls;
}

const TestTls& LocalServerTest::stranger() {
    static const TestTls tls = TestTls::make("Stranger");
    return tls;
}

const TestTls& LocalServerTest::elsewhere() {
    static const TestTls tls = [] {
        TestTls made = TestTls::make("Elsewhere", "DNS:other.test");
        trust(made, {"127.0.0.1"});
        return made;
    }();
    return tls;
}

void LocalServerTest::restoreTrust() {
    core::Settings::shared().setForTesting(nlohmann::json::object());
    net::TrustedAuthorities::shared().reset();
    // Added again by hand, because the initialisers of the static authorities run once and would
    // not repeat it after the reset.
    trust(trusted(), {"127.0.0.1", "localhost"});
    trust(elsewhere(), {"127.0.0.1"});
}

void LocalServerTest::TearDown() {
    server_.reset();
    // Every transfer has ended; nothing may arrive later.
    ASSERT_TRUE(eventually(workersIdle));
    RunLoop::main().runUntilIdle();
}

TestHttpsServer& LocalServerTest::serve(const TestTls& tls) {
    // Replaces any earlier server, so a reference from a previous call is no longer valid.
    server_ = std::make_unique<TestHttpsServer>(tls);
    return *server_;
}

std::function<void(const net::HttpResult&)> LocalServerTest::Outcome::completion() {
    return [this](const net::HttpResult& r) {
        ++completions;
        // Once false it stays false, so a single completion off the main thread is remembered.
        onMainThread = onMainThread && RunLoop::main().isMainThread();
        result = r;
    };
}

bool LocalServerTest::Outcome::wait() {
    return RunLoop::main().waitUntil([this] { return completions > 0; }, 60);
}

}  // namespace nettest
