/*
 * Tests a holder that keeps one request out at a time and passes on just the newest answer. A fake
 * server stores the completions and tasks it receives, so a test can answer late, out of order or
 * after a cancel. The holder is tied to a weak owner and to a screen's bag, and either of them
 * going away has to silence it.
 */
#include "app/Foundation/ZOPLatestRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"

namespace {

using Completion = std::function<void(int, const std::string&)>;
using Answers = std::vector<std::pair<int, std::string>>;

// A server call's stand-in: keeps each completion and task it was handed, to answer them in any order.
struct Server {
    std::vector<Completion> completions;
    std::vector<ZOPLatestRequest::Task> tasks;

    ZOPLatestRequest::Task call(Completion done) {
        completions.push_back(std::move(done));
        // A real task with an empty handler, made so that the tests can see whether the holder
        // cancelled it. Its index matches that of the completion.
        tasks.push_back(std::make_shared<net::HttpTask>("call", [](const net::HttpResult&) {}));
        return tasks.back();
    }
};

class LatestRequestTest : public ::testing::Test {
  protected:
    // The body runs before the members are destroyed, so callbacks still queued on the loop find
    // the server, bag and answers in place.
    ~LatestRequestTest() override { core::RunLoop::main().runUntilIdle(); }

    void send(ZOPLatestRequest& request) {
        request.send(
            std::weak_ptr<int>(owner), [this](Completion done) { return server.call(std::move(done)); },
            [this](int code, const std::string& text) { answers.emplace_back(code, text); });
    }

    // The sole strong reference. Resetting it plays the page being destroyed, since send() hands
    // over a weak pointer.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    Server server;
    ZOPScreenBag bag;
    Answers answers;
};

TEST_F(LatestRequestTest, ASendCancelsTheRequestBeforeAndOnlyTheLatestIsAnswered) {
    ZOPLatestRequest request{bag};
    EXPECT_EQ(request.task(), nullptr);
    send(request);
    send(request);
    ASSERT_EQ(server.tasks.size(), 2u);
    EXPECT_TRUE(server.tasks[0]->isCancelled());
    EXPECT_FALSE(server.tasks[1]->isCancelled());
    EXPECT_EQ(request.task(), server.tasks[1]);

    // The cancelled request's answer, whenever it comes, is dropped; the latest one arrives as it was given.
    server.completions[0](1, "old");
    EXPECT_TRUE(answers.empty());
    // A stale answer must leave the newer task in place, or that one could no longer be cancelled.
    EXPECT_EQ(request.task(), server.tasks[1]);
    server.completions[1](2, "new");
    EXPECT_EQ(answers, (Answers{{2, "new"}}));
    EXPECT_EQ(request.task(), nullptr);
}

TEST_F(LatestRequestTest, NothingArrivesOnceTheOwnerIsGoneAndTheHolderCancelsOnItsWayOut) {
    {
        ZOPLatestRequest request{bag};
        send(request);
    }
    ASSERT_EQ(server.tasks.size(), 1u);
    EXPECT_TRUE(server.tasks[0]->isCancelled());

    ZOPLatestRequest request{bag};
    send(request);
    // The holder itself is still alive here, so it is the expired owner alone that stops the
    // answer. The index is 1 because the scoped holder above used the first call.
    owner.reset();
    server.completions[1](3, "late");
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(request.task(), server.tasks[1]);
}

TEST_F(LatestRequestTest, ACancelledRequestIsNotAnsweredAndTheNextOneIs) {
    ZOPLatestRequest request{bag};
    request.cancel();  // nothing out: nothing to cancel
    send(request);
    request.cancel();
    ASSERT_EQ(server.tasks.size(), 1u);
    EXPECT_TRUE(server.tasks[0]->isCancelled());
    EXPECT_EQ(request.task(), nullptr);
    // The owner still exists, so the answer is dropped because of the cancel.
    server.completions[0](4, "cancelled");
    EXPECT_TRUE(answers.empty());

    send(request);
    server.completions[1](5, "again");
    EXPECT_EQ(answers, (Answers{{5, "again"}}));
}

TEST_F(LatestRequestTest, TheRequestOutIsInThePagesBagAndEndsWithIt) {
    ZOPLatestRequest request{bag};
    send(request);
    EXPECT_EQ(bag.count(), 1u);
    // Ending the bag cancels the task without the holder being asked.
    bag.end();
    ASSERT_EQ(server.tasks.size(), 1u);
    EXPECT_TRUE(server.tasks[0]->isCancelled());
    owner.reset();
    server.completions[0](6, "after the page");
    EXPECT_TRUE(answers.empty());
}

}  // namespace
