// The calls of the home and discovery pages, shops and goods.
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Manager/ZOPNetAPIManager.h"

using Json = nlohmann::json;
using Task = ZOPNetAPIManager::Task;

// Fetches the content of the home and discovery pages, shops, teams and categories, and checks for
// app updates. Many of the requests depend on the current community, which is read from sources_
// as the body is built, so a page must be fetched again after the community changes. Two of them,
// the shop list and the column, also have location members added by addLocation. Answers reach the
// block as a parsed model or a list.
Task ZOPNetAPIManager::getHomePageWithBlock(ModelBlock<ZOPHome> block) {
    return ZOPNetAPICall(sources_, "zop.c.home", {{"communityId", sources_->communityId()}})
        .model<ZOPHome>(std::move(block));
}

Task ZOPNetAPIManager::getPeripheryHomeWithBlock(ModelBlock<ZOPHome> block) {
    return ZOPNetAPICall(sources_, "zop.c.getPeripheryHome", {{"communityId", sources_->communityId()}})
        .model<ZOPHome>(std::move(block));
}

Task ZOPNetAPIManager::getPartnersWithGroupId(std::int64_t groupId, const std::string& tohome,
                                              std::int64_t sort, std::int64_t page, std::int64_t periphery,
                                              ListBlock<ZOPPartner> block) {
    // Only an offset is sent, no limit, so the factor of 10 relies on the server returning ten
    // shops a page: page 2 starts at offset 20.
    Json body = {{"sort", sort},
                 {"offset", page * 10},
                 {"communityId", sources_->communityId()},
                 {"periphery", periphery}};
    // Group ids below 2 are not sent: 0 and 1 both ask for shops without a group, and 2 is the
    // first id that filters.
    if (groupId >= 2) body["groupId"] = groupId;
    if (!tohome.empty()) body["tohome"] = tohome;
    // Writes into the body, so it must come before the move in the next statement.
    addLocation(body);
    return ZOPNetAPICall(sources_, "zop.p.getPartners", std::move(body)).list<ZOPPartner>(std::move(block));
}

Task ZOPNetAPIManager::getPartnerWithId(std::int64_t partnerId, ModelBlock<ZOPPartner> block) {
    return ZOPNetAPICall(sources_, "zop.p.getPartnerById", {{"partnerId", partnerId}})
        .model<ZOPPartner>(std::move(block));
}

Task ZOPNetAPIManager::toHomeMarketShelfWithPartnerId(std::int64_t partnerId, ModelBlock<ZOPPartner> block) {
    return ZOPNetAPICall(sources_, "zop.m.toHomeMarketShelf", {{"partnerId", partnerId}})
        .model<ZOPPartner>(std::move(block));
}

Task ZOPNetAPIManager::getTeamWithId(std::int64_t teamId, ModelBlock<ZOPTeam> block) {
    // The team is read from the member "team" of the answer, not from the data as a whole.
    return ZOPNetAPICall(sources_, "zop.g.detail", {{"teamId", teamId}})
        .member<ZOPTeam>("team", std::move(block));
}

Task ZOPNetAPIManager::v130TeamfbibannerWithBlock(ModelBlock<ZOPBanner> block) {
    return ZOPNetAPICall(sources_, "zop.g.getTeamVuzBanner", {{"communityId", sources_->communityId()}})
        .model<ZOPBanner>(std::move(block));
}

Task ZOPNetAPIManager::v130CategoriesWithBlock(ListBlock<ZOPCategory> block) {
    return ZOPNetAPICall(sources_, "zop.c.getCategories", {{"communityId", sources_->communityId()}})
        .list<ZOPCategory>(std::move(block));
}

Task ZOPNetAPIManager::v130FoodcategoriesWithCategory_id(std::int64_t categoryId,
                                                         ModelBlock<ZOPFoodCategory> block) {
    return ZOPNetAPICall(sources_, "zop.c.fdcategories",
                         {{"communityId", sources_->communityId()}, {"categoryId", categoryId}})
        .model<ZOPFoodCategory>(std::move(block));
}

Task ZOPNetAPIManager::v130ColumnWithColumn_id(std::int64_t columnId, std::int64_t page,
                                               ModelBlock<ZOPTohomeCategory> block) {
    // As with the shop list, the page becomes an offset in steps of 10 and no limit goes with it:
    // page 1 gives offset 10.
    Json body = {{"communityId", sources_->communityId()}, {"offset", page * 10}, {"columnId", columnId}};
    addLocation(body);
    return ZOPNetAPICall(sources_, "zop.c.getColumn", std::move(body))
        .model<ZOPTohomeCategory>(std::move(block));
}

Task ZOPNetAPIManager::v140AdWithBlock(ModelBlock<ZOPAdModel> block) {
    return ZOPNetAPICall(sources_, "zop.c.ad").model<ZOPAdModel>(std::move(block));
}

Task ZOPNetAPIManager::checkupdateWithBlock(ModelBlock<ZOPUpdate> block) {
    // Model and client are fixed for this app; only the two versions are read from sources_ at the
    // time of the call.
    return ZOPNetAPICall(sources_, "zop.c.checkUpdate",
                         {{"model", "ios"},
                          {"client", "consumer"},
                          {"version", sources_->currentVersion()},
                          {"sysversion", sources_->systemVersion()}})
        .model<ZOPUpdate>(std::move(block));
}
