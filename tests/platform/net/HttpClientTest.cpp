/*
 * Drives the HTTP client against real servers on loopback, most of them speaking TLS, and compares
 * what the server's handlers saw with what the completions were given. The usual path is serve(),
 * then registering handlers, then start(), then a client on origin(), with outcome.wait() holding
 * the test until the completion has run. Handlers run away from the test's thread, so values they
 * share with a waiting test are atomic, locked, or read after the answer has arrived. Kept-open
 * connections, settings, trusted authorities and the main loop belong to the process rather than
 * to a client, so tests that depend on them reset them first, and those that replace the trust put
 * it back.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/AnswerLimit.h"
#include "platform/net/HttpConnections.h"
#include "platform/net/HttpWorkers.h"
#include "platform/net/TrustedAuthorities.h"
#include "tests/platform/net/LocalServerTest.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

using core::RunLoop;
using net::HttpClient;
using net::HttpErrorKind;
using net::HttpResult;
using nettest::eventually;
using nettest::workersIdle;

// Adds one helper for the tests of simultaneous connections; serve(), Outcome, the certificates
// and restoreTrust() come from the base.
class HttpClientTest : public nettest::LocalServerTest {
  protected:
    // Sends "ping" to `origin` on `count` new connections opened at once; each must be answered "pong".
    static void expectEveryPingAnsweredAtOnce(const std::string& origin, std::size_t count) {
        // A connection left open by an earlier request to this origin could otherwise be taken up
        // again, and fewer than `count` handshakes would run side by side.
        net::HttpConnections::shared().closeAll();
        std::vector<std::unique_ptr<HttpClient>> clients;
        // Sized before the first request starts: a completion writes into its own element, so the
        // vector must not reallocate while requests are under way.
        std::vector<Outcome> outcomes(count);
        // Starts the whole batch before waiting for any of it; a wait inside this loop would make
        // the requests run one after another.
        for (auto& outcome : outcomes) {
            clients.push_back(std::make_unique<HttpClient>(origin));
            clients.back()->get("ping", outcome.completion());
        }
        for (auto& outcome : outcomes) {
            // A failed ASSERT here returns from this helper, not from the test that called it.
            ASSERT_TRUE(outcome.wait());
            ASSERT_TRUE(outcome.result.ok()) << outcome.result.error->message;
            EXPECT_EQ(outcome.result.response.body, "pong");
        }
    }
};

TEST_F(HttpClientTest, JsonBodyAndCurrentHeadersArriveAsSent) {
    auto& server = serve();
    // Filled on the server's side and read after both waits below, when no handler is at work any
    // more.
    std::vector<std::pair<std::string, std::string>> seen;  // body, city-id header
    server.server().Post("/api/gateway", [&](const httplib::Request& req, httplib::Response& res) {
        // Joins three values with "|" so that one comparison covers them: the first request gives
        // "1|application/json|zop.u.login".
        seen.emplace_back(req.body, req.get_header_value("city-id") + "|" +
                                        req.get_header_value("Content-Type") + "|" +
                                        req.get_param_value("api"));
        res.set_content(R"({"code":200})", "application/json");
    });
    server.start();

    // The base carries a path without a closing slash; "gateway?api=..." must be joined below it
    // as "/api/gateway", with the query kept apart from the path, or the handler is not found.
    HttpClient client(server.origin() + "/api");
    client.setHeader("city-id", "1");
    const nlohmann::json body = {{"name", "张三"}, {"n", 3}, {"list", {1, 2}}};
    Outcome first;
    client.postJson("gateway?api=zop.u.login", body, first.completion());
    ASSERT_TRUE(first.wait());

    // Spelled with other capitals than before: it must replace the value "1", so the second
    // request carries "330100".
    client.setHeader("City-Id", "330100");
    Outcome second;
    client.postJson("gateway?api=zop.c.city", nlohmann::json::object(), second.completion());
    ASSERT_TRUE(second.wait());

    // The text after << is evaluated only when the assertion fails, which is when ok() is false
    // and there is an error to read.
    ASSERT_TRUE(first.result.ok()) << first.result.error->message;
    EXPECT_EQ(first.result.response.status, 200);
    EXPECT_EQ(first.result.response.body, R"({"code":200})");
    EXPECT_EQ(first.result.response.mimeType(), "application/json");
    ASSERT_EQ(seen.size(), 2u);
    // Compared as parsed JSON, since the order of keys and the escaping of the Chinese text may
    // differ without the content differing.
    EXPECT_EQ(nlohmann::json::parse(seen[0].first), body);
    EXPECT_EQ(seen[0].second, "1|application/json|zop.u.login");
    // An empty object still goes out as a JSON body of two characters, not as an empty body.
    EXPECT_EQ(seen[1].first, "{}");
    EXPECT_EQ(seen[1].second, "330100|application/json|zop.c.city");
    // Both waits have succeeded, so a sum of 2 leaves no room for a completion that ran twice.
    EXPECT_EQ(first.completions + second.completions, 2);
    EXPECT_TRUE(first.onMainThread && second.onMainThread);
}

TEST_F(HttpClientTest, MultipartFieldsAndFileArriveAsSent) {
    auto& server = serve();
    httplib::MultipartFormDataMap files;
    server.server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
        files = req.files;
        res.set_content("ok", "text/plain");
    });
    server.start();

    HttpClient client(server.origin());
    // The length is given because the data holds a zero byte, at which a plain C string would end
    // after 3 bytes: 5 bytes, " binary" (7), the line break (2) and "--tail" (6) make 20. The line
    // break followed by "--" looks like the start of a multipart boundary, so the content also
    // shows that the body is not split there.
    const std::string jpeg("\xFF\xD8\xFF\x00\x01 binary\r\n--tail", 20);
    Outcome outcome;
    client.postMultipart("upload", {{"fileName", "7_20260101120000.jpg"}, {"note", "附言"}},
                         {"file", "7_20260101120000.jpg", "image/jpeg", jpeg}, outcome.completion());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.result.ok());

    ASSERT_EQ(files.count("fileName"), 1u);
    EXPECT_EQ(files.find("fileName")->second.content, "7_20260101120000.jpg");
    // A plain field must arrive without a file name, which is what tells it from a file part.
    EXPECT_EQ(files.find("fileName")->second.filename, "");
    EXPECT_EQ(files.find("note")->second.content, "附言");
    ASSERT_EQ(files.count("file"), 1u);
    const auto& file = files.find("file")->second;
    EXPECT_EQ(file.filename, "7_20260101120000.jpg");
    EXPECT_EQ(file.content_type, "image/jpeg");
    EXPECT_EQ(file.content, jpeg);
}

TEST_F(HttpClientTest, StatusOutside2xxIsAnErrorThatKeepsTheAnswer) {
    auto& server = serve();
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/html");
    });
    // Despite its path this answers 204, a success without a body, and no redirect.
    server.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.start();

    HttpClient client(server.origin());
    Outcome missing;
    client.get("missing", missing.completion());
    Outcome empty;
    client.get("moved", empty.completion());
    ASSERT_TRUE(missing.wait());
    ASSERT_TRUE(empty.wait());

    ASSERT_FALSE(missing.result.ok());
    EXPECT_EQ(missing.result.error->kind, HttpErrorKind::BadStatus);
    // An answer did arrive, so this is no transport error, and the response keeps its status and
    // body beside the error.
    EXPECT_FALSE(missing.result.error->isTransportError());
    EXPECT_EQ(missing.result.error->status, 404);
    EXPECT_EQ(missing.result.response.status, 404);
    EXPECT_EQ(missing.result.response.body, "not here");
    EXPECT_TRUE(empty.result.ok());
    EXPECT_EQ(empty.result.response.status, 204);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWithinTheOrigin) {
    // A plain-text listener that records whatever reaches it.
    qvtest::LoopbackServer plain;
    std::atomic<int> plainHits{0};
    // The pattern takes a POST to any path, so a redirected request is counted wherever it lands.
    plain.server().Post(".*", [&](const httplib::Request&, httplib::Response&) { ++plainHits; });
    plain.start();

    auto& server = serve();
    std::atomic<int> landed{0};
    std::string landedBody;
    server.server().Post("/landing", [&](const httplib::Request& req, httplib::Response& res) {
        ++landed;
        landedBody = req.body + "|" + req.get_header_value("token");
        res.set_content(R"({"code":200})", "application/json");
    });
    // The location comes from a function, called when a request arrives: the server's own origin
    // is thus read after start(), although the handlers are registered before it.
    auto redirect = [&](const std::string& path, std::function<std::string()> location) {
        server.server().Post(path, [location](const httplib::Request&, httplib::Response& res) {
            // Status 307 keeps the method and the body, so a followed redirect must reach
            // "/landing" as a POST with the same JSON.
            res.set_redirect(location(), 307);
        });
    };
    redirect("/to-http", [&] { return plain.origin() + "/landing"; });
    // The same server under another name: its certificate names "localhost" too.
    redirect("/to-other-host", [&] {
        std::string origin = server.origin();
        return origin.replace(origin.find("127.0.0.1"), 9, "localhost") + "/landing";
    });
    redirect("/within", [] { return std::string("/landing"); });
    redirect("/loop", [] { return std::string("/loop"); });
    server.start();

    HttpClient client(server.origin());
    client.setHeader("token", "secret-token");
    struct Case {
        const char* path;
        std::optional<HttpErrorKind> kind;  // none: followed
    };
    for (const Case& c : {Case{"to-http", HttpErrorKind::RedirectRefused},
                          Case{"to-other-host", HttpErrorKind::RedirectRefused}, Case{"within", std::nullopt},
                          Case{"loop", HttpErrorKind::TooManyRedirects}}) {
        // Set back for each case, so that a count of 1 can only come from the request below.
        landed = 0;
        Outcome outcome;
        client.postJson(c.path, {{"password", "x"}}, outcome.completion());
        ASSERT_TRUE(outcome.wait()) << c.path;
        EXPECT_EQ(outcome.completions, 1);
        if (c.kind) {
            ASSERT_FALSE(outcome.result.ok()) << c.path;
            EXPECT_EQ(outcome.result.error->kind, *c.kind) << c.path;
            EXPECT_FALSE(outcome.result.error->message.empty());
            // For "to-other-host" the landing page does exist on this very server, so a count of 0
            // shows that the redirected request was not sent, rather than that nobody was there to
            // take it.
            EXPECT_EQ(landed, 0) << c.path;
        } else {
            ASSERT_TRUE(outcome.result.ok()) << c.path << " " << outcome.result.error->message;
            EXPECT_EQ(landed, 1);
            // Within the origin both the body and the token header travel on to the new location.
            EXPECT_EQ(landedBody, R"({"password":"x"}|secret-token)");
        }
    }
    // Checked after the last case, so it covers the whole run: no POST, with its password and
    // token, came to the plain-text listener.
    EXPECT_EQ(plainHits, 0);
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    auto& server = serve(stranger());
    bool reached = false;
    server.server().Post("/secret", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("{}", "application/json");
    });
    server.start();

    HttpClient client(server.origin());
    Outcome outcome;
    client.postJson("secret", {{"password", "x"}}, outcome.completion());
    ASSERT_TRUE(outcome.wait());
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::ServerCertificateUntrusted);
    // Status 0 means that no HTTP answer was read: the certificate is judged during the handshake,
    // before the request with its password goes out, and so the handler is not reached either.
    EXPECT_EQ(outcome.result.response.status, 0);
    EXPECT_FALSE(reached);
}

TEST_F(HttpClientTest, CertificateForAnotherHostIsRefused) {
    // Issued by a trusted authority, but for "other.test".
    auto& server = serve(elsewhere());
    server.server().Get(
        "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.start();

    HttpClient client(server.origin());
    Outcome outcome;
    // An empty path on a base that is a bare origin asks for "/".
    client.get("", outcome.completion());
    ASSERT_TRUE(outcome.wait());
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::ServerCertificateUntrusted);
}

TEST_F(HttpClientTest, AuthorityNamedInTheSettingsVouchesForTheGatewaysHostOnly) {
    // The stand-in gateway's authority; its server certificate names both "127.0.0.1" and "localhost".
    const auto own = nettest::TestTls::make("FromSettings");
    auto& server = serve(own);
    server.server().Get(
        "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.start();
    // The same server, port and certificate under its other name, so the host is all that differs
    // between the first two cases.
    std::string otherHost = server.origin();
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");

    struct Case {
        nlohmann::json settings;
        std::string origin;
        bool trusted;
    };
    // Trust takes both settings together: the authority's file, and the gateway's URL that says
    // which host it vouches for. With the file alone, as in the third case, there is no host to
    // vouch for and the connection is refused.
    const Case cases[] = {
        {{{"gatewayCA", own.caPath}, {"gatewayURL", server.origin() + "/api/"}}, server.origin(), true},
        // A picture or page host that the gateway's authority signed is not the gateway.
        {{{"gatewayCA", own.caPath}, {"gatewayURL", server.origin() + "/api/"}}, otherHost, false},
        {{{"gatewayCA", own.caPath}}, server.origin(), false},
        {nlohmann::json::object(), server.origin(), false},
    };
    for (const Case& c : cases) {
        // The settings are replaced before the reset, so that the trust built up afterwards comes
        // from this case and not from the one before.
        core::Settings::shared().setForTesting(c.settings);
        net::TrustedAuthorities::shared().reset();
        HttpClient client(c.origin);
        Outcome outcome;
        client.get("", outcome.completion());
        ASSERT_TRUE(outcome.wait());
        if (c.trusted) {
            EXPECT_TRUE(outcome.result.ok()) << c.origin << " " << c.settings.dump();
        } else {
            ASSERT_FALSE(outcome.result.ok()) << c.origin << " " << c.settings.dump();
            EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::ServerCertificateUntrusted);
        }
    }
    // The last case leaves empty settings behind in state that the whole process shares; later
    // tests need the fixture's own trust again.
    restoreTrust();
}

// An authority added for later is read before the first connection checks a chain, however many connect at
// once, and not before.
TEST_F(HttpClientTest, AnAuthorityAddedForLaterIsReadBeforeTheFirstCheck) {
    const auto own = nettest::TestTls::make("ForLater");
    auto& server = serve(own);
    server.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    server.start();
    core::Settings::shared().setForTesting(nlohmann::json::object());
    auto& authorities = net::TrustedAuthorities::shared();
    authorities.reset();
    // The number itself does not matter, only whether it changes: reading an authority in would
    // move it, so an equal number below shows that the file has only been noted.
    const auto generation = authorities.generation();
    authorities.addFileWhenUsed(own.caPath, {"127.0.0.1"});
    EXPECT_EQ(authorities.generation(), generation) << "read already";
    // Nothing else vouches for this server, as the settings are empty. A handshake that checked
    // its chain before the file was read would therefore fail, and with 8 at once each of them
    // must find it read.
    expectEveryPingAnsweredAtOnce(server.origin(), 8);
    restoreTrust();
}

// Requests to one origin go out on the connection the previous one left open; one the server closed after
// its answer is replaced by a new one without the request failing.
TEST_F(HttpClientTest, RequestsToOneOriginGoOnTheConnectionKeptOpen) {
    struct Case {
        std::size_t serverKeepsFor;  // requests per connection
        bool sameConnection;
    };
    // With 100 requests allowed per connection the three requests fit on one; with 1 the server
    // closes after each answer, and three requests need three connections.
    for (const Case c : {Case{100, true}, Case{1, false}}) {
        SCOPED_TRACE(c.serverKeepsFor);
        auto& server = serve();
        // Belongs before start(), so that it holds from the first connection on.
        server.server().set_keep_alive_max_count(c.serverKeepsFor);
        std::mutex mutex;
        std::vector<int> ports;  // the client's end of each request's connection
        server.server().Get("/ping", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The client's port names the connection: requests that share a connection show the
            // same port, and a new connection gets one of its own.
            ports.push_back(req.remote_port);
            res.set_content("pong", "text/plain");
        });
        server.start();
        HttpClient client(server.origin());
        for (int i = 0; i < 3; ++i) {
            Outcome outcome;
            client.get("ping", outcome.completion());
            ASSERT_TRUE(outcome.wait());
            ASSERT_TRUE(outcome.result.ok()) << outcome.result.error->message;
            EXPECT_EQ(outcome.result.response.body, "pong");
        }
        std::lock_guard lock(mutex);
        ASSERT_EQ(ports.size(), 3u);
        // The two checks are not each other's opposite: ports 1, 1, 2 would satisfy the first for
        // a closing server, while the second also demands that both neighbouring pairs differ. The
        // first and third port are not compared.
        EXPECT_EQ(ports[0] == ports[1] && ports[1] == ports[2], c.sameConnection);
        EXPECT_EQ(ports[0] != ports[1] && ports[1] != ports[2], !c.sameConnection);
    }
}

// The stores that check chains (for web pages) read the system's authorities once per host; a change of trust
// makes them afresh.
TEST(TrustedAuthorities, StoresAreMadeOncePerHostAndAfreshWhenTrustChanges) {
    auto& authorities = net::TrustedAuthorities::shared();
    X509_STORE* first = authorities.makeStore("127.0.0.1");
    X509_STORE* again = authorities.makeStore("127.0.0.1");
    X509_STORE* other = authorities.makeStore("localhost");
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    const auto generation = authorities.generation();
    ASSERT_TRUE(authorities.addPem(nettest::TestTls::make("Later").caPem, {"127.0.0.1"}));
    EXPECT_NE(authorities.generation(), generation);
    // The reference to `first` is still held here, so its address cannot be given to a new store;
    // were it freed earlier, a fresh store could land at the same address and look unchanged.
    X509_STORE* afterwards = authorities.makeStore("127.0.0.1");
    EXPECT_NE(afterwards, first);
    // `first` and `again` are one store and are freed twice on purpose: X509_STORE_free drops one
    // reference, and each makeStore() call handed one to its caller.
    for (X509_STORE* store : {first, again, other, afterwards}) X509_STORE_free(store);
}

// Connections opened side by side each load the system's authorities into a store of their own: one store
// shared between them was changed by several threads at once and corrupted the heap.
TEST_F(HttpClientTest, ConnectionsOpenedAtOnceAllSucceed) {
    auto& server = serve();
    server.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    server.start();
    // The helper closes the kept connections first, so each round opens 12 new ones, 36 in all,
    // rather than going on with those of the round before.
    for (int round = 0; round < 3; ++round) expectEveryPingAnsweredAtOnce(server.origin(), 12);
}

TEST(TrustedAuthorities, RefusesFilesWithoutCertificates) {
    // Two ways to hold no certificate: a file that is not there, and text with a certificate's
    // opening line but nothing readable after it. Both are reported by the return value.
    EXPECT_FALSE(net::TrustedAuthorities::shared().addFile("/nonexistent/ca.pem", {"127.0.0.1"}));
    EXPECT_FALSE(
        net::TrustedAuthorities::shared().addPem("-----BEGIN CERTIFICATE-----\nnot base64\n", {"127.0.0.1"}));
}

TEST_F(HttpClientTest, CancelCompletesOnceWithTheCancelKind) {
    auto& server = serve();
    std::atomic<bool> arrived{false};
    server.server().Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        arrived = true;
        // Holds the answer back until release(), so that it cannot overtake the cancelling.
        server.holdUntilReleased();
        res.set_content(R"({"code":200})", "application/json");
    });
    server.start();

    HttpClient client(server.origin());
    Outcome outcome;
    auto task = client.postJson("slow", {}, outcome.completion());
    // Waits until the handler runs, so that the cancel meets a transfer under way and not a
    // request still to be sent.
    ASSERT_TRUE(eventually([&] { return arrived.load(); }));
    task->cancel();
    task->cancel();
    EXPECT_EQ(outcome.completions, 0) << "the completion comes on the main loop, not inside cancel()";
    ASSERT_TRUE(outcome.wait());
    // Checked before release(): the server is still holding its answer, so the workers can be idle
    // only because the transfer was broken off.
    EXPECT_TRUE(eventually(workersIdle)) << "cancelling breaks off the transfer";
    server.release();
    // With the server released, this gives a late or second completion its chance to run before
    // the count is checked.
    RunLoop::main().runPending();

    EXPECT_EQ(outcome.completions, 1);
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::Cancelled);
    EXPECT_TRUE(outcome.result.error->isCancelled());
    EXPECT_TRUE(task->isCancelled());
    EXPECT_TRUE(task->isCompleted());
}

// A server that takes the connection and then keeps silent (a stopped process whose port still takes
// connections): the request waits in the TLS handshake. Cancelling it from the main thread returns at once
// and breaks the transfer off, with no wait for the handshake's time-out.
TEST_F(HttpClientTest, CancelBreaksOffAHandshakeThatGetsNoAnswer) {
    // A bare socket stands in for the usual server, which would answer the handshake.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, which lets the system choose a free one; getsockname() then reads
    // back which it was, for the client's URL.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    HttpClient client("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    // Far longer than the waits below, so the request's own time-out cannot be what ends it.
    client.setTimeout(600);
    Outcome outcome;
    auto task = client.get("silent", outcome.completion());
    const int connection = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    // The client's first handshake message arrives: it now waits for the server's answer.
    char hello[16];
    ASSERT_GT(::recv(connection, hello, sizeof hello, 0), 0);

    // Runs on a thread of its own so that a cancel() that blocks shows up as a failed 10-second
    // wait instead of hanging the test.
    auto cancelled = std::async(std::launch::async, [&] { task->cancel(); });
    const bool returned = cancelled.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "cancel() waits for the handshake to end";
    EXPECT_TRUE(eventually(workersIdle)) << "cancelling breaks off the handshake";
    // Whatever happened above, the handshake ends now, and with it the wait.
    ::close(connection);
    ::close(listener);
    cancelled.wait();
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.completions, 1);
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::Cancelled);
}

TEST_F(HttpClientTest, CancelAfterCompletionChangesNothing) {
    auto& server = serve();
    server.server().Get(
        "/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.start();

    HttpClient client(server.origin());
    Outcome outcome;
    auto task = client.get("fast", outcome.completion());
    ASSERT_TRUE(outcome.wait());
    task->cancel();
    // A second completion would be queued on the main loop; running it here lets the count of 1
    // prove that there is none.
    RunLoop::main().runPending();
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_TRUE(outcome.result.ok());
    EXPECT_FALSE(task->isCancelled());
}

// What a test waits on for a screen's answers: a request counts until its completion has run, and one started
// by that completion takes over the count before it drops; a cancelled one counts until its completion too.
TEST_F(HttpClientTest, ARequestCountsAsUnansweredUntilItsCompletionRan) {
    auto& server = serve();
    server.server().Get(
        "/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.start();

    // The count covers the whole process, so the checks are made against its value at the start.
    const std::size_t before = net::HttpTask::unanswered();
    HttpClient client(server.origin());
    Outcome second;
    std::size_t duringFirst = 0;
    // The count goes from before + 1 to before + 2 while this completion runs, back to before + 1
    // when it returns, and to `before` after the second one. There is no moment between the two
    // requests at which it looks as if nothing were outstanding.
    auto first = client.get("fast", [&](const HttpResult&) {
        client.get("fast", second.completion());
        duringFirst = net::HttpTask::unanswered();
    });
    EXPECT_EQ(net::HttpTask::unanswered(), before + 1);
    // Waiting for the second is enough, since it is started by the completion of the first.
    ASSERT_TRUE(second.wait());
    EXPECT_EQ(duringFirst, before + 2) << "the first counts until its completion returned";
    EXPECT_EQ(net::HttpTask::unanswered(), before);

    Outcome cancelled;
    auto task = client.get("fast", cancelled.completion());
    task->cancel();
    // Cancelling does not lower the count by itself; that happens once the completion has run on
    // the main loop.
    EXPECT_EQ(net::HttpTask::unanswered(), before + 1);
    ASSERT_TRUE(cancelled.wait());
    EXPECT_EQ(net::HttpTask::unanswered(), before);
}

TEST_F(HttpClientTest, RequestTimesOutOnTheLoopClock) {
    auto& server = serve();
    std::atomic<bool> arrived{false};
    server.server().Get("/never", [&](const httplib::Request&, httplib::Response& res) {
        arrived = true;
        server.holdUntilReleased();
        res.set_content("late", "text/plain");
    });
    server.start();

    HttpClient client(server.origin());
    client.setTimeout(30);
    Outcome outcome;
    auto task = client.get("never", outcome.completion());
    ASSERT_TRUE(eventually([&] { return arrived.load(); }));
    // The loop's clock is moved by hand, so no real time passes: at 29.5 the limit of 30 is not
    // reached, and the further 0.5 reaches it exactly.
    RunLoop::main().advance(29.5);
    EXPECT_EQ(outcome.completions, 0);
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(outcome.wait());
    // The server still holds the answer at this point, so idle workers mean that the transfer was
    // given up, not finished.
    EXPECT_TRUE(eventually(workersIdle)) << "the time-out breaks off the transfer";
    server.release();
    RunLoop::main().runPending();

    EXPECT_EQ(outcome.completions, 1);
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::TimedOut);
    // A time-out breaks the transfer off as cancel() does, but the task must not report itself as
    // cancelled.
    EXPECT_FALSE(task->isCancelled());
}

TEST_F(HttpClientTest, TransportFailuresHaveTheirKinds) {
    // A port that was just free: nothing listens there.
    const int freePort = nettest::unusedLoopbackPort();
    struct Case {
        std::string base;
        std::string path;
        HttpErrorKind kind;
    };
    // With an empty base the path is the whole URL. Of the two bad ones, the first is well formed
    // with a scheme the client does not take, the second is no URL at all; both are reported
    // through the completion, like a failed connection.
    const std::vector<Case> cases = {
        {"https://127.0.0.1:" + std::to_string(freePort), "x", HttpErrorKind::CannotConnect},
        {"", "ftp://127.0.0.1/file", HttpErrorKind::BadUrl},
        {"", "not a url", HttpErrorKind::BadUrl},
    };
    for (const auto& c : cases) {
        HttpClient client(c.base);
        Outcome outcome;
        client.get(c.path, outcome.completion());
        ASSERT_TRUE(outcome.wait()) << c.path;
        ASSERT_FALSE(outcome.result.ok()) << c.path;
        EXPECT_EQ(outcome.result.error->kind, c.kind) << c.base << c.path;
        EXPECT_FALSE(outcome.result.error->message.empty());
        EXPECT_EQ(outcome.completions, 1);
    }
}

// No answer is read into memory past the limit, however it comes: with a length, in chunks, or as an endless
// header line. Such a request fails with the request-failed text; an answer within the limit still arrives.
TEST_F(HttpClientTest, OversizeAnswersFailWithoutBeingReadWhole) {
    // One MiB past the limit, so that the body is too large by a clear margin.
    constexpr std::size_t over = net::AnswerLimit::kMaxBodyBytes + 1024 * 1024;
    auto& server = serve();
    const std::string big(over, 'x');
    server.server().Get("/length", [&](const httplib::Request&, httplib::Response& res) {
        // Sent with a Content-Length, so the size is announced before the body.
        res.set_content(big, "text/plain");
    });
    server.server().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // No length is announced in chunked form, so the client can find out the size only by
        // counting as it reads.
        res.set_chunked_content_provider(
            "text/plain", [sent = std::size_t(0)](std::size_t, httplib::DataSink& sink) mutable {
                const std::string piece(64 * 1024, 'y');
                // Would go on to twice the oversize length. When the client hangs up, the sink
                // stops being writable or the write fails, and returning false ends the answer
                // early.
                while (sent < 2 * over) {
                    if (!sink.is_writable() || !sink.write(piece.data(), piece.size())) return false;
                    sent += piece.size();
                }
                sink.done();
                return true;
            });
    });
    server.server().Get("/header", [&](const httplib::Request&, httplib::Response& res) {
        // Here the body is tiny and the header line alone passes the limit, so counting body bytes
        // would not catch it.
        res.set_header("X-Endless", big);
        res.set_content("{}", "application/json");
    });
    const std::string fine(1024 * 1024, 'z');
    server.server().Get("/fine", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(fine, "text/plain");
    });
    server.start();

    HttpClient client(server.origin());
    for (const char* path : {"/length", "/chunked", "/header"}) {
        Outcome outcome;
        client.get(path, outcome.completion());
        ASSERT_TRUE(outcome.wait()) << path;
        ASSERT_FALSE(outcome.result.ok()) << path;
        EXPECT_EQ(outcome.result.error->kind, HttpErrorKind::AnswerTooLarge) << path;
        EXPECT_EQ(outcome.result.error->message, "请求失败") << path;
        // The part read before the limit was hit is not handed out.
        EXPECT_TRUE(outcome.result.response.body.empty()) << path;
    }
    Outcome outcome;
    client.get("/fine", outcome.completion());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.result.ok()) << outcome.result.error->message;
    EXPECT_EQ(outcome.result.response.body, fine);
}

// A TLS listener on loopback that answers one request with the start of a response and then resets the
// connection, as a server does that goes away in the middle of an answer.
class ResettingServer {
  public:
    // Binds and listens before the thread starts, so a client may connect as soon as the
    // constructor returns; the thread comes last because it uses the context and the listener.
    explicit ResettingServer(const nettest::TestTls& tls) : context_(SSL_CTX_new(TLS_server_method())) {
        SSL_CTX_use_certificate_chain_file(context_, tls.serverCertPath.c_str());
        SSL_CTX_use_PrivateKey_file(context_, tls.serverKeyPath.c_str(), SSL_FILETYPE_PEM);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { answerOne(); });
    }
    ~ResettingServer() {
        // The thread must be done before the listener is closed and the context freed, as
        // answerOne() uses both.
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
        SSL_CTX_free(context_);
    }
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }

  private:
    // Takes one connection, reads the request's head, sends the start of an answer and resets. If
    // the handshake fails, it goes straight to the reset.
    void answerOne() {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        SSL* tls = SSL_new(context_);
        SSL_set_fd(tls, fd);
        if (SSL_accept(tls) == 1) {
            std::string request;
            char buffer[4096];
            // Reads up to the blank line that ends the headers, which may arrive in several
            // pieces; a body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int got = SSL_read(tls, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // Promises 100000 bytes and delivers the 8 of {"code": so the client is still waiting
            // for the rest when the reset comes.
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                "100000\r\n\r\n{\"code\":";
            SSL_write(tls, head.data(), static_cast<int>(head.size()));
        }
        // Lingering switched on with a time of 0 makes close() send a reset instead of the normal
        // end of a connection.
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        // Frees the session without SSL_shutdown(), so the client gets no orderly goodbye; the
        // descriptor stays open for the close() that follows.
        SSL_free(tls);
        ::close(fd);
    }

    SSL_CTX* context_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The server resets the connection while the client reads the answer: the client's TLS library then writes
// to a closed connection as it ends the session. The request fails, and the process lives on (such a write
// raises SIGPIPE, which ends a process that does not ignore it). It runs in a fresh process that starts, as
// a program does, with the signal's default.
TEST_F(HttpClientTest, ServerResettingTheConnectionFailsOnlyThatRequest) {
    // In this style the child starts the test program anew and runs just this test, instead of
    // going on from a fork of a process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGPIPE, SIG_DFL);
            bool failed = true;
            for (int attempt = 0; attempt < 5 && failed; ++attempt) {
                // A new server for each attempt, since one answers a single connection. The loop
                // goes on only while the request fails in the expected way, so `failed` is still
                // true at the end if all five attempts did, and the child then exits with 0; death
                // by a signal does not count as that exit.
                ResettingServer server(trusted());
                HttpClient client(server.origin());
                Outcome outcome;
                client.postJson("gateway?api=zop.u.tokenLogin", nlohmann::json::object(),
                                outcome.completion());
                // The order matters: the error is read only after ok() has said that there is one.
                failed = outcome.wait() && !outcome.result.ok() &&
                         outcome.result.error->kind == HttpErrorKind::ConnectionLost;
            }
            std::_Exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpClientHeaders, HeadersAreReplacedAndRemovedWithoutRegardToCase) {
    // No request is sent here; only the client's table of headers is looked at.
    HttpClient client("https://example.invalid/");
    client.setHeader("Accept", "application/json");
    client.setHeader("token", "abc");
    // An empty value replaces "abc" but keeps the header, so two headers remain; only
    // removeHeader() takes one away, after which header() gives nullopt rather than an empty
    // string.
    client.setHeader("TOKEN", "");
    EXPECT_EQ(client.header("Token"), "");
    EXPECT_EQ(client.headers().size(), 2u);
    client.removeHeader("accept");
    EXPECT_EQ(client.header("Accept"), std::nullopt);
    EXPECT_EQ(client.headers().size(), 1u);
}

}  // namespace
