#include <gtest/gtest.h>

#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"

namespace {

TEST(ZOPBanner, DisplayTypeDefaultsToTwo) {
    const struct {
        const char* json;
        std::int64_t displayType;
    } cases[] = {{"{}", 2}, {R"({"display_type": 0})", 2}, {R"({"display_type": 1})", 1},
                 {R"({"display_type": "3"})", 3}};
    for (const auto& c : cases) {
        auto banner = ZOPBanner::fromJSON(nlohmann::json::parse(c.json));
        ASSERT_TRUE(banner) << c.json;
        EXPECT_EQ(banner->display_type(), c.displayType) << c.json;
    }
}

TEST(ZOPBanner, SecondPictureFallsBackToThePicture) {
    const struct {
        const char* json;
        const char* subPic;
    } cases[] = {{R"({"pic": "a.png"})", "a.png"},
                 {R"({"pic": "a.png", "sub_pic": ""})", "a.png"},
                 {R"({"pic": "a.png", "sub_pic": "b.png"})", "b.png"},
                 {"{}", ""}};
    for (const auto& c : cases) {
        auto banner = ZOPBanner::fromJSON(nlohmann::json::parse(c.json));
        ASSERT_TRUE(banner) << c.json;
        EXPECT_EQ(banner->sub_pic(), c.subPic) << c.json;
    }
}

TEST(ZOPBanner, AdvertisementRecordCarriesTheTabConfiguration) {
    auto ad = ZOPAdModel::fromJSON(nlohmann::json::parse(R"({
        "ad": {"pic": "ad.png", "version": 3, "city_id": 1},
        "tab": {"tab_1": {"title": "首页", "normal_pic": "n", "active_pic": "a"}, "tab_4": {"title": ""}}})"));
    ASSERT_TRUE(ad);
    ASSERT_TRUE(ad->ad);
    EXPECT_EQ(ad->ad->version, 3);
    EXPECT_EQ(ad->ad->display_type(), 2);
    ASSERT_TRUE(ad->tab && ad->tab->tab_1);
    EXPECT_EQ(ad->tab->tab_1->title, "首页");
    EXPECT_EQ(ad->tab->tab_2, nullptr);
    EXPECT_EQ(ad->fbiads, nullptr);
}

}  // namespace
