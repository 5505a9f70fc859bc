// The flash-sale shop and neighbour group-buy calls.
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Manager/ZOPNetAPIManager.h"

using Task = ZOPNetAPIManager::Task;
using Then = ZOPNetAPICall::Then;

// Asks the server for flash-sale categories, topics and presale teams, and handles neighbour group
// buys from their settings and details to placing an order. The methods differ in the body they
// build and in how the answer is read: as a model, a list, or JSON that the caller takes apart.
// Shared state comes in through sources_, which supplies the community, the city and the device's
// udid where a request needs them. Placing a group order is the one call here with a follow-up,
// Then::tokenLogin.
Task ZOPNetAPIManager::vuzTopCategoriesWithPreview(std::int64_t preview, ModelBlock<ZOPFBICategory> block) {
    return ZOPNetAPICall(sources_, "zop.c.getVuzTopCategories", {{"preview", preview}})
        .model<ZOPFBICategory>(std::move(block));
}

Task ZOPNetAPIManager::categoryTeamWithCategoryId(std::int64_t categoryId, std::int64_t preview,
                                                  std::int64_t noTeams,
                                                  ModelBlock<ZOPFBICategoryDetail> block) {
    return ZOPNetAPICall(sources_, "zop.g.getTopCategoryTeam",
                         {{"categoryId", categoryId}, {"preview", preview}, {"noTeams", noTeams}})
        .model<ZOPFBICategoryDetail>(std::move(block));
}

Task ZOPNetAPIManager::getSecCategoryInfoWithCategoryId(std::int64_t categoryId, JSONBlock block) {
    // The block gets JSON and no model, so its caller must check for the members it reads;
    // topicWithId works the same way.
    return ZOPNetAPICall(sources_, "zop.g.getSecCategoryInfo", {{"categoryId", categoryId}})
        .data(std::move(block));
}

Task ZOPNetAPIManager::topicWithId(std::int64_t topicId, JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.g.getTopicTeamList", {{"topicId", topicId}}).data(std::move(block));
}

Task ZOPNetAPIManager::v130VuzWithPreview(std::int64_t preview, ModelBlock<ZOPFBICategory> block) {
    // Community and city come from sources_ when the request is built, not from the caller. A
    // change of either one afterwards does not alter a request already made, so the page has to
    // ask again.
    return ZOPNetAPICall(sources_, "zop.g.vuzListGoods",
                         {{"preview", preview},
                          {"communityId", sources_->communityId()},
                          {"cityId", sources_->cityId()}})
        .model<ZOPFBICategory>(std::move(block));
}

Task ZOPNetAPIManager::getPresaleTeamsBlock(ListBlock<ZOPTeam> block) {
    return ZOPNetAPICall(sources_, "zop.g.getPresaleTeams").list<ZOPTeam>(std::move(block));
}

Task ZOPNetAPIManager::groupBuySetting(std::int64_t settingId, ModelBlock<ZOPGroupSetting> block) {
    return ZOPNetAPICall(sources_, "zop.g.getGroupBuySetting", {{"setting_id", settingId}})
        .model<ZOPGroupSetting>(std::move(block));
}

Task ZOPNetAPIManager::goupBuyDetail(const std::string& groupId, ModelBlock<ZOPGroupDetail> block) {
    // The group's id is a string here and is sent as "id", while goupPlaceOrder takes an integer
    // and sends it as "groupBuyId".
    return ZOPNetAPICall(sources_, "zop.g.getGroupBuyDetail", {{"id", groupId}})
        .model<ZOPGroupDetail>(std::move(block));
}

Task ZOPNetAPIManager::goupPlaceOrder(std::int64_t groupBuyId, std::int64_t groupBuySettingId,
                                      std::int64_t isCollection, std::int64_t service, std::int64_t expressId,
                                      std::int64_t expectTime, std::int64_t expectEndTime, JSONBlock block) {
    // The payment choice goes through paymentService, as in placeorderWithCart, so both kinds of
    // order share one mapping. The keys mix two styles, such as groupBuyId and express_id, and
    // have to stay as they are written.
    return ZOPNetAPICall(sources_, "zop.g.placeOrder",
                         {{"groupBuyId", groupBuyId},
                          {"groupBuySettingId", groupBuySettingId},
                          {"is_collection", isCollection},
                          {"service", paymentService(service)},
                          {"express_id", expressId},
                          {"expect_time", expectTime},
                          {"expect_end_time", expectEndTime},
                          {"udid", sources_->udid()},
                          {"blackBox", blackBox()}})
        .answer(std::move(block), Then::tokenLogin);
}

Task ZOPNetAPIManager::getGroupBuyBannerWithType(std::int64_t type, ModelBlock<ZOPBanner> block) {
    return ZOPNetAPICall(sources_, "zop.g.getGroupBuyBanner", {{"type", type}})
        .model<ZOPBanner>(std::move(block));
}
