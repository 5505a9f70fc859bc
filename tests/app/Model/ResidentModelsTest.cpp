#include <gtest/gtest.h>

#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPUser.h"
#include "platform/services/Place.h"

using nlohmann::json;

namespace {

TEST(ResidentModels, AnEmptyObjectGivesZeroesExceptTheHasPayMarker) {
    auto user = ZOPUser::fromJSON(json::object());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, 0);
    EXPECT_EQ(user->has_pay, -1);
    EXPECT_EQ(user->token, "");
    EXPECT_EQ(ZOPUser().has_pay, -1);

    auto address = ZOPExpress::fromJSON(json::object());
    ASSERT_TRUE(address);
    EXPECT_EQ(address->express, "");
    EXPECT_EQ(address->poiInfo.community_id, 0);
}

TEST(ResidentModels, UserReadsTheServerAnswer) {
    auto user = ZOPUser::fromJSON(json::parse(R"({
        "id": 1001, "avatar": "https://img/a.png", "gender": "女", "mobile": "13800000000", "score": 12.5,
        "community_id": "88", "token": "t&k=1", "has_pay": 0, "noPassword": "1", "verifyCodeLogin": 1,
        "nickname": "微信", "openid_app": "o1"})"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, 1001);
    EXPECT_EQ(user->rawScore, "12.5");
    EXPECT_EQ(user->community_id, 88);
    EXPECT_EQ(user->has_pay, 0);
    EXPECT_EQ(user->noPassword, 1);
    EXPECT_EQ(user->token, "t&k=1");
    EXPECT_EQ(user->toJSON()["score"], "12.5") << "written back under the server's member name";
    EXPECT_EQ(user->score(), "12.5");
    user->rawScore = "30.00";
    EXPECT_EQ(user->score(), "30");
}

TEST(ResidentModels, APointFromAPlaceSearchResultKeepsOnlyItsName) {
    services::Place place;
    place.uid = "B0FFG";
    place.name = "翠苑一区";
    place.citycode = "0571";
    place.location = {30.29, 120.13};
    ZOPPoi point = ZOPPoi::initWithAmapPoi(place);
    EXPECT_EQ(point.name, "翠苑一区");
    EXPECT_EQ(point.support_delivery, 0);
    EXPECT_EQ(point.community_id, 0);
    EXPECT_EQ(point.poi, "");
    EXPECT_EQ(point.city_code, "");
    EXPECT_EQ(point.lati, 0.0);
}

TEST(ResidentModels, PointAndAddressCarryTheirCommunity) {
    auto address = ZOPExpress::fromJSON(json::parse(R"({
        "id": 5, "name": "张三", "mobile": 13900000000, "express": "1号楼", "unit": "2", "room": 301,
        "poi": "B0FFG", "community": {"id": 7, "title": "花园"},
        "poiInfo": {"poi": "B0FFG", "city_code": "010", "lati": "39.9", "longi": 116.4, "community_id": 7,
                    "community": {"id": 7, "lati": 39.9, "longi": 116.4}}})"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->mobile, "13900000000");
    EXPECT_EQ(address->unit, 2);
    EXPECT_EQ(address->community.title, "花园");
    EXPECT_EQ(address->poiInfo.city_code, "010");
    EXPECT_DOUBLE_EQ(address->poiInfo.lati, 39.9);
    EXPECT_EQ(address->poiInfo.community.id, 7);

    auto back = ZOPExpress::unarchive(address->archive());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJSON(), address->toJSON());
}

TEST(ResidentModels, CityReadsMoneyAsText) {
    auto city = ZOPCity::fromJSON(json::parse(R"({"id": 1, "partner_id": 3, "name": "北京", "code": "010",
        "delivery_fee": 5, "delivery_threshold": "49.90", "support_vuz": true, "latitude": 39.9})"));
    ASSERT_TRUE(city);
    EXPECT_EQ(city->delivery_fee, "5");
    EXPECT_EQ(city->delivery_threshold, "49.90");
    EXPECT_EQ(city->support_vuz, 1);
    EXPECT_EQ(ZOPCommunity::fromJSON(json{{"hasCommunityInfo", "1"}})->hasCommunityInfo, 1);
}

}  // namespace
