#include <gtest/gtest.h>

#include <vector>

#include "app/Manager/DCLocationManager.h"
#include "app/Model/ZOPPartner.h"
#include "platform/core/NotificationCenter.h"
#include "tests/app/Model/ResidentStateForTesting.h"

namespace {

class ZOPPartnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        residentstate::reset();
        token_ = core::NotificationCenter::defaultCenter().addObserver(
            kVUZPartnerExpressStatusChangeNotification,
            [this](const core::Notification& n) { posted_.push_back(n.object); });
    }
    void TearDown() override { residentstate::reset(); }

    std::vector<const void*> posted_;
    core::ObserverToken token_;
};

std::shared_ptr<ZOPPartner> flashSaleShop() {
    auto shop = std::make_shared<ZOPPartner>();
    shop->id = 9;
    shop->vuz = 1;
    return shop;
}

TEST_F(ZOPPartnerTest, CourierStateIsTakenFromThePointOnFirstReadAndKept) {
    auto early = flashSaleShop();
    EXPECT_EQ(early->is_express(), 0) << "no point yet";
    residentstate::setPoint(1);
    EXPECT_EQ(early->is_express(), 0) << "kept after the first read";

    auto later = flashSaleShop();
    EXPECT_EQ(later->rawIs_express, -1);
    EXPECT_EQ(later->is_express(), 1);
    EXPECT_EQ(later->rawIs_express, 1);
    EXPECT_TRUE(posted_.empty()) << "the first read stores silently";
}

TEST_F(ZOPPartnerTest, SettingTheCourierStateBroadcastsOnlyRealChangesOfAFlashSaleShop) {
    auto shop = std::make_shared<ZOPPartner>();
    shop->setIs_express(1);
    EXPECT_EQ(shop->rawIs_express, -1) << "not a flash-sale shop: not stored";
    EXPECT_TRUE(posted_.empty());

    auto flash = flashSaleShop();
    flash->setIs_express(1);
    EXPECT_EQ(flash->is_express(), 1);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0], flash.get()) << "the shop is the notification's object";

    flash->setIs_express(1);
    EXPECT_EQ(posted_.size(), 1u) << "same value: nothing";
    flash->setIs_express(-1);
    EXPECT_EQ(posted_.size(), 2u);
    residentstate::setPoint(1);
    EXPECT_EQ(flash->is_express(), 1) << "after -1 the next read follows the point";
}

TEST_F(ZOPPartnerTest, FlashSaleShopInTheCourierAreaUsesTheCitysFeeAndThreshold) {
    residentstate::setCity(9, "杭州", "8", "99");
    const struct {
        std::int64_t vuz;
        std::int64_t isExpress;
        const char* fee;
        const char* threshold;
    } cases[] = {{1, 1, "8", "99"}, {1, 0, "5", "40"}, {0, 1, "5", "40"}, {0, 0, "5", "40"}};
    for (const auto& c : cases) {
        ZOPPartner shop;
        shop.vuz = c.vuz;
        shop.rawIs_express = c.isExpress;
        shop.rawDelivery_fee = "5";
        shop.rawDelivery_end_money = "40";
        EXPECT_EQ(shop.delivery_fee(), c.fee) << "vuz " << c.vuz << " express " << c.isExpress;
        EXPECT_EQ(shop.delivery_end_money(), c.threshold) << "vuz " << c.vuz << " express " << c.isExpress;
    }
}

TEST_F(ZOPPartnerTest, DefaultsOfDaysAndPhone) {
    ZOPPartner shop;
    EXPECT_EQ(shop.delivery_days(), 2);
    shop.rawDelivery_days = 1;
    EXPECT_EQ(shop.delivery_days(), 1);

    shop.rawMobile = "0571-1";
    EXPECT_EQ(shop.mobile(), "0571-1");
    shop.service_mobile = "400-1";
    EXPECT_EQ(shop.mobile(), "400-1");
    EXPECT_EQ(shop.partner_type, -1);
}

TEST_F(ZOPPartnerTest, DistanceFromTheLastPositionAndInBrackets) {
    DCLocationManager& location = DCLocationManager::sharedLocationManager();
    location.resetForTesting();
    ZOPPartner shop;
    shop.lati = 30.0;
    shop.longi = 120.0;
    EXPECT_EQ(shop.distance(), "");
    EXPECT_EQ(shop.distance2(), "") << "no brackets around nothing";

    const services::Coordinate here{30.0095, 120.0};  // about 1.06 km north
    location.setLocation(here);
    const std::string expected = DCLocationManager::distanceText(
        static_cast<std::int64_t>(services::distanceInMeters(here, {30.0, 120.0})));
    EXPECT_EQ(shop.distance(), expected);
    EXPECT_EQ(shop.distance2(), "(" + expected + ")");
    EXPECT_NE(expected.find("公里"), std::string::npos);
    location.resetForTesting();
}

TEST_F(ZOPPartnerTest, CourierStateIsNeverMappedNorArchived) {
    auto shop = ZOPPartner::fromJSON(nlohmann::json::parse(
        R"({"id": 9, "vuz": 1, "is_express": 1, "partner_type": 2, "teams": [{"id": 3, "partner_id": 9}],
            "hongbao": {"id": 4, "amount": "5"}})"));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->rawIs_express, -1);
    EXPECT_EQ(shop->partner_type, 2);
    ASSERT_EQ(shop->teams.size(), 1u);
    EXPECT_EQ(shop->teams[0]->partner_id, 9);
    ASSERT_TRUE(shop->hongbao);
    EXPECT_EQ(shop->hongbao->amount, "5");

    shop->setIs_express(1);
    auto restored = ZOPPartner::unarchive(shop->archive());
    ASSERT_TRUE(restored);
    EXPECT_FALSE(shop->toJSON().contains("is_express"));
    EXPECT_EQ(restored->rawIs_express, -1);
    EXPECT_EQ(restored->teams.size(), 1u);
}

}  // namespace
