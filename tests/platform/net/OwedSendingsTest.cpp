// A sending owed to a server (a payment notice that found it away) reaches it before anything else the
// program asks of it once it is back: the request that finds it owed starts it and waits, with every request
// made meanwhile, until it has its answer.
#include "platform/net/OwedSendings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/LocalServerTest.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

using core::RunLoop;
using net::HttpClient;
using net::HttpResult;
using net::OwedSendings;
using nettest::eventually;

// A server that notes when each request began and ended; the notice takes a fifth of a second to answer, time
// enough for a request sent beside it to arrive first.
class Server {
  public:
    Server() {
        loopback_.server().Post("/notice", [this](const httplib::Request&, httplib::Response& response) {
            note("notice begun");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            response.set_content("success", "text/plain");
            note("notice answered");
        });
        loopback_.server().Post("/cancel", [this](const httplib::Request&, httplib::Response& response) {
            note("cancel");
            response.set_content("ok", "text/plain");
        });
        loopback_.start();
    }
    std::string url(const std::string& path) const { return loopback_.origin() + path; }
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void stop() { loopback_.stop(); }

  private:
    void note(const std::string& what) {
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(what);
        }
        RunLoop::main().post([] {});
    }
    std::mutex mutex_;
    std::vector<std::string> seen_;
    qvtest::LoopbackServer loopback_;
};

class OwedSendingsTest : public ::testing::Test {
  protected:
    void SetUp() override { OwedSendings::shared().resetForTesting(); }
    void TearDown() override {
        OwedSendings::shared().resetForTesting();
        RunLoop::main().runUntilIdle();
    }

    // The notice as its sender makes it: POSTed by a client of owed sendings; `answered` hears whether the
    // server answered, then the requests waiting for it go.
    OwedSendings::Sending notice(std::function<void(bool answered)> answered = nullptr) {
        return [this, answered](std::function<void()> done) {
            ++sendings;
            auto sender = std::make_shared<HttpClient>();
            sender->setMakesOwedSendings(true);
            sender->postText(server.url("/notice"), "notify_id=N1", "text/plain",
                             [sender, answered, done](const HttpResult& result) {
                                 if (answered) answered(result.response.status != 0);
                                 done();
                             });
        };
    }
    // The program's own request, as a screen asks the server.
    void cancel(std::vector<HttpResult>& results) {
        client.postText(server.url("/cancel"), "orderId=7", "text/plain",
                        [&results](const HttpResult& result) { results.push_back(result); });
    }

    Server server;
    HttpClient client;
    int sendings = 0;
};

TEST_F(OwedSendingsTest, WhatIsOwedReachesTheServerBeforeTheRequestThatFindsItOwed) {
    auto& owed = OwedSendings::shared();
    const auto id = owed.add(server.url("/notice"), notice());
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(owed.isKept(id));
    RunLoop::main().advance(60);
    EXPECT_EQ(sendings, 0) << "kept until the server is asked something";

    std::vector<HttpResult> results;
    cancel(results);
    cancel(results);  // asked meanwhile: it waits as well, and starts nothing more
    EXPECT_FALSE(owed.isKept(id));
    ASSERT_TRUE(eventually([&] { return results.size() == 2; }));
    EXPECT_EQ(sendings, 1);
    EXPECT_TRUE(results[0].ok() && results[1].ok());
    EXPECT_EQ(server.seen(),
              (std::vector<std::string>{"notice begun", "notice answered", "cancel", "cancel"}));

    // Nothing is owed any more: a request goes at once.
    cancel(results);
    ASSERT_TRUE(eventually([&] { return results.size() == 3; }));
    EXPECT_EQ(sendings, 1);
}

TEST_F(OwedSendingsTest, ATimedTryHoldsTheRequestsMadeWhileItIsOnItsWay) {
    auto& owed = OwedSendings::shared();
    const auto id = owed.add(server.url("/notice"), notice());
    owed.start(id);
    EXPECT_EQ(sendings, 1);
    ASSERT_TRUE(eventually([&] { return !server.seen().empty(); }));
    std::vector<HttpResult> results;
    cancel(results);
    ASSERT_TRUE(eventually([&] { return results.size() == 1; }));
    EXPECT_EQ(server.seen(), (std::vector<std::string>{"notice begun", "notice answered", "cancel"}));
    owed.start(id);
    EXPECT_EQ(sendings, 1) << "a sending starts once";
}

// While the server stays away, each request costs one try of what is owed, which is kept again when it found
// nobody; no request waits longer than that try.
TEST_F(OwedSendingsTest, WhileTheServerIsAwayEachRequestTriesWhatIsOwedOnce) {
    server.stop();
    auto& owed = OwedSendings::shared();
    std::function<void(bool)> keepAgain = [&](bool answered) {
        if (!answered) owed.add(server.url("/notice"), notice(keepAgain));
    };
    owed.add(server.url("/notice"), notice(keepAgain));
    std::vector<HttpResult> results;
    for (int request = 1; request <= 3; ++request) {
        cancel(results);
        ASSERT_TRUE(eventually([&] { return results.size() == static_cast<std::size_t>(request); }));
        EXPECT_FALSE(results.back().ok()) << "the server is away";
        EXPECT_EQ(sendings, request);
    }
}

TEST_F(OwedSendingsTest, ASendingForgottenOrForAnotherServerHoldsNothing) {
    auto& owed = OwedSendings::shared();
    const auto forgotten = owed.add(server.url("/notice"), notice());
    owed.remove(forgotten);
    EXPECT_FALSE(owed.isKept(forgotten));
    const auto elsewhere = owed.add("http://127.0.0.1:9/notify", notice());
    EXPECT_EQ(owed.add("quilvane://order?id=1", notice()), 0u) << "not a server";
    std::vector<HttpResult> results;
    cancel(results);
    ASSERT_TRUE(eventually([&] { return results.size() == 1; }));
    EXPECT_EQ(sendings, 0);
    EXPECT_TRUE(owed.isKept(elsewhere));
    EXPECT_EQ(server.seen(), std::vector<std::string>{"cancel"});
}

}  // namespace
