/*
 * Checks that setting a parcel's state stores it and posts a notification on each call, and that
 * the door-delivery address is mapped from JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Model/ZOPPackage.h"
#include "platform/core/NotificationCenter.h"

namespace {

TEST(ZOPPackage, SettingTheStateTellsTheParcelScreensEvenWhenUnchanged) {
    std::vector<core::Notification> posted;
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        kZOPPackageStateChangeNotify, [&](const core::Notification& n) { posted.push_back(n); });
    ZOPPackage parcel;
    parcel.id = 31;
    parcel.zop_setState("delivering");
    // Repeating the word must not be swallowed as "no change"; two calls give two notices.
    parcel.zop_setState("delivering");
    EXPECT_EQ(parcel.state, "delivering");
    ASSERT_EQ(posted.size(), 2u);
    // With no sender object, the id inside userInfo is what identifies the parcel to a listener.
    EXPECT_EQ(posted[1].object, nullptr);
    EXPECT_EQ(posted[1].userInfo["order"]["id"], 31) << "parcels travel under \"order\" too";
    EXPECT_EQ(posted[1].userInfo["order"]["state"], "delivering");
}

TEST(ZOPPackage, MapsTheDoorDeliveryAddress) {
    auto parcel = ZOPPackage::fromJSON(nlohmann::json::parse(
        R"({"id": 31, "tohome": "Y", "packageExpress": {"id": 4, "express": "1幢101"}, "expect_time": "1700000000"})"));
    ASSERT_TRUE(parcel);
    ASSERT_TRUE(parcel->packageExpress);
    EXPECT_EQ(parcel->packageExpress->express, "1幢101");
    // The time arrives as text and is stored as a number.
    EXPECT_EQ(parcel->expect_time, 1700000000);
}

}  // namespace
