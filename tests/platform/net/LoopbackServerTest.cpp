#include "tests/support/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnections.h"

namespace {

// The program keeps the connection of a whole answer open for its next request to the same server. A test's
// server that stops while it is kept would wait on it for its keep-alive time: stopping closes it first.
TEST(LoopbackServer, StoppingClosesTheConnectionTheProgramKeepsToIt) {
    qvtest::LoopbackServer server;
    server.server().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    server.start();
    net::HttpClient client(server.origin());
    std::optional<net::HttpResult> result;
    client.get("ping", [&](const net::HttpResult& r) { result = r; });
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok());
    EXPECT_EQ(net::HttpConnections::shared().idle(server.origin()), 1u) << "the connection is kept";

    server.stop();
    EXPECT_EQ(net::HttpConnections::shared().idle(server.origin()), 0u) << "the kept connection is closed";
}

}  // namespace
