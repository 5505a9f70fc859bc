#include "app/Foundation/ZOPScreenBag.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseCollectionViewController.h"
#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace {

class ScreenBagTest : public ::testing::Test {
  protected:
    void SetUp() override { loop().runUntilIdle(5); }
    void TearDown() override { loop().runUntilIdle(5); }
    static core::RunLoop& loop() { return core::RunLoop::main(); }
};

// A screen that starts one of each kind of work and writes what reaches it into `log`, through the guard.
template <class Base>
class BusyScreen : public Base {
  public:
    using Base::Base;

    void start(std::vector<std::string>& log) {
        auto self = this->weak_from_this();
        request = this->bag().add(std::make_shared<net::HttpTask>(
            "https://gateway.test/",
            core::guard(self, [this, &log](const net::HttpResult&) { log.push_back("request " + name); })));
        this->bag().add(core::Timer::scheduled(
            1.0, true, core::guard(self, [this, &log](core::Timer&) { log.push_back("timer " + name); })));
        this->bag().add(core::NotificationCenter::defaultCenter().addObserver(
            "bag.test", core::guard(self, [this, &log](const core::Notification&) {
                log.push_back("observer " + name);
            })));
        this->bag().addDelayed(core::MainQueue::after(
            2.0, core::guard(self, [this, &log] { log.push_back("delayed " + name); })));
    }

    std::string name = "screen";
    std::shared_ptr<net::HttpTask> request;
};

template <class Screen>
void checkWorkEndsWithTheScreen(std::shared_ptr<Screen> screen) {
    std::vector<std::string> log;
    screen->start(log);
    EXPECT_EQ(screen->bag().count(), 4u);
    core::NotificationCenter::defaultCenter().post("bag.test");
    EXPECT_EQ(log, std::vector<std::string>{"observer screen"}) << "work reaches a living screen";

    const std::weak_ptr<net::HttpTask> request = screen->request;
    screen->request.reset();
    const std::size_t observersBefore = core::NotificationCenter::defaultCenter().observerCount();
    screen.reset();
    EXPECT_EQ(core::NotificationCenter::defaultCenter().observerCount(), observersBefore - 1);
    core::NotificationCenter::defaultCenter().post("bag.test");
    core::RunLoop::main().advance(5.0);
    EXPECT_EQ(log, std::vector<std::string>{"observer screen"}) << "nothing reaches a closed screen";
    EXPECT_TRUE(request.expired()) << "the cancelled request delivered its completion and was let go";
}

TEST_F(ScreenBagTest, EveryBaseScreenEndsItsWorkWithIt) {
    checkWorkEndsWithTheScreen(std::make_shared<BusyScreen<ZOPBaseViewController>>());
    checkWorkEndsWithTheScreen(std::make_shared<BusyScreen<ZOPBaseTableViewController>>());
    checkWorkEndsWithTheScreen(std::make_shared<BusyScreen<ZOPBaseCollectionViewController>>(
        std::make_shared<ui::CollectionViewFlowLayout>()));
}

TEST_F(ScreenBagTest, EndingCancelsTheRequestAndItsBlockSeesTheCancellation) {
    ZOPScreenBag bag;
    std::optional<net::HttpResult> result;
    auto request = bag.add(std::make_shared<net::HttpTask>(
        "https://gateway.test/", [&result](const net::HttpResult& r) { result = r; }));
    bag.end();
    EXPECT_TRUE(request->isCancelled());
    loop().runPending();
    ASSERT_TRUE(result.has_value()) << "an unguarded block still runs, with the cancelled error";
    EXPECT_EQ(bag.count(), 0u);
}

TEST_F(ScreenBagTest, WorkThatEndedByItselfLeavesTheBag) {
    ZOPScreenBag bag;
    int fired = 0;
    bag.add(core::Timer::scheduled(1.0, false, [&fired](core::Timer&) { ++fired; }));
    bag.addDelayed(core::MainQueue::after(1.0, [&fired] { ++fired; }));
    auto done =
        bag.add(std::make_shared<net::HttpTask>("https://gateway.test/", [](const net::HttpResult&) {}));
    done->cancel();
    EXPECT_EQ(bag.count(), 2u) << "a finished request is not running";
    loop().advance(1.5);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(bag.count(), 0u);
    bag.add(std::shared_ptr<core::Timer>());  // null entries are ignored
    bag.add(core::ObserverToken());
    EXPECT_EQ(bag.count(), 0u);
}

}  // namespace
