/*
 * Checks the states that the program derives for an item (ZOPTeam) and a shop (ZOPPartner) from
 * inputs held outside the model: the device clock plus the server offset, the current point, the
 * city and the last position. The tests set those inputs through shared singletons and the
 * residentstate helpers, build the models by hand and read the derived value back. The fixture
 * records the object of each courier state notification, which tells a silent store from a
 * broadcast one.
 */
#include "app/Manager/ZOPResidentState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/resident/Resident.h"

namespace {

class ZOPResidentStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        token_ = core::NotificationCenter::defaultCenter().addObserver(
            kVUZPartnerExpressStatusChangeNotification,
            [this](const core::Notification& n) { posted_.push_back(n.object); });
    }

    qvtest::Resident resident_;
    // Addresses are kept only to compare identity with a shop; nothing here owns or dereferences
    // them.
    std::vector<const void*> posted_;
    // Declared last and therefore destroyed first, while posted_, which the observer writes to,
    // still exists.
    core::ObserverToken token_;
};

// An item on sale from 100 to 200 with stock left, which any buyer can put in the cart.
ZOPTeam onSale() {
    // A clock of 150 falls inside this sale, and 3 of 10 leaves stock, so nothing but the field a
    // test changes can move the state away from 4.
    ZOPTeam team;
    team.begin_time = 100;
    team.expire_time = 200;
    team.max_number = 10;
    team.now_number = 3;
    return team;
}

std::shared_ptr<ZOPPartner> flashSaleShop() {
    auto shop = std::make_shared<ZOPPartner>();
    shop->id = 9;
    shop->vuz = 1;
    return shop;
}

TEST_F(ZOPResidentStateTest, TeamStateUsesTheDeviceClockInWholeSecondsPlusTheServerOffset) {
    // The fraction is cut, not rounded: 1000 + 50 = 1050. Rounding up would give 1051, and the
    // second case would read 4 instead of 0.
    core::RunLoop::main().setEpochSeconds(1000.9);
    ZOPSettings::sharedInstance().setServerTime(50);  // the server is 50 s ahead: now is 1050
    const struct {
        std::int64_t begin;
        std::int64_t expire;
        // Both ends belong to the sale: at 1050 a begin of 1050 and an expire of 1050 both give 4,
        // while a begin of 1051 gives 0 and an expire of 1049 gives 1.
        std::int64_t state;
    } cases[] = {{1050, 2000, 4}, {1051, 2000, 0}, {0, 1050, 4}, {0, 1049, 1}};
    for (const auto& c : cases) {
        ZOPTeam team = onSale();
        team.begin_time = c.begin;
        team.expire_time = c.expire;
        EXPECT_EQ(ZOPResidentState::teamState(team), c.state) << c.begin << " - " << c.expire;
    }
    // The new offset replaces the old one: 1000 - 60 = 940 lies before the begin of 950. Adding
    // both offsets would give 990 and a running sale.
    ZOPSettings::sharedInstance().setServerTime(-60);  // behind: now is 940
    ZOPTeam team = onSale();
    team.begin_time = 950;
    team.expire_time = 2000;
    EXPECT_EQ(ZOPResidentState::teamState(team), 0);
}

TEST_F(ZOPResidentStateTest, TeamStateFollowsTheCurrentPointsCourierArea) {
    core::RunLoop::main().setEpochSeconds(150);
    ZOPTeam team = onSale();
    team.vuz = 1;
    EXPECT_EQ(ZOPResidentState::teamState(team), 4) << "no point: no courier area";
    residentstate::setPoint(1);
    EXPECT_EQ(ZOPResidentState::teamState(team), 3);
    team.support_express = 1;
    EXPECT_EQ(ZOPResidentState::teamState(team), 4);
}

TEST_F(ZOPResidentStateTest, ShopCourierStateIsTakenFromThePointOnFirstReadAndKept) {
    auto early = flashSaleShop();
    EXPECT_EQ(ZOPResidentState::is_express(*early), 0) << "no point yet";
    residentstate::setPoint(1);
    EXPECT_EQ(ZOPResidentState::is_express(*early), 0) << "kept after the first read";

    // A new shop object starts at -1, meaning not decided yet, so its first read takes the point
    // that is current by then.
    auto later = flashSaleShop();
    EXPECT_EQ(later->rawIs_express, -1);
    EXPECT_EQ(ZOPResidentState::is_express(*later), 1);
    EXPECT_EQ(later->rawIs_express, 1);
    EXPECT_TRUE(posted_.empty()) << "the first read stores silently";
}

TEST_F(ZOPResidentStateTest, ShopSettingTheCourierStateBroadcastsOnlyRealChangesOfAFlashSaleShop) {
    auto shop = std::make_shared<ZOPPartner>();
    shop->setIs_express(1);
    EXPECT_EQ(shop->rawIs_express, -1) << "not a flash-sale shop: not stored";
    EXPECT_TRUE(posted_.empty());

    auto flash = flashSaleShop();
    flash->setIs_express(1);
    EXPECT_EQ(ZOPResidentState::is_express(*flash), 1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], flash.get()) << "the shop is the notification's object";

    flash->setIs_express(1);
    EXPECT_EQ(posted_.size(), 1u) << "same value: nothing";
    // Going from 1 to -1 counts as a change too, hence the second notification, and it makes the
    // shop undecided again.
    flash->setIs_express(-1);
    EXPECT_EQ(posted_.size(), 2u);
    residentstate::setPoint(1);
    EXPECT_EQ(ZOPResidentState::is_express(*flash), 1) << "after -1 the next read follows the point";
}

TEST_F(ZOPResidentStateTest, ShopFlashSaleShopInTheCourierAreaUsesTheCitysFeeAndThreshold) {
    residentstate::setCity(9, "杭州", "8", "99");
    const struct {
        std::int64_t vuz;
        std::int64_t isExpress;
        const char* fee;
        const char* threshold;
    } cases[] = {{1, 1, "8", "99"}, {1, 0, "5", "40"}, {0, 1, "5", "40"}, {0, 0, "5", "40"}};
    // The raw field is written directly, so neither the current point nor a broadcast plays a
    // part. Only vuz 1 together with express 1 picks the city's 8 and 99 over the shop's own 5 and
    // 40.
    for (const auto& c : cases) {
        ZOPPartner shop;
        shop.vuz = c.vuz;
        shop.rawIs_express = c.isExpress;
        shop.rawDelivery_fee = "5";
        shop.rawDelivery_end_money = "40";
        EXPECT_EQ(ZOPResidentState::delivery_fee(shop), c.fee)
            << "vuz " << c.vuz << " express " << c.isExpress;
        EXPECT_EQ(ZOPResidentState::delivery_end_money(shop), c.threshold)
            << "vuz " << c.vuz << " express " << c.isExpress;
    }
}

TEST_F(ZOPResidentStateTest, ShopDistanceFromTheLastPositionAndInBrackets) {
    // The manager is shared by the whole process, so the position is cleared before the test and
    // again at its end.
    DCLocationManager& location = DCLocationManager::sharedLocationManager();
    location.resetForTesting();
    ZOPPartner shop;
    shop.lati = 30.0;
    shop.longi = 120.0;
    EXPECT_EQ(ZOPResidentState::distance(shop), "");
    EXPECT_EQ(ZOPResidentState::distance2(shop), "") << "no brackets around nothing";

    const services::Coordinate here{30.0095, 120.0};  // about 1.06 km north
    location.setLocation(here);
    const std::string expected = DCLocationManager::distanceText(
        static_cast<std::int64_t>(services::distanceInMeters(here, {30.0, 120.0})));
    EXPECT_EQ(ZOPResidentState::distance(shop), expected);
    EXPECT_EQ(ZOPResidentState::distance2(shop), "(" + expected + ")");
    // The expected text comes from the same helper as the result, so this separate check proves
    // that it is a real distance in kilometres and not an empty text.
    EXPECT_NE(expected.find("公里"), std::string::npos);
    location.resetForTesting();
}

}  // namespace
