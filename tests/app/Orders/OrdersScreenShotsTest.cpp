/*
 * Writes pictures of the orders hub in its main conditions. The first test uses a running gateway
 * and a signed-in account for the filled lists, the second a scripted API for the empty and failed
 * ones. What is checked is that each screen is reached and its shot written; the picture itself is
 * not compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPOrdersViewController.h"
#include "gateway/lib/DemoOrders.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Waits for the loads alone; the caller settles the stage before taking a shot.
bool idle(const ZOPOrdersViewController& screen) {
    return qvtest::Resident::waitFor([&] {
        return std::none_of(screen.lists().begin(), screen.lists().end(),
                            [](const auto& list) { return list->isLoading(); });
    });
}

// Gives null unless the registry returns this type, so registerOrdersScreens() has to run first.
std::shared_ptr<ZOPOrdersViewController> make(const std::string& tohome) {
    return std::dynamic_pointer_cast<ZOPOrdersViewController>(
        ZOPScreenRegistry::shared().makeScreen("ZOPOrdersViewController", {{"tohome", tohome}}));
}

TEST(Shots, OrdersHubFromTheGateway) {
    registerOrdersScreens();
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    resident.startGateway();
    ASSERT_TRUE(resident.signIn(gw::DemoOrders::historyMobile));
    for (const auto& [tohome, name] :
         {std::pair<std::string, std::string>{"", "orders_hub_orders"}, {"N", "orders_hub_codes"}}) {
        auto screen = stage.push(make(tohome));
        ASSERT_TRUE(idle(*screen));
        stage.settle();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name));
        if (tohome.empty()) {
            screen->navTabBarController().itemDidSelectedWithIndex(1);
            stage.settle();
            EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_hub_recent"));
            screen->refound();
            stage.settle();
            // The refunds list is a screen of its own on top of the hub, so idle() does not cover
            // it and its load is awaited separately.
            auto* refunds = dynamic_cast<ZOPOrderTableViewController*>(stage.top());
            ASSERT_NE(refunds, nullptr);
            ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !refunds->isLoading(); }));
            stage.settle();
            EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_hub_refunds"));
        }
        // Removes the hub, and the refunds list where one was opened, before the next mode is
        // pushed.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST(Shots, OrdersHubEmptyAndFailedLists) {
    registerOrdersScreens();
    qvtest::Resident resident;
    apptest::ScriptedAPIManager api;
    qvtest::ScreenStage stage;
    auto screen = stage.push(make(""));
    // The answers below go by call number, so exactly three requests must be waiting. Number 1
    // fails, and it belongs to the tab selected for the second shot.
    ASSERT_EQ(api.calls.size(), 3u);
    api.succeed(0, nlohmann::json::array());
    api.fail(1);
    api.succeed(2, nlohmann::json::array());
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_hub_empty"));
    screen->navTabBarController().itemDidSelectedWithIndex(1);
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_hub_error"));
}

}  // namespace
