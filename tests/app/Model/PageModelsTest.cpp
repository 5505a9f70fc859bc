#include <gtest/gtest.h>

#include "app/Model/ZOPFBICategory.h"
#include "app/Model/ZOPFBICategoryDetail.h"
#include "app/Model/ZOPFBIExpectTime.h"
#include "app/Model/ZOPFoodCategory.h"
#include "app/Model/ZOPGroupDetail.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPHome.h"
#include "app/Model/ZOPLogisticsInfo.h"
#include "app/Model/ZOPMessage.h"
#include "app/Model/ZOPPlaceOrderError.h"
#include "app/Model/ZOPTohomeCategory.h"
#include "app/Model/ZOPUpdate.h"

using nlohmann::json;

namespace {

// Reading, writing and reading again keeps every mapped member.
template <class Model>
void expectRoundTrip(const json& answer) {
    auto model = Model::fromJSON(answer);
    ASSERT_TRUE(model) << answer.dump();
    auto again = Model::unarchive(model->archive());
    ASSERT_TRUE(again) << answer.dump();
    EXPECT_EQ(again->toJSON(), model->toJSON()) << answer.dump();
}

TEST(PageModels, HomeAnswerWithItsBlocks) {
    const json answer = json::parse(R"({
        "banners": [{"id": 1, "pic": "b.png", "url": "quilvane://vuz"}],
        "homenavs": [{"title": "到家"}, {"title": "美食"}],
        "vuzCategories": [{"title": "水果", "teams": [{"id": 3, "team_price": "9.90"}]}],
        "prefectrues": [{"title": "街区", "color": "#ff0000", "prefectrue": [{"pic": "p.png"}]}],
        "partner": {"id": 9, "vuz": 1}, "city": {"id": 1, "name": "杭州"}, "systemTime": "1700000000",
        "entrytohomes": {"title": "上门", "recommend": {"title": "保洁"}, "banners": []}})");
    auto home = ZOPHome::fromJSON(answer);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->banners.size(), 1u);
    EXPECT_EQ(home->homenavs.size(), 2u);
    EXPECT_EQ(home->vuzCategories[0]->teams[0]->team_price(), "9.9");
    EXPECT_EQ(home->prefectrues[0]->prefectrue[0]->pic, "p.png");
    EXPECT_EQ(home->partner->vuz, 1);
    EXPECT_EQ(home->city->name, "杭州");
    EXPECT_EQ(home->systemTime, 1700000000);
    EXPECT_EQ(home->entrytohomes->recommend->title, "保洁");
    expectRoundTrip<ZOPHome>(answer);
}

TEST(PageModels, WrongShapeIsRefused) {
    std::string error;
    EXPECT_FALSE(ZOPHome::fromJSON(json::parse(R"({"banners": {"pic": "x"}})"), &error));
    EXPECT_NE(error.find("banners"), std::string::npos) << error;
    EXPECT_FALSE(ZOPHome::fromJSON(json::parse(R"({"partner": "shop"})")));
    EXPECT_FALSE(ZOPHome::fromJSON(json::array()));
}

TEST(PageModels, EveryModelKeepsItsMembersThroughTheArchive) {
    expectRoundTrip<ZOPFBICategory>(json::parse(
        R"({"system": 1, "categories": [{"id": 2, "name": "水果", "sub": [{"id": 3}]}], "partner": {"id": 9}})"));
    expectRoundTrip<ZOPFBICategoryDetail>(
        json::parse(R"({"count": 2, "topics": [{"title": "专题"}], "category": {"id": 2, "name": "水果"}})"));
    expectRoundTrip<ZOPTohomeCategory>(json::parse(R"({"entries": [{"id": 3}], "partners": [{"id": 5}]})"));
    expectRoundTrip<ZOPFoodCategory>(json::parse(R"({"bannerfbis": [{"pic": "a"}], "categories": [{"id": 1}]})"));
    expectRoundTrip<ZOPUpdate>(
        json::parse(R"({"title": "新版本", "message": "更新", "forceupdate": "Y", "optionalupdate": "N", "url": "u"})"));
    expectRoundTrip<ZOPMessage>(json::parse(R"({"id": 1, "title": "订单", "order_id": 12, "unread": 1, "url": "u"})"));
    expectRoundTrip<ZOPGroupSetting>(json::parse(
        R"({"id": 1, "is_collection": 1, "person_quantity": 3, "teamInfo": {"id": 3}, "cityList": [1, "2"],
            "user_open_max": 2})"));
    expectRoundTrip<ZOPGroupDetail>(json::parse(
        R"({"id": 4, "setting_id": 1, "person_quantity": "3", "cityList": [{"id": 1}], "expressInfo": {"id": 8},
            "teamInfo": {"id": 3}})"));
    expectRoundTrip<ZOPPlaceOrderError>(
        json::parse(R"({"canbuynumber": 1, "errMsg": "库存不足", "teamId": 3,
                        "orderDetail": {"team": {"id": 3}, "quantity": 2}})"));
    expectRoundTrip<ZOPFBIExpectTime>(json::parse(R"({"begin_time": 1700000000, "end_time": 1700003600})"));
    expectRoundTrip<ZOPLogisticsInfo>(json::parse(
        R"({"yhdOrderCode": "Y1", "orderLogisticsList": [{"expressNumber": "E1",
            "logisticsDetailList": [{"operateTime": 1, "operateDetail": "揽收"}]}]})"));
}

TEST(PageModels, GroupSettingsKeepTheirCityListAsSent) {
    auto setting = ZOPGroupSetting::fromJSON(json::parse(R"({"person_quantity": 3, "cityList": [1, "2"]})"));
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->person_quantity, "3");
    EXPECT_EQ(setting->cityList, json::parse(R"([1, "2"])"));
}

}  // namespace
