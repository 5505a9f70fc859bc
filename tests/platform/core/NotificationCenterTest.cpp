/*
 * Exercises the notification centre through its public calls: an observer is added with a handler
 * that appends to a local trace or counter, a notification is posted, and the trace shows who
 * heard it and in what order. Registration lasts as long as the returned token, so each test keeps
 * tokens in locals and ends a registration by resetting or destroying one. The run loop is
 * declared before the centre, because the centre is built on it and postAsync delivers only when
 * that loop is run.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

using core::Notification;
using core::NotificationCenter;
using core::ObserverToken;
using core::RunLoop;

TEST(NotificationCenter, DeliversByNameAndSenderInTheOrderObserversWereAdded) {
    RunLoop loop;
    NotificationCenter center(loop);
    std::string trace;
    int sender = 0;
    int other = 0;
    // An empty name matches each notification, and an observer added without a sender hears any
    // sender. The first post therefore reaches a, b and the catch-all ("a1", "b", "*Change"),
    // while the second, from &other, skips b.
    auto a = center.addObserver("Change",
                                [&](const Notification& n) { trace += "a" + n.userInfo.value("v", ""); });
    auto b = center.addObserver(
        "Change", [&](const Notification&) { trace += "b"; }, &sender);
    auto all = center.addObserver("", [&](const Notification& n) { trace += "*" + n.name; });
    auto c = center.addObserver("Other", [&](const Notification&) { trace += "c"; });

    center.post("Change", {{"v", "1"}}, &sender);
    EXPECT_EQ(trace, "a1b*Change");
    trace.clear();
    center.post("Change", {{"v", "2"}}, &other);
    EXPECT_EQ(trace, "a2*Change");
}

TEST(NotificationCenter, ObserverRemovedDuringAPostIsNotCalledAfterwards) {
    RunLoop loop;
    NotificationCenter center(loop);
    std::string trace;
    // Declared before the first observer because that handler captures it by reference; it is
    // filled in before the first post.
    ObserverToken second;
    ObserverToken first = center.addObserver("N", [&](const Notification&) {
        trace += "1";
        second.reset();  // the later observer of this very post
    });
    second = center.addObserver("N", [&](const Notification&) { trace += "2"; });
    ObserverToken added;
    auto third = center.addObserver("N", [&](const Notification&) {
        trace += "3";
        // The isActive check keeps the second post from adding another observer: the first post
        // gives "13", the second appends "134".
        if (!added.isActive()) added = center.addObserver("N", [&](const Notification&) { trace += "4"; });
    });
    center.post("N");
    EXPECT_EQ(trace, "13");  // 2 was removed; 4 was added during the post and waits for the next one
    center.post("N");
    EXPECT_EQ(trace, "13134");
}

TEST(NotificationCenter, ObserverMayRemoveItselfWhileRunning) {
    RunLoop loop;
    NotificationCenter center(loop);
    int calls = 0;
    // An optional lets the handler destroy the token object itself, not just reset it.
    std::optional<ObserverToken> self;
    self = center.addObserver("N", [&](const Notification&) {
        ++calls;
        self.reset();  // destroys the token, and with it the observer's handler registration
    });
    center.post("N");
    center.post("N");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, TokenRemovesOnDestructionAndMayOutliveTheCentre) {
    RunLoop loop;
    int calls = 0;
    ObserverToken kept;
    {
        NotificationCenter center(loop);
        {
            auto token = center.addObserver("N", [&](const Notification&) { ++calls; });
            EXPECT_EQ(center.observerCount(), 1u);
        }
        EXPECT_EQ(center.observerCount(), 0u);
        center.post("N");
        kept = center.addObserver("N", [&](const Notification&) { ++calls; });
        // Moving hands the registration over without ending it: the source turns inactive while
        // the count stays at 1. Moving it back lets kept outlive the inner block, and with it the
        // centre.
        ObserverToken moved = std::move(kept);
        EXPECT_FALSE(kept.isActive());
        EXPECT_EQ(center.observerCount(), 1u);
        kept = std::move(moved);
    }
    kept.reset();  // the centre is gone: nothing to do, nothing to crash
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, PostAsyncDeliversOnTheNextLoopTurnFromAnyThread) {
    RunLoop loop;
    NotificationCenter center(loop);
    std::vector<std::string> seen;
    auto token = center.addObserver("", [&](const Notification& n) { seen.push_back(n.name); });
    center.postAsync("First");
    std::thread worker([&] { center.postAsync("FromWorker", {{"k", 1}}); });
    // Joining before the loop runs fixes the order of the two queued posts. Handlers run inside
    // runPending on this thread, so seen needs no lock.
    worker.join();
    EXPECT_TRUE(seen.empty());
    loop.runPending();
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "FromWorker"}));
}

TEST(NotificationCenter, PostAsyncAfterTheCentreIsGoneDeliversNothing) {
    RunLoop loop;
    int calls = 0;
    {
        NotificationCenter center(loop);
        auto token = center.addObserver("N", [&](const Notification&) { ++calls; });
        center.postAsync("N");
        token.reset();
    }
    loop.runPending();
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, ObserverMayDestroyTheCentreDuringAPost) {
    RunLoop loop;
    // Held by pointer so that a handler can destroy the centre while its post is still running;
    // both tokens are then reset after it is gone.
    auto center = std::make_unique<NotificationCenter>(loop);
    std::string trace;
    auto first = center->addObserver("N", [&](const Notification&) {
        trace += "1";
        center.reset();
    });
    auto second = center->addObserver("N", [&](const Notification&) { trace += "2"; });
    center->post("N");
    EXPECT_EQ(trace, "12");  // observers registered when the post began still hear it
    first.reset();
    second.reset();
}
