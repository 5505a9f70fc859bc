// The payment services' notices: one the merchant's server does not take goes again, each wait longer, until
// it is taken; it is kept on disk meanwhile, so that a program that ends and starts again still sends it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/JsonFile.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/OwedSendings.h"
#include "platform/services/PaymentNotice.h"
#include "platform/services/PaymentNoticeQueue.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

using core::RunLoop;
using services::PaymentNoticeQueue;

// The merchant's notify address at /notify, which refuses notices until told to take them, in the wallet's
// form or in WeChat Pay's by the notice's content type; and WeChat Pay's order query at /query, which names
// 2500 fen once it is told to answer.
class MerchantServer {
  public:
    MerchantServer() {
        loopback_.server().Post(
            "/notify", [this](const httplib::Request& request, httplib::Response& response) {
                const bool xml = request.get_header_value("Content-Type").find("xml") != std::string::npos;
                if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(200));
                std::lock_guard lock(mutex_);
                bodies_.push_back(request.body);
                asked_.push_back("notice");
                if (!taking_) {
                    response.set_content(xml ? "<xml><return_code>FAIL</return_code></xml>" : "fail",
                                         "text/plain");
                } else {
                    response.set_content(
                        xml ? "<xml><return_code><![CDATA[SUCCESS]]></return_code></xml>" : "success",
                        "text/plain");
                }
                RunLoop::main().post([] {});
            });
        loopback_.server().Get("/query", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            ++queries_;
            response.set_content(
                querying_ ? "<xml><return_code>SUCCESS</return_code><total_fee>2500</total_fee></xml>"
                          : "<xml><return_code>FAIL</return_code></xml>",
                "text/xml");
            RunLoop::main().post([] {});
        });
        loopback_.server().Get("/orders", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            asked_.push_back("orders");
            response.set_content("[]", "application/json");
            RunLoop::main().post([] {});
        });
        loopback_.start();
        url_ = loopback_.origin();
    }
    std::string url(const std::string& path) const { return url_ + path; }
    // Goes away, and comes back on the same address.
    void stop() { loopback_.stop(); }
    void comeBack() { loopback_.start(loopback_.port()); }
    // Answers notices a fifth of a second late: time enough for a request sent beside one to arrive first.
    void answerSlowly() { slow_ = true; }
    // What was asked of the server, in order: "notice", "orders".
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    std::vector<std::string> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    int queries() {
        std::lock_guard lock(mutex_);
        return queries_;
    }
    void take() {
        std::lock_guard lock(mutex_);
        taking_ = true;
    }
    void answerQueries() {
        std::lock_guard lock(mutex_);
        querying_ = true;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> asked_;
    std::atomic<bool> slow_{false};
    std::string url_;
    int queries_ = 0;
    bool taking_ = false;
    bool querying_ = false;
    qvtest::LoopbackServer loopback_;
};

class PaymentNoticeQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().setEpochSeconds(1760000000);
        folder = core::DataFolder::file("notice-queue-test");
        std::filesystem::create_directories(folder);
        path = folder + "/payment-notices.json";
    }
    void TearDown() override {
        RunLoop::main().reset();
        net::OwedSendings::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
        std::filesystem::remove_all(folder);
    }
    // A wallet notice to the merchant server, of the merchant's trade `trade`.
    nlohmann::json walletNotice(const std::string& body, const std::string& trade = "T0") const {
        return {{"url", server.url("/notify")},
                {"contentType", "application/x-www-form-urlencoded; charset=utf-8"},
                {"body", body},
                {"service", "wallet"},
                {"trade", trade}};
    }
    // What the program is told of notices taken late.
    std::vector<nlohmann::json> told;
    core::ObserverToken telling = core::NotificationCenter::defaultCenter().addObserver(
        PaymentNoticeQueue::kTakenLateNotification,
        [this](const core::Notification& notice) { told.push_back(notice.userInfo); });
    // Waits until the queue has answered `attempts` sendings of its only notice that were not taken.
    static bool waitForAttempts(PaymentNoticeQueue& queue, int attempts) {
        return RunLoop::main().waitUntil(
            [&] {
                const auto pending = queue.pending();
                return pending.size() == 1 && pending.front()["attempts"] == attempts;
            },
            30.0);
    }
    // Waits until the queue holds nothing.
    static bool waitForNone(PaymentNoticeQueue& queue) {
        return RunLoop::main().waitUntil([&] { return queue.pending().empty(); }, 30.0);
    }
    // The notices in the file.
    nlohmann::json stored() const {
        PaymentNoticeQueue reader(path);
        return reader.pending();
    }

    MerchantServer server;
    std::string folder;
    std::string path;
};

TEST_F(PaymentNoticeQueueTest, TheWaitsGrowAndStopGrowingAtTenMinutes) {
    const std::vector<std::pair<int, double>> waits = {{1, 5},   {2, 10},  {3, 20},  {4, 40},
                                                       {7, 320}, {8, 600}, {30, 600}};
    for (const auto& [attempts, seconds] : waits)
        EXPECT_DOUBLE_EQ(PaymentNoticeQueue::waitAfter(attempts), seconds) << attempts;
}

TEST_F(PaymentNoticeQueueTest, ANoticeNotTakenGoesAgainAfterEachWaitUntilTaken) {
    PaymentNoticeQueue queue(path);
    std::vector<bool> firstAnswers;
    queue.add(walletNotice("notify_id=N1&out_trade_no=T1"),
              [&](bool taken) { firstAnswers.push_back(taken); });
    ASSERT_TRUE(waitForAttempts(queue, 1));
    EXPECT_EQ(firstAnswers, std::vector<bool>{false}) << "the first sending's answer is told once";

    // Each wait, 5 s, 10 s, 20 s, ends with one more sending, and none comes sooner.
    for (int attempts = 1; attempts <= 3; ++attempts) {
        const double wait = PaymentNoticeQueue::waitAfter(attempts);
        RunLoop::main().advance(wait - 0.5);
        RunLoop::main().runPending();
        EXPECT_EQ(server.bodies().size(), static_cast<std::size_t>(attempts)) << "sent before its wait";
        RunLoop::main().advance(0.5);
        ASSERT_TRUE(waitForAttempts(queue, attempts + 1));
        EXPECT_EQ(stored().size(), 1u) << "kept on disk while not taken";
    }
    server.take();
    RunLoop::main().advance(PaymentNoticeQueue::waitAfter(4));
    ASSERT_TRUE(waitForNone(queue));
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 5u);
    for (const auto& body : bodies)
        EXPECT_EQ(body, "notify_id=N1&out_trade_no=T1") << "a repeat says the same";
    EXPECT_TRUE(stored().empty()) << "a notice taken is forgotten on disk too";
    EXPECT_EQ(firstAnswers.size(), 1u);
    // Nothing goes again once taken.
    RunLoop::main().advance(3600);
    RunLoop::main().runPending();
    EXPECT_EQ(server.bodies().size(), 5u);
}

TEST_F(PaymentNoticeQueueTest, ANoticeOwedWhenTheProgramEndedGoesWhenItStartsAgain) {
    {
        PaymentNoticeQueue before(path);
        before.add(walletNotice("notify_id=N2&out_trade_no=T2"), nullptr);
        // Kept before its first sending is answered.
        EXPECT_EQ(stored().size(), 1u);
        ASSERT_TRUE(waitForAttempts(before, 1));
    }  // the program ends with the notice owed
    EXPECT_EQ(server.bodies().size(), 1u);

    server.take();
    PaymentNoticeQueue after(path);
    const auto kept = after.pending();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front()["attempts"], 1);
    after.resume();  // at start-up, without waiting
    ASSERT_TRUE(waitForNone(after));
    ASSERT_EQ(server.bodies().size(), 2u);
    EXPECT_EQ(server.bodies().back(), "notify_id=N2&out_trade_no=T2");
    EXPECT_TRUE(stored().empty());
}

// A notice that found the merchant's server away, or that a program which ended left owing, goes as soon as
// the program asks that server anything again, and reaches it first: what the program asked waits for it. The
// program hears that the merchant took it late.
TEST_F(PaymentNoticeQueueTest, ANoticeOwedToAServerThatWasAwayGoesAheadOfTheFirstThingAskedOfIt) {
    for (const bool programEnded : {false, true}) {
        SCOPED_TRACE(programEnded ? "left owing by a program that ended" : "found the server away");
        PaymentNoticeQueue::shared().resetForTesting();
        std::filesystem::remove(path);
        told.clear();
        server.stop();
        auto queue = std::make_unique<PaymentNoticeQueue>(path);
        queue->add(walletNotice("notify_id=N5", "T5"), nullptr);
        ASSERT_TRUE(waitForAttempts(*queue, 1));
        const std::size_t askedBefore = server.asked().size();
        server.comeBack();
        server.take();
        server.answerSlowly();
        if (programEnded) {
            queue = std::make_unique<PaymentNoticeQueue>(path);
            queue->resume();  // at start-up
        }
        net::HttpClient client;
        bool answered = false;
        client.get(server.url("/orders"), [&](const net::HttpResult& result) { answered = result.ok(); });
        ASSERT_TRUE(RunLoop::main().waitUntil([&] { return answered; }, 30.0));
        const auto asked = server.asked();
        EXPECT_EQ(std::vector<std::string>(asked.begin() + static_cast<long>(askedBefore), asked.end()),
                  (std::vector<std::string>{"notice", "orders"}));
        ASSERT_TRUE(waitForNone(*queue));
        EXPECT_EQ(told, (std::vector<nlohmann::json>{{{"service", "wallet"}, {"trade", "T5"}}}));
    }
}

// A notice on its way to the merchant's server holds what the program asks the server meanwhile: the server
// hears of the payment first. A notice taken at its first sending is no news to the program.
TEST_F(PaymentNoticeQueueTest, WhatTheProgramAsksWhileANoticeIsOnItsWayWaitsForIt) {
    server.take();
    server.answerSlowly();
    PaymentNoticeQueue queue(path);
    bool taken = false;
    queue.add(walletNotice("notify_id=N8", "T8"), [&](bool answer) { taken = answer; });
    net::HttpClient client;
    bool answered = false;
    client.get(server.url("/orders"), [&](const net::HttpResult& result) { answered = result.ok(); });
    ASSERT_TRUE(RunLoop::main().waitUntil([&] { return answered; }, 30.0));
    EXPECT_EQ(server.asked(), (std::vector<std::string>{"notice", "orders"}));
    EXPECT_TRUE(taken);
    EXPECT_TRUE(told.empty());
}

// A payer who pays a trade again makes the notice of the first payment go at once, not at its next try; the
// payment service hears when it was answered.
TEST_F(PaymentNoticeQueueTest, ANoticeOfATradePaidAgainGoesAtOnce) {
    PaymentNoticeQueue queue(path);
    queue.add(walletNotice("notify_id=N6", "T6"), nullptr);
    queue.add(walletNotice("notify_id=N7", "T7"), nullptr);
    ASSERT_TRUE(RunLoop::main().waitUntil(
        [&] {
            const auto pending = queue.pending();
            return pending.size() == 2 && pending[0]["attempts"] == 1 && pending[1]["attempts"] == 1;
        },
        30.0));
    server.take();
    int answered = 0;
    queue.sendNow("wallet", "T6", [&] { ++answered; });
    ASSERT_TRUE(RunLoop::main().waitUntil([&] { return answered == 1; }, 30.0));
    const auto pending = queue.pending();
    ASSERT_EQ(pending.size(), 1u) << "only the trade paid again";
    EXPECT_EQ(pending.front()["trade"], "T7");
    EXPECT_EQ(server.bodies().back(), "notify_id=N6");
    EXPECT_EQ(told, (std::vector<nlohmann::json>{{{"service", "wallet"}, {"trade", "T6"}}}));
    // Nothing kept of a trade, or of that trade at another service: the caller goes on at once.
    queue.sendNow("wallet", "T6", [&] { ++answered; });
    queue.sendNow("wechat", "T7", [&] { ++answered; });
    RunLoop::main().runPending();
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(server.bodies().size(), 3u);
}

// WeChat Pay makes its notice once its order query names the amount; until then nothing goes, and once made
// every sending says the same, with the same ids.
TEST_F(PaymentNoticeQueueTest, WeChatsNoticeWaitsForItsAmountAndThenSaysTheSameEachTime) {
    core::Settings::shared().setForTesting({{"wechatMerchantKey", "merchant-key"}});
    PaymentNoticeQueue queue(path);
    queue.add(services::PaymentNotice::wechatNotice(server.url("/query"), server.url("/notify"),
                                                    "wx0123456789abcdef", "1900000109", "wx2017"),
              nullptr);
    ASSERT_TRUE(waitForAttempts(queue, 1));
    EXPECT_EQ(server.queries(), 1);
    EXPECT_TRUE(server.bodies().empty()) << "no notice without its amount";

    server.answerQueries();
    RunLoop::main().advance(PaymentNoticeQueue::waitAfter(1));
    ASSERT_TRUE(waitForAttempts(queue, 2));
    RunLoop::main().advance(PaymentNoticeQueue::waitAfter(2));
    ASSERT_TRUE(waitForAttempts(queue, 3));
    server.take();
    RunLoop::main().advance(PaymentNoticeQueue::waitAfter(3));
    ASSERT_TRUE(waitForNone(queue));
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_NE(bodies.front().find("<total_fee><![CDATA[2500]]></total_fee>"), std::string::npos)
        << bodies.front();
    EXPECT_NE(bodies.front().find("<transaction_id>"), std::string::npos);
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2], bodies[0]);
}

TEST_F(PaymentNoticeQueueTest, ANoticeRefusedForADayIsGivenUp) {
    PaymentNoticeQueue queue(path);
    queue.add(walletNotice("notify_id=N3"), nullptr);
    ASSERT_TRUE(waitForAttempts(queue, 1));
    RunLoop::main().advance(PaymentNoticeQueue::waitAfter(1));
    ASSERT_TRUE(waitForAttempts(queue, 2));
    RunLoop::main().setEpochSeconds(RunLoop::main().epochSeconds() + PaymentNoticeQueue::kGiveUpAfterSeconds);
    RunLoop::main().advance(PaymentNoticeQueue::waitAfter(2));
    ASSERT_TRUE(waitForNone(queue));
    EXPECT_EQ(server.bodies().size(), 3u);
    EXPECT_TRUE(stored().empty());
}

// What a damaged file holds is left out; the store goes on with the notices it can read.
TEST_F(PaymentNoticeQueueTest, AKeptNoticeWithoutAddressOrContentIsLeftOut) {
    ASSERT_TRUE(core::JsonFile::write(
        path, {{"notices",
                {{{"id", "a"},
                  {"url", server.url("/notify")},
                  {"contentType", "text/plain"},
                  {"attempts", 2},
                  {"since", 1.0}},
                 {{"id", "b"}, {"contentType", "text/plain"}, {"body", "x"}, {"attempts", 2}, {"since", 1.0}},
                 {{"id", "c"},
                  {"url", server.url("/notify")},
                  {"contentType", "text/plain"},
                  {"body", "notify_id=N4"},
                  {"attempts", 2},
                  {"since", 1.0}},
                 "not a notice"}}}));
    PaymentNoticeQueue queue(path);
    const auto kept = queue.pending();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front()["id"], "c");
}

}  // namespace
