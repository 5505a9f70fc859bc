// The community, parcel, address and city calls.
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Manager/ZOPNetAPIManager.h"

using Json = nlohmann::json;
using Task = ZOPNetAPIManager::Task;
using Then = ZOPNetAPICall::Then;

namespace {

// The point handed over when the server's answer for a picked place cannot be used: only its name, no
// delivery.
ZOPPoi poiFromPlace(const services::Place& place) {
    ZOPPoi poi;
    // Only the name is taken from the place; members not set here keep whatever a new ZOPPoi
    // starts with.
    poi.name = place.name;
    poi.support_delivery = 0;
    return poi;
}

}  // namespace

Task ZOPNetAPIManager::communityWithId(std::int64_t communityId, ModelBlock<ZOPCommunity> block) {
    // The record is read from the member called "community", so this key has to match the server's
    // answer; calls using model name no such member.
    return ZOPNetAPICall(sources_, "zop.l.community", {{"communityId", communityId}})
        .member<ZOPCommunity>("community", std::move(block));
}

Task ZOPNetAPIManager::noticesWithId(std::int64_t communityId, std::int64_t page, std::int64_t pagesize,
                                     ListBlock<ZOPNotice> block) {
    // A pagesize of 0 asks for the default of 10 notices; any other value goes out as the limit
    // unchanged.
    return ZOPNetAPICall(sources_, "zop.c.notices",
                         {{"communityId", communityId},
                          {"offset", page * 10},
                          {"limit", pagesize == 0 ? 10 : pagesize}})
        .list<ZOPNotice>(std::move(block));
}

Task ZOPNetAPIManager::communitypartWithId(std::int64_t communityId, JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.c.getCommunityPart", {{"communityId", communityId}})
        .data(std::move(block));
}

// Searches communities page by page. Some filters are left out when unset and others are replaced
// by a default, so the members of the body differ from call to call.
Task ZOPNetAPIManager::getCommunitiesWithVuz(std::int64_t vuz, const std::string& name, std::int64_t page,
                                             std::int64_t partnerId, std::int64_t cityId,
                                             ListBlock<ZOPCommunity> block) {
    Json body = {{"vuz", vuz}, {"offset", page * 10}, {"limit", 10}};
    // Adds its members to the body in place, so it has to run before the body is moved into the
    // call below.
    addLocation(body);
    // An empty name means no name filter: the key is left out instead of being sent as "".
    if (!name.empty()) body["name"] = name;
    // 0 means no partner was chosen, and the key is then missing from the body.
    if (partnerId != 0) body["partnerId"] = partnerId;
    // Unlike partnerId, the city is sent on every call: 0 becomes 1, while 5 stays 5.
    body["cityId"] = cityId == 0 ? 1 : cityId;
    return ZOPNetAPICall(sources_, "zop.c.getCommunities", std::move(body))
        .list<ZOPCommunity>(std::move(block));
}

Task ZOPNetAPIManager::v130ExpresscommunitiesWithVuz(std::int64_t /*vuz: not sent*/, std::int64_t partnerId,
                                                     std::int64_t cityId, ListBlock<ZOPCommunity> block) {
    // Both ids go out as given, so a cityId of 0 is sent as 0 here and not turned into 1 as in
    // getCommunitiesWithVuz.
    return ZOPNetAPICall(sources_, "zop.c.getCommonCommunity", {{"partnerId", partnerId}, {"cityId", cityId}})
        .list<ZOPCommunity>(std::move(block));
}

Task ZOPNetAPIManager::getCommunityWithPickedPoi(const services::Place& place, std::int64_t partnerId,
                                                 ModelBlock<ZOPPoi> block) {
    // Several keys differ from the names of the place's fields: uid is sent as poi, citycode as
    // city_code, and the location is split into lati and longi. The keys belong to the request, so
    // renaming a field of Place must not change them.
    Json body = {{"poi", place.uid},
                 {"name", place.name},
                 {"type", place.type},
                 {"address", place.address},
                 {"distance", place.distance},
                 {"tel", place.tel},
                 {"pcode", place.pcode},
                 {"pname", place.pname},
                 {"city_code", place.citycode},
                 {"city_name", place.cityname},
                 {"adcode", place.adcode},
                 {"adname", place.adname},
                 {"lati", place.location.latitude},
                 {"longi", place.location.longitude},
                 {"partnerId", partnerId}};
    // Uses send with its own parser because a fallback is needed when no point can be read. The
    // fallback is built from the place now and stored in the closure; place itself is only a
    // reference and may be gone by the time the answer is parsed.
    return ZOPNetAPICall(sources_, "zop.c.getCommunityByPoi", std::move(body))
        .send<std::optional<ZOPPoi>>(
            [picked = poiFromPlace(place)](const Json& answer) -> std::optional<ZOPPoi> {
                // Gives an empty optional when the answer's data does not make a point.
                auto poi = ZOPPoi::fromJSON(ZOPNetAPICall::dataOf(answer));
                // The server's point wins whenever there is one. Otherwise the block gets the
                // picked place's name with support_delivery 0, so a caller has to look at that
                // field and not just at whether a point arrived.
                return poi ? poi : picked;
            },
            std::move(block), Then::nothing);
}

Task ZOPNetAPIManager::undelivercountWithBlock(NumberBlock block) {
    return ZOPNetAPICall(sources_, "zop.l.getUnreadCount").number(std::move(block));
}

Task ZOPNetAPIManager::packagesWithTohome(const std::string& tohome, std::int64_t page,
                                          ListBlock<ZOPPackage> block) {
    // Ten packages a page, counted from 0: page 2 gives offset 20.
    Json body = {{"offset", page * 10}, {"limit", 10}};
    // An empty tohome leaves the filter out of the body, so the request does not restrict the list
    // by it.
    if (!tohome.empty()) body["tohome"] = tohome;
    return ZOPNetAPICall(sources_, "zop.l.package", std::move(body)).list<ZOPPackage>(std::move(block));
}

Task ZOPNetAPIManager::packagesignWithPackage_id(std::int64_t packageId, JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.l.signPackage", {{"packageId", packageId}}).answer(std::move(block));
}

Task ZOPNetAPIManager::appointtohomeWithPackage_id(std::int64_t packageId, std::int64_t expressId,
                                                   std::int64_t expectTime, JSONBlock block) {
    // Passes Then::tokenLogin as the follow-up, which packagesignWithPackage_id does not, and
    // takes its result through data instead of answer.
    return ZOPNetAPICall(sources_, "zop.l.appointToHome",
                         {{"packageId", packageId}, {"expectTime", expectTime}, {"expressId", expressId}})
        .data(std::move(block), Then::tokenLogin);
}

Task ZOPNetAPIManager::packagesExpressWithPackgeId(std::int64_t packageId, std::int64_t page,
                                                   std::int64_t pagesize, ListBlock<ZOPExpress> block) {
    // This request carries the page number itself under "page" and the size under "pagesize", not
    // an offset and a limit: page 2 is sent as 2, not as 20.
    return ZOPNetAPICall(sources_, "zop.l.getPackageExpress",
                         {{"packageId", packageId}, {"page", page}, {"pagesize", pagesize}})
        .list<ZOPExpress>(std::move(block));
}

Task ZOPNetAPIManager::expressesWithPartner_id(std::int64_t partnerId, std::int64_t deliverable,
                                               std::int64_t cityId, std::int64_t page, std::int64_t pagesize,
                                               ListBlock<ZOPExpress> block) {
    return ZOPNetAPICall(sources_, "zop.c.getExpresses",
                         {{"partnerId", partnerId},
                          {"deliverable", deliverable},
                          {"cityId", cityId},
                          {"offset", page * 10},
                          {"limit", pagesize}})
        .list<ZOPExpress>(std::move(block));
}

Task ZOPNetAPIManager::expressaddWithcommunity_id(std::int64_t communityId, const std::string& part,
                                                  const std::string& building, std::int64_t unit,
                                                  std::int64_t room, const std::string& express,
                                                  const std::string& name, const std::string& mobile,
                                                  const std::string& poi, std::int64_t expressType,
                                                  ModelBlock<ZOPExpress> block) {
    // Starts as an empty object so that addAddressMembers gets an object to fill, just as
    // v130Expressedit hands it one that already holds two members.
    Json body = Json::object();
    // Many neighbouring arguments share a type: unit and room are both integers, and express,
    // name, mobile and poi are all strings. A swapped pair would still compile and send the values
    // under the wrong keys, so keep the order in step with the helper.
    addAddressMembers(body, communityId, part, building, unit, room, express, name, mobile, poi, expressType);
    return ZOPNetAPICall(sources_, "zop.c.addexpress", std::move(body)).model<ZOPExpress>(std::move(block));
}

Task ZOPNetAPIManager::v130Expressedit(std::int64_t expressId, std::int64_t partnerId,
                                       std::int64_t communityId, const std::string& part,
                                       const std::string& building, std::int64_t unit, std::int64_t room,
                                       const std::string& express, const std::string& name,
                                       const std::string& mobile, const std::string& poi,
                                       std::int64_t expressType, ModelBlock<ZOPExpress> block) {
    // Only these two members set an edit apart from an add. The rest comes from addAddressMembers,
    // so an address member added in that helper reaches both requests.
    Json body = {{"expressId", expressId}, {"partnerId", partnerId}};
    addAddressMembers(body, communityId, part, building, unit, room, express, name, mobile, poi, expressType);
    return ZOPNetAPICall(sources_, "zop.c.editExpress", std::move(body)).model<ZOPExpress>(std::move(block));
}

Task ZOPNetAPIManager::expressdeleteWithId(std::int64_t expressId, JSONBlock block) {
    // The address id is sent under "id" here, whereas v130Expressedit and getDefaultExpress send
    // it as "expressId".
    return ZOPNetAPICall(sources_, "zop.c.deleteExpress", {{"id", expressId}}).answer(std::move(block));
}

Task ZOPNetAPIManager::getDefaultExpress(std::int64_t expressId, std::int64_t partnerId,
                                         ModelBlock<ZOPExpress> block) {
    // Both ids are sent even when 0, and the answer is read as a single address, not as a list.
    return ZOPNetAPICall(sources_, "zop.c.getDefaultExpress",
                         {{"expressId", expressId}, {"partnerId", partnerId}})
        .model<ZOPExpress>(std::move(block));
}

Task ZOPNetAPIManager::citiesWithBlock(ListBlock<ZOPCity> block) {
    // Needs no body, and hands over the cities as a list; citieWithCode reads a single one by its
    // code.
    return ZOPNetAPICall(sources_, "zop.c.getCities").list<ZOPCity>(std::move(block));
}

Task ZOPNetAPIManager::citieWithCode(const std::string& code, ModelBlock<ZOPCity> block) {
    return ZOPNetAPICall(sources_, "zop.c.getCityByCode", {{"code", code}}).model<ZOPCity>(std::move(block));
}
