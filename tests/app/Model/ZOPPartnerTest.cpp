/*
 * Checks how a shop picks its delivery fee, threshold, distance text, delivery days and phone from
 * its own fields and from the point, city and position passed in. The courier flag is the one
 * piece of state that a read leaves behind, so the order of calls matters. The last test shows
 * that this flag stays out of JSON and archives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Model/ZOPPartner.h"
#include "platform/core/NotificationCenter.h"

namespace {

class ZOPPartnerTest : public ::testing::Test {};

TEST_F(ZOPPartnerTest, CourierStateFeeAndDistanceAtAGivenPointCityAndPosition) {
    ZOPCity city;
    city.delivery_fee = "8";
    city.delivery_threshold = "99";
    ZOPPartner shop;
    shop.vuz = 1;
    shop.rawDelivery_fee = "5";
    shop.rawDelivery_end_money = "40";
    EXPECT_EQ(shop.delivery_fee(1, std::nullopt), "") << "the city's fee, without a city";
    // The flag starts at -1 for "not taken yet"; the first fee read replaces it with the point's
    // value.
    EXPECT_EQ(shop.rawIs_express, 1) << "the point's flag was taken on the first read";
    EXPECT_EQ(shop.delivery_fee(0, city), "8") << "kept: the later point's flag is not read";
    EXPECT_EQ(shop.delivery_end_money(0, city), "99");
    // With the flag at 0 the shop's own 5 and 40 apply, although the point passed in says 1: the
    // stored flag decides, not the argument.
    shop.rawIs_express = 0;
    EXPECT_EQ(shop.delivery_fee(1, city), "5");
    EXPECT_EQ(shop.delivery_end_money(1, city), "40");

    shop.lati = 30.0;
    shop.longi = 120.0;
    // Without a position the text is empty, which differs from a distance of zero.
    EXPECT_EQ(shop.distance(std::nullopt), "");
    EXPECT_EQ(shop.distance2(services::Coordinate{30.0, 120.0}), "(0米)");
}

TEST_F(ZOPPartnerTest, DefaultsOfDaysAndPhone) {
    ZOPPartner shop;
    EXPECT_EQ(shop.delivery_days(), 2);
    shop.rawDelivery_days = 1;
    EXPECT_EQ(shop.delivery_days(), 1);

    shop.rawMobile = "0571-1";
    EXPECT_EQ(shop.mobile(), "0571-1");
    shop.service_mobile = "400-1";
    // The service number wins over the shop's own once it is set.
    EXPECT_EQ(shop.mobile(), "400-1");
    EXPECT_EQ(shop.partner_type, -1);
}

TEST_F(ZOPPartnerTest, CourierStateIsNeverMappedNorArchived) {
    auto shop = ZOPPartner::fromJSON(nlohmann::json::parse(
        R"({"id": 9, "vuz": 1, "is_express": 1, "partner_type": 2, "teams": [{"id": 3, "partner_id": 9}],
            "hongbao": {"id": 4, "amount": "5"}})"));
    ASSERT_TRUE(shop);
    // The answer's is_express of 1 is ignored, so the first read can still take the point's flag.
    EXPECT_EQ(shop->rawIs_express, -1);
    EXPECT_EQ(shop->partner_type, 2);
    ASSERT_EQ(shop->teams.size(), 1u);
    EXPECT_EQ(shop->teams[0]->partner_id, 9);
    ASSERT_TRUE(shop->hongbao);
    EXPECT_EQ(shop->hongbao->amount, "5");

    // A flag set on the live shop is lost on the way through the archive, and the restored shop
    // starts again at -1.
    shop->setIs_express(1);
    auto restored = ZOPPartner::unarchive(shop->archive());
    ASSERT_TRUE(restored);
    EXPECT_FALSE(shop->toJSON().contains("is_express"));
    EXPECT_EQ(restored->rawIs_express, -1);
    EXPECT_EQ(restored->teams.size(), 1u);
}

}  // namespace
