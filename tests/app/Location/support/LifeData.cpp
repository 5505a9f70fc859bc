/*
 * Builds the JSON answers and the stored resident state that tests start from. The list builders
 * call the single-item ones with consecutive ids, so an item's fields are set in one place. The
 * last two functions write into the shared ZOPSettings, where the values stay until something
 * replaces them.
 */
#include "tests/app/Location/support/LifeData.h"

#include "app/Manager/ZOPSettings.h"

namespace lifetest {

nlohmann::json community(std::int64_t id, std::int64_t hasCommunityInfo, const std::string& phone) {
    // The fields sit under a community key, unlike the flat objects of the other builders.
    return {{"community",
             {{"id", id},
              {"title", "翠苑一区"},
              {"address", "西湖区文二西路翠苑一区"},
              {"property_phone", phone},
              {"hasCommunityInfo", hasCommunityInfo},
              {"headpic", ""}}}};
}

nlohmann::json notice(std::int64_t id, const std::string& type, const std::string& title,
                      const std::string& text, std::vector<std::string> images) {
    // A higher id means an older notice, by one hour per step: id 2 gives 1700000000 - 7200 =
    // 1699992800.
    return {{"id", id},
            {"notice_id", id + 100},
            {"type", type},
            {"title", title},
            {"txts", text},
            {"create_time", 1700000000 - id * 3600},
            {"images", images},
            {"steward", {{"id", 1}, {"name", "王管家"}, {"avatar", ""}, {"mobile", "13900000001"}}}};
}

nlohmann::json notices(std::int64_t first, std::size_t count) {
    // Starts as an array, so a count of 0 gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t id = first + static_cast<std::int64_t>(i);
        // First 1 and count 3 give operation, community, operation.
        list.push_back(
            notice(id, id % 2 == 0 ? "community" : "operation", "物业服务提示", "请保持楼道畅通。"));
    }
    return list;
}

nlohmann::json address(std::int64_t id) {
    return {{"id", id},
            {"name", "李小明"},
            {"mobile", "13800000000"},
            {"express", "翠苑一区东区3幢2单元301"},
            {"community_id", 1}};
}

nlohmann::json parcel(std::int64_t id, const std::string& state, const std::string& tohome,
                      const std::string& stewardMobile, bool withAddress) {
    // delivered_time is filled in whatever the state. Without an address, packageExpress is
    // present but null.
    return {{"id", id},
            {"create_time", 1700000000},
            {"delivered_time", 1700003600},
            {"expect_time", 1700007200},
            {"express", "顺丰速运"},
            {"trackno", "SF100000000" + std::to_string(id)},
            {"intro", "书籍"},
            {"address", "翠苑一区小邮局"},
            {"packageExpress", withAddress ? address(7) : nlohmann::json(nullptr)},
            {"state", state},
            {"stewardMobile", stewardMobile},
            {"tohome", tohome}};
}

nlohmann::json parcels(std::int64_t first, std::size_t count) {
    nlohmann::json list = nlohmann::json::array();
    // parcels(11, 10) gives ids 11 to 20.
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(parcel(first + static_cast<std::int64_t>(i), "waiting", "N"));
    return list;
}

void chooseCommunity(std::int64_t communityId) {
    ZOPPoi poi;
    // The id is part of the string, so different communities get different points.
    poi.poi = "B0FFDEMO" + std::to_string(communityId);
    poi.name = "翠苑一区";
    poi.address = "西湖区文二西路翠苑一区";
    poi.community_id = communityId;
    ZOPSettings::sharedInstance().setPoi(poi);
}

void signIn() {
    ZOPUser user;
    user.id = 1;
    user.mobile = "13800000000";
    user.token = "token";
    ZOPSettings::sharedInstance().setCurrentUser(user);
}

}  // namespace lifetest
