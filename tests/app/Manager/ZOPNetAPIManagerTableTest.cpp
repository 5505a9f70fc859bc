// Every call of the API manager against a recording client: its server method, its body (member names and
// JSON kinds), and how its answer reaches the block.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "tests/app/Manager/support/RecordingClient.h"
#include "tests/support/resident/Resident.h"

using apitest::RecordingClient;
using nlohmann::json;

namespace {

// What reached a block.
struct Captured {
    // Counts up on every run of the block, so a test can tell "once" from "not yet" and from
    // "twice". Zero right after a call means the block is still waiting for its answer.
    int calls = 0;
    std::optional<json> result;  // none: the block's result was missing
    // Empty when the block got no error. It is overwritten on every run along with the result, so
    // both fields describe the same, latest answer.
    ZOPNetAPIManager::Error error;
};

// Builds the block for calls that give one model. The model is turned back into JSON at once, so
// one Captured and one kind of comparison serve every model type. The block holds the Captured by
// reference: it must still exist when the answer is given, so answers have to come within the life
// of the fixture.
template <class Model>
ZOPNetAPIManager::ModelBlock<Model> modelInto(Captured& captured) {
    return [&captured](const std::optional<Model>& model, const ZOPNetAPIManager::Error& error) {
        ++captured.calls;
        // Both branches have to meet in one optional type, hence the explicit wrapping. A model
        // that was not delivered stays "none" and is not recorded as a JSON null, which lets the
        // tests check has_value() alone.
        captured.result = model ? std::optional<json>(model->toJSON()) : std::nullopt;
        captured.error = error;
    };
}

// The same for calls that give a list. An empty list and no list stay apart: a list of zero models
// is recorded as [], a list that was not delivered as none.
template <class Model>
ZOPNetAPIManager::ListBlock<Model> listInto(Captured& captured) {
    return [&captured](const std::optional<std::vector<Model>>& list, const ZOPNetAPIManager::Error& error) {
        ++captured.calls;
        // Cleared before the check, because the assignment below is skipped when there is no list.
        // Without this an earlier run's array would remain next to the new error.
        captured.result.reset();
        if (list) {
            // Made an array explicitly: a default json is null, so an empty list would otherwise
            // be recorded as null and not as [].
            json array = json::array();
            for (const Model& model : *list) array.push_back(model.toJSON());
            captured.result = array;
        }
        captured.error = error;
    };
}

// For calls that hand over plain JSON. This block has no optional for its result, so a JSON null
// is how "nothing" arrives, and it is recorded as none to match the other builders. An answer
// whose "data" member is null is still an object and therefore counts as a result.
ZOPNetAPIManager::JSONBlock jsonInto(Captured& captured) {
    return [&captured](const json& result, const ZOPNetAPIManager::Error& error) {
        ++captured.calls;
        captured.result = result.is_null() ? std::nullopt : std::optional<json>(result);
        captured.error = error;
    };
}

// For the counters. The test below is on whether a number is present and not on its value, so a
// count of 0 is recorded as the result 0, and only an absent number gives none.
ZOPNetAPIManager::NumberBlock numberInto(Captured& captured) {
    return [&captured](std::optional<std::int64_t> number, const ZOPNetAPIManager::Error& error) {
        ++captured.calls;
        captured.result = number ? std::optional<json>(*number) : std::nullopt;
        captured.error = error;
    };
}

// How a call hands over its answer.
enum class Result {
    // Also used by the calls that give a list of models: they behave alike when "data" has the
    // wrong shape or is absent, so they need no kind of their own.
    model,   // "data" mapped; unusable "data" gives none
    // Whatever "data" holds, even null or the wrong kind, the block still gets the envelope with
    // its code and message.
    answer,  // the whole answer
    // One row departs from this: popUpNeedSignOrdeBlock hands over the "ids" inside "data", so
    // {"ids": [90, 91]} reaches the block as [90, 91].
    data,    // "data" unconverted
    // Text holding digits counts as an integer too: the unread messages row answers "3" and
    // expects 3. A value that can't be read as a number, such as an array, gives 0 just as null
    // does.
    number,  // "data" as an integer, 0 when null
    point,   // a point, the picked place's when "data" is unusable
};

// One call with everything the five parameterised tests need to know about it. It is an aggregate
// filled by position, so a new member has to go at the end with a default, or every row must
// change with it.
struct Row {
    const char* method;
    // A plain function pointer, so the lambda in a row can't capture anything; the manager and the
    // Captured come in as arguments. That keeps the rows independent of any fixture and lets them
    // be built before one exists.
    ZOPNetAPIManager::Task (*invoke)(ZOPNetAPIManager&, Captured&);
    // Compared with the recorded call and also looked for in the URL of the returned task. Letter
    // case counts: the table holds both "zop.O." and "zop.o." methods.
    const char* api;
    // Kinds matter as much as values: a price of "12.50" is text here, and the number 12.5 would
    // not match it. A member that the call sends but the row doesn't list is a difference as well.
    json body;      // exactly, with the kinds of its members
    // Its shape also decides what the unusable data test sends instead, so a call that expects a
    // list needs an array here, and one that expects an object must not have one.
    json data;      // the answer's "data" for the success case
    // May differ from "data" where the call unwraps it: getTeamWithId answers {"team": {"id": 88,
    // ...}} and the block gets the inner object. It may also list less than arrives, as the share
    // row does by naming only "url".
    json expected;  // what the block receives from it (members that must be there)
    // Rows that deliver a model or a list of models leave this out; the others must name their
    // kind, or the tests for wrong and absent "data" will expect no result from them.
    Result result = Result::model;
};

// A place with every field set to a value of its own, so that a mix-up of two fields in the
// request shows. The values are repeated in the body of the getCommunityWithPickedPoi row, and the
// name again in the tests of the fallback point; change them together.
services::Place pickedPlace() {
    services::Place place;
    place.uid = "B0FFG1";
    place.name = "翠苑一区";
    place.type = "商务住宅;住宅区;住宅小区";
    place.address = "文三路";
    // Latitude first, longitude second: the request must carry 30.28 as "lati" and 120.13 as
    // "longi".
    place.location = {30.28, 120.13};
    place.tel = "0571-1";
    place.distance = 230;
    place.pcode = "330000";
    place.pname = "浙江省";
    place.citycode = "0571";
    place.cityname = "杭州市";
    place.adcode = "330106";
    place.adname = "西湖区";
    return place;
}

// The signature expected in the sendSms body: the MD5 of the mobile number directly followed by
// the salt. The number must be the one that the verifycodeWithMobile row passes, since the digest
// changes with any digit.
const std::string kSmsSign = md5Str(std::string("13800000000") + RecordingClient::kSmsSalt);

// Builds the whole table afresh on each call; the instantiation and the catalogue test each take
// their own copy. A row gets five tests from its entry alone. Body members without a matching
// argument, such as "communityId" 31 or "blackBox" in many rows, come from what the manager was
// given at construction. Pages count from zero and become offsets: getPartnersWithGroupId with
// page 1 sends offset 10, messagesWithPage with page 2 sends offset 20.
std::vector<Row> rows() {
    using M = ZOPNetAPIManager;
    const json ok = {{"code", 200}, {"msg", "成功"}};
    return {
        // Home, discovery, shops and goods.
        {"getHomePageWithBlock",
         [](M& m, Captured& c) { return m.getHomePageWithBlock(modelInto<ZOPHome>(c)); },
         "zop.c.home",
         {{"communityId", 31}},
         {{"systemTime", 1700000000}},
         {{"systemTime", 1700000000}}},
        {"getPeripheryHomeWithBlock",
         [](M& m, Captured& c) { return m.getPeripheryHomeWithBlock(modelInto<ZOPHome>(c)); },
         "zop.c.getPeripheryHome",
         {{"communityId", 31}},
         {{"systemTime", 5}},
         {{"systemTime", 5}}},
        {"getPartnersWithGroupId",
         [](M& m, Captured& c) { return m.getPartnersWithGroupId(3, "Y", 2, 1, 1, listInto<ZOPPartner>(c)); },
         "zop.p.getPartners",
         {{"sort", 2},
          {"offset", 10},
          {"communityId", 31},
          {"periphery", 1},
          {"groupId", 3},
          {"tohome", "Y"}},
         json::array({{{"id", 4}}, {{"id", 9}}}),
         json::array({{{"id", 4}}, {{"id", 9}}})},
        {"getPartnerWithId",
         [](M& m, Captured& c) { return m.getPartnerWithId(4, modelInto<ZOPPartner>(c)); },
         "zop.p.getPartnerById",
         {{"partnerId", 4}},
         {{"id", 4}},
         {{"id", 4}}},
        {"toHomeMarketShelfWithPartnerId",
         [](M& m, Captured& c) { return m.toHomeMarketShelfWithPartnerId(4, modelInto<ZOPPartner>(c)); },
         "zop.m.toHomeMarketShelf",
         {{"partnerId", 4}},
         {{"id", 4}},
         {{"id", 4}}},
        {"getTeamWithId",
         [](M& m, Captured& c) { return m.getTeamWithId(88, modelInto<ZOPTeam>(c)); },
         "zop.g.detail",
         {{"teamId", 88}},
         {{"team", {{"id", 88}, {"title", "苹果"}}}},
         {{"id", 88}, {"title", "苹果"}}},
        {"v130TeamfbibannerWithBlock",
         [](M& m, Captured& c) { return m.v130TeamfbibannerWithBlock(modelInto<ZOPBanner>(c)); },
         "zop.g.getTeamVuzBanner",
         {{"communityId", 31}},
         {{"id", 2}, {"url", "https://a/b"}},
         {{"id", 2}, {"url", "https://a/b"}}},
        {"v130CategoriesWithBlock",
         [](M& m, Captured& c) { return m.v130CategoriesWithBlock(listInto<ZOPCategory>(c)); },
         "zop.c.getCategories",
         {{"communityId", 31}},
         json::array({{{"id", 1}, {"name", "水果"}}}),
         json::array({{{"id", 1}, {"name", "水果"}}})},
        {"v130FoodcategoriesWithCategory_id",
         [](M& m, Captured& c) {
             // Only the category is passed. The community in the body, 31, is taken from the
             // manager's sources and not from the caller.
             return m.v130FoodcategoriesWithCategory_id(6, modelInto<ZOPFoodCategory>(c));
         },
         "zop.c.fdcategories",
         {{"communityId", 31}, {"categoryId", 6}},
         {{"categories", json::array()}},
         {{"categories", json::array()}}},
        {"v130ColumnWithColumn_id",
         [](M& m, Captured& c) { return m.v130ColumnWithColumn_id(12, 2, modelInto<ZOPTohomeCategory>(c)); },
         "zop.c.getColumn",
         {{"communityId", 31}, {"offset", 20}, {"columnId", 12}},
         {{"partners", json::array({{{"id", 4}}})}},
         {{"partners", json::array({{{"id", 4}}})}}},
        {"v140AdWithBlock",
         [](M& m, Captured& c) { return m.v140AdWithBlock(modelInto<ZOPAdModel>(c)); },
         "zop.c.ad",
         json::object(),
         {{"ad", {{"id", 4}, {"url", "https://ad"}}}},
         {{"ad", {{"id", 4}, {"url", "https://ad"}}}}},
        {"checkupdateWithBlock",
         [](M& m, Captured& c) { return m.checkupdateWithBlock(modelInto<ZOPUpdate>(c)); },
         "zop.c.checkUpdate",
         {{"model", "ios"}, {"client", "consumer"}, {"version", "2.3.0"}, {"sysversion", "6.1.0"}},
         {{"title", "新版本"}, {"url", "https://u"}},
         {{"title", "新版本"}, {"url", "https://u"}}},

        // Account and messages.
        {"verifycodeWithMobile",
         [](M& m, Captured& c) { return m.verifycodeWithMobile("13800000000", "login", jsonInto(c)); },
         "zop.c.sendSms",
         {{"mobile", "13800000000"}, {"smsType", "login"}, {"smsSign", kSmsSign}},
         nullptr,
         {{"code", 200}, {"data", nullptr}},
         Result::answer},
        {"registWithMobile",
         [](M& m, Captured& c) {
             // The three arguments go out as "mobile", "verifycode" and "password". The
             // fingerprint in "blackBox" is added by the manager, as it is for the two login
             // calls.
             return m.registWithMobile("13800000000", "1234", "pw", modelInto<ZOPUser>(c));
         },
         "zop.u.reg",
         {{"mobile", "13800000000"},
          {"verifycode", "1234"},
          {"password", "pw"},
          {"blackBox", "fingerprint-1"}},
         {{"id", 5}, {"mobile", "13800000000"}},
         {{"id", 5}, {"mobile", "13800000000"}}},
        {"loginWithMobile",
         [](M& m, Captured& c) { return m.loginWithMobile("13800000000", "pw", "", modelInto<ZOPUser>(c)); },
         "zop.u.login",
         {{"mobile", "13800000000"}, {"password", "pw"}, {"verifycode", ""}, {"blackBox", "fingerprint-1"}},
         {{"id", 5}, {"score", "12"}},
         {{"id", 5}, {"score", "12"}}},
        {"autologinWithBlock",
         [](M& m, Captured& c) { return m.autologinWithBlock(modelInto<ZOPUser>(c)); },
         "zop.u.tokenLogin",
         {{"blackBox", "fingerprint-1"}},
         {{"id", 5}},
         {{"id", 5}}},
        {"wGetIsBindByCodeWithWxCode",
         [](M& m, Captured& c) { return m.wGetIsBindByCodeWithWxCode("wx-code", modelInto<ZOPUser>(c)); },
         "zop.w.getIsBindByCode",
         {{"wxCode", "wx-code"}},
         {{"id", 5}, {"nickname", "小王"}},
         {{"id", 5}, {"nickname", "小王"}}},
        {"updateuserWithRealname",
         [](M& m, Captured& c) {
             // The empty avatar must be sent as "" and not left out, because the body is compared
             // member for member.
             return m.updateuserWithRealname("王", "", "男", 31, modelInto<ZOPUser>(c));
         },
         "zop.u.updateUinfo",
         {{"realname", "王"}, {"avatar", ""}, {"gender", "男"}, {"communityId", 31}},
         {{"id", 5}, {"realname", "王"}},
         {{"id", 5}, {"realname", "王"}}},
        {"resetpasswordWithMobile",
         [](M& m, Captured& c) {
             // "data" is a bare true here. The block gets it inside the whole answer, so no model
             // is involved. Unlike registration, this body has no "blackBox", and adding one would
             // make the comparison fail.
             return m.resetpasswordWithMobile("13800000000", "1234", "new", jsonInto(c));
         },
         "zop.u.resetpwd",
         {{"mobile", "13800000000"}, {"verifycode", "1234"}, {"password", "new"}},
         true,
         {{"code", 200}, {"data", true}},
         Result::answer},
        {"feedbackWithContent",
         [](M& m, Captured& c) { return m.feedbackWithContent("好", jsonInto(c)); },
         "zop.u.feedback",
         {{"content", "好"}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"messagesWithPage",
         [](M& m, Captured& c) { return m.messagesWithPage(2, listInto<ZOPMessage>(c)); },
         "zop.u.getMessagesByUserId",
         {{"limit", 10}, {"offset", 20}},
         json::array({{{"id", 3}, {"title", "t"}}}),
         json::array({{{"id", 3}, {"title", "t"}}})},
        {"messageunreadcountWithBlock",
         [](M& m, Captured& c) { return m.messageunreadcountWithBlock(numberInto(c)); },
         "zop.u.getUnreadMessage", json::object(), "3", 3, Result::number},
        {"mycountWithBlock",
         [](M& m, Captured& c) { return m.mycountWithBlock(jsonInto(c)); },
         "zop.u.getOrderCount",
         json::object(),
         {{"unpaid", 2}},
         {{"code", 200}, {"data", {{"unpaid", 2}}}},
         Result::answer},

        // Orders, coupons and payment.
        {"placeorderWithCart",
         [](M& m, Captured& c) {
             // Fields not named here keep their defaults, and the expected body spells those out:
             // an empty message, "tohome" as "N", "vuz" and the coupon id as 0, both further
             // amounts as "0.00". The row thus guards the defaults as well. Designated
             // initialisers must follow the order in which the fields are declared. The cart is
             // JSON text already and must stay one string, not become a nested array.
             return m.placeorderWithCart({.cart = "[{\"id\":1}]",
                                          .service = 1,
                                          .price = 12.5,
                                          .expressId = 77,
                                          .expectTime = 1700000000,
                                          .expectEndTime = 1700003600},
                                         jsonInto(c));
         },
         "zop.O.placeOrder",
         {{"orderMessage", ""},
          {"teamIds", "[{\"id\":1}]"},
          {"service", "wx"},
          {"tohome", "N"},
          {"price", "12.50"},
          {"delivery_fee", "0.00"},
          {"vuz", 0},
          {"express_id", 77},
          {"hongbaoId", 0},
          {"hongbaoAmount", "0.00"},
          {"expect_time", 1700000000},
          {"expect_end_time", 1700003600},
          {"udid", RecordingClient::kUdid},
          {"blackBox", "fingerprint-1"}},
         {{"order", {{"id", 90}}}},
         {{"code", 200}, {"data", {{"order", {{"id", 90}}}}}},
         Result::answer},
        {"replaceorderWithId",
         [](M& m, Captured& c) { return m.replaceorderWithId(90, 0, jsonInto(c)); },
         "zop.O.replaceorder",
         {{"orderId", 90}, {"service", "alipay"}},
         {{"payInfo", "x"}},
         {{"data", {{"payInfo", "x"}}}},
         Result::answer},
        {"v140Expect_timesWithBlock",
         [](M& m, Captured& c) { return m.v140Expect_timesWithBlock(listInto<ZOPFBIExpectTime>(c)); },
         "zop.o.getDeliveryTime", json::object(), json::array({{{"begin_time", 10}, {"end_time", 20}}}),
         json::array({{{"begin_time", 10}, {"end_time", 20}}})},
        {"ordersWithTohome",
         [](M& m, Captured& c) { return m.ordersWithTohome("Y", "unpaid", 1, listInto<ZOPOrder>(c)); },
         "zop.O.orders",
         {{"offset", 10}, {"tohome", "Y"}, {"state", "unpaid"}},
         json::array({{{"id", 90}}, {{"id", 91}}}),
         json::array({{{"id", 90}}, {{"id", 91}}})},
        {"orderWithId",
         [](M& m, Captured& c) { return m.orderWithId(90, 1, modelInto<ZOPOrder>(c)); },
         "zop.O.order",
         {{"orderId", 90}, {"payok", 1}},
         {{"id", 90}, {"price", "12.50"}},
         {{"id", 90}, {"price", "12.50"}}},
        {"orderstewardWithOrder_id",
         [](M& m, Captured& c) { return m.orderstewardWithOrder_id(90, modelInto<ZOPSteward>(c)); },
         "zop.O.ordersteward",
         {{"orderId", 90}},
         {{"id", 2}, {"name", "李"}},
         {{"id", 2}, {"name", "李"}}},
        {"ordercancelWithOrder_id",
         [](M& m, Captured& c) { return m.ordercancelWithOrder_id(90, jsonInto(c)); },
         "zop.O.cancelOrder",
         {{"orderId", 90}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"ordersignWithOrderId",
         [](M& m, Captured& c) { return m.ordersignWithOrderId(90, jsonInto(c)); },
         "zop.O.orderSign",
         {{"orderId", 90}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"orderconsumeWithOrderId",
         [](M& m, Captured& c) { return m.orderconsumeWithOrderId(90, jsonInto(c)); },
         "zop.O.orderConsume",
         {{"orderId", 90}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"appraiseaddWithOrder_id",
         [](M& m, Captured& c) { return m.appraiseaddWithOrder_id(90, 5, 4, "不错", jsonInto(c)); },
         "zop.O.appraiseAdd",
         {{"orderId", 90}, {"service", 5}, {"product", 4}, {"content", "不错"}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"orderrefundWithOrderId",
         [](M& m, Captured& c) { return m.orderrefundWithOrderId(90, 2, "", "", jsonInto(c)); },
         "zop.O.orderRefund",
         {{"orderId", 90}, {"reason", 2}, {"desc", ""}, {"image", ""}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"orderarbitrateWithOrderId",
         [](M& m, Captured& c) {
             // Several images are one comma-separated string, passed on as it is and not split
             // into an array. The refund row covers the other end, an empty description and image,
             // which are sent as "".
             return m.orderarbitrateWithOrderId(90, 3, "坏了", "a.jpg,b.jpg", jsonInto(c));
         },
         "zop.O.orderarbitrate",
         {{"orderId", 90}, {"reason", 3}, {"desc", "坏了"}, {"image", "a.jpg,b.jpg"}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"orderComplainWithOrder_id",
         [](M& m, Captured& c) { return m.orderComplainWithOrder_id(90, 1, "慢", "", jsonInto(c)); },
         "zop.o.orderComplain",
         {{"id", 90}, {"reason", 1}, {"desc", "慢"}, {"image", ""}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"popUpNeedSignOrdeBlock",
         [](M& m, Captured& c) { return m.popUpNeedSignOrdeBlock(jsonInto(c)); },
         "zop.o.popUpNeedSignOrder",
         json::object(),
         {{"ids", json::array({90, 91})}},
         json::array({90, 91}),
         Result::data},
        {"getYhdLogisticsWithOrderId",
         [](M& m, Captured& c) { return m.getYhdLogisticsWithOrderId(90, listInto<ZOPLogisticsInfo>(c)); },
         "zop.c.y.getYhdLogistics",
         {{"orderId", 90}},
         json::array({{{"yhdOrderCode", "Y1"}}}),
         json::array({{{"yhdOrderCode", "Y1"}}})},
        {"v130DefaultHongbaoWithCart",
         [](M& m, Captured& c) { return m.v130DefaultHongbaoWithCart("[]", modelInto<ZOPHongBao>(c)); },
         "zop.m.getDefaultHongbao",
         {{"shoppingCart", "[]"}},
         {{"id", 6}, {"amount", "5.00"}},
         {{"id", 6}, {"amount", "5.00"}}},
        {"v130PromoWithCode",
         [](M& m, Captured& c) { return m.v130PromoWithCode("CODE", listInto<ZOPHongBao>(c)); },
         "zop.u.promoCode",
         {{"code", "CODE"}, {"udid", RecordingClient::kUdid}},
         json::array({{{"id", 6}}}),
         json::array({{{"id", 6}}})},
        {"v130ShareHongbaoWithOrder_id",
         [](M& m, Captured& c) { return m.v130ShareHongbaoWithOrder_id(90, modelInto<ZOPBanner>(c)); },
         "zop.m.shareHongbao",
         {{"orderId", 90}},
         {{"id", 1}, {"url", "https://s"}},
         {{"url", "https://s"}}},
        {"partnerHongbaoWithPartnerId",
         [](M& m, Captured& c) { return m.partnerHongbaoWithPartnerId(4, modelInto<ZOPHongBao>(c)); },
         "zop.m.getPartnerHbInfo",
         {{"partnerId", 4}},
         {{"id", 6}, {"partner_id", 4}},
         {{"id", 6}, {"partner_id", 4}}},
        {"obtainPartnerHongbaoWithPartnerId",
         [](M& m, Captured& c) { return m.obtainPartnerHongbaoWithPartnerId(4, jsonInto(c)); },
         "zop.m.getPartnerHongbao",
         {{"partnerId", 4}},
         nullptr,
         {{"code", 200}},
         Result::answer},

        // Communities, parcels, addresses and cities.
        {"communityWithId",
         [](M& m, Captured& c) { return m.communityWithId(31, modelInto<ZOPCommunity>(c)); },
         "zop.l.community",
         {{"communityId", 31}},
         {{"community", {{"id", 31}, {"title", "翠苑"}}}},
         {{"id", 31}, {"title", "翠苑"}}},
        {"noticesWithId",
         [](M& m, Captured& c) { return m.noticesWithId(31, 2, 20, listInto<ZOPNotice>(c)); },
         "zop.c.notices",
         {{"communityId", 31}, {"offset", 20}, {"limit", 20}},
         json::array({{{"id", 8}}}),
         json::array({{{"id", 8}}})},
        {"communitypartWithId",
         [](M& m, Captured& c) { return m.communitypartWithId(31, jsonInto(c)); },
         "zop.c.getCommunityPart",
         {{"communityId", 31}},
         json::array({"一区", "二区"}),
         json::array({"一区", "二区"}),
         Result::data},
        {"getCommunitiesWithVuz",
         [](M& m, Captured& c) {
             // Page 0 checks the start of the paging: offset 0 with a limit of 10 that the caller
             // doesn't give. The partner is the fourth argument and the city the fifth, 4 and 2,
             // distinct so that an exchange is noticed.
             return m.getCommunitiesWithVuz(1, "翠", 0, 4, 2, listInto<ZOPCommunity>(c));
         },
         "zop.c.getCommunities",
         {{"vuz", 1}, {"offset", 0}, {"limit", 10}, {"name", "翠"}, {"partnerId", 4}, {"cityId", 2}},
         json::array({{{"id", 31}}}),
         json::array({{{"id", 31}}})},
        {"v130ExpresscommunitiesWithVuz",
         [](M& m, Captured& c) {
             // Only the partner, 4, and the city, 2, are expected in the body. The first argument
             // has no member there, and since the comparison is exact, sending one would fail the
             // row.
             return m.v130ExpresscommunitiesWithVuz(1, 4, 2, listInto<ZOPCommunity>(c));
         },
         "zop.c.getCommonCommunity",
         {{"partnerId", 4}, {"cityId", 2}},
         json::array({{{"id", 31}}}),
         json::array({{{"id", 31}}})},
        {"getCommunityWithPickedPoi",
         [](M& m, Captured& c) {
             // The place is spread over flat members whose names partly differ from its fields:
             // uid goes out as "poi", citycode as "city_code", cityname as "city_name". Distance
             // and coordinates stay numbers. This is the one row of kind point, since its block
             // gets a point even if the server's can't be read.
             return m.getCommunityWithPickedPoi(pickedPlace(), 4, modelInto<ZOPPoi>(c));
         },
         "zop.c.getCommunityByPoi",
         {{"poi", "B0FFG1"},
          {"name", "翠苑一区"},
          {"type", "商务住宅;住宅区;住宅小区"},
          {"address", "文三路"},
          {"distance", 230},
          {"tel", "0571-1"},
          {"pcode", "330000"},
          {"pname", "浙江省"},
          {"city_code", "0571"},
          {"city_name", "杭州市"},
          {"adcode", "330106"},
          {"adname", "西湖区"},
          {"lati", 30.28},
          {"longi", 120.13},
          {"partnerId", 4}},
         {{"poi", "B0FFG1"}, {"community_id", 31}, {"support_delivery", 1}},
         {{"poi", "B0FFG1"}, {"community_id", 31}, {"support_delivery", 1}},
         Result::point},
        {"undelivercountWithBlock",
         [](M& m, Captured& c) { return m.undelivercountWithBlock(numberInto(c)); }, "zop.l.getUnreadCount",
         json::object(), 4, 4, Result::number},
        {"packagesWithTohome",
         [](M& m, Captured& c) { return m.packagesWithTohome("Y", 1, listInto<ZOPPackage>(c)); },
         "zop.l.package",
         {{"offset", 10}, {"limit", 10}, {"tohome", "Y"}},
         json::array({{{"id", 12}}}),
         json::array({{{"id", 12}}})},
        {"packagesignWithPackage_id",
         [](M& m, Captured& c) { return m.packagesignWithPackage_id(12, jsonInto(c)); },
         "zop.l.signPackage",
         {{"packageId", 12}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"appointtohomeWithPackage_id",
         [](M& m, Captured& c) { return m.appointtohomeWithPackage_id(12, 77, 1700000000, jsonInto(c)); },
         "zop.l.appointToHome",
         {{"packageId", 12}, {"expectTime", 1700000000}, {"expressId", 77}},
         {{"state", 2}},
         {{"state", 2}},
         Result::data},
        {"packagesExpressWithPackgeId",
         [](M& m, Captured& c) { return m.packagesExpressWithPackgeId(12, 3, 5, listInto<ZOPExpress>(c)); },
         "zop.l.getPackageExpress",
         {{"packageId", 12}, {"page", 3}, {"pagesize", 5}},
         json::array({{{"id", 77}}}),
         json::array({{{"id", 77}}})},
        {"expressesWithPartner_id",
         [](M& m, Captured& c) { return m.expressesWithPartner_id(4, 1, 2, 3, 20, listInto<ZOPExpress>(c)); },
         "zop.c.getExpresses",
         {{"partnerId", 4}, {"deliverable", 1}, {"cityId", 2}, {"offset", 30}, {"limit", 20}},
         json::array({{{"id", 77}, {"name", "王"}}}),
         json::array({{{"id", 77}, {"name", "王"}}})},
        {"expressaddWithcommunity_id",
         [](M& m, Captured& c) {
             // The part and the building are passed empty to pin their replacements:
             // "zop_default_part_key" and "0". The unit 2 and the room 3 go through as numbers.
             return m.expressaddWithcommunity_id(31, "", "", 2, 3, "文三路1号", "王", "13800000000", "B0FFG1",
                                                 1, modelInto<ZOPExpress>(c));
         },
         "zop.c.addexpress",
         {{"communityId", 31},
          {"express", "文三路1号"},
          {"name", "王"},
          {"mobile", "13800000000"},
          {"poi", "B0FFG1"},
          {"expressType", 1},
          {"part", "zop_default_part_key"},
          {"building", "0"},
          {"unit", 2},
          {"room", 3}},
         {{"id", 78}, {"express", "文三路1号"}},
         {{"id", 78}, {"express", "文三路1号"}}},
        {"v130Expressedit",
         [](M& m, Captured& c) {
             // The part and building given here do not appear in the expected body, nor do unit
             // and room, in contrast to adding an address. An empty "poi" and an "expressType" of
             // 0 are still sent.
             return m.v130Expressedit(78, 4, 31, "一区", "5幢", 0, 0, "文三路2号", "王", "13800000000", "", 0,
                                      modelInto<ZOPExpress>(c));
         },
         "zop.c.editExpress",
         {{"expressId", 78},
          {"partnerId", 4},
          {"communityId", 31},
          {"express", "文三路2号"},
          {"name", "王"},
          {"mobile", "13800000000"},
          {"poi", ""},
          {"expressType", 0}},
         {{"id", 78}},
         {{"id", 78}}},
        {"expressdeleteWithId",
         [](M& m, Captured& c) { return m.expressdeleteWithId(78, jsonInto(c)); },
         "zop.c.deleteExpress",
         {{"id", 78}},
         nullptr,
         {{"code", 200}},
         Result::answer},
        {"getDefaultExpress",
         [](M& m, Captured& c) { return m.getDefaultExpress(78, 4, modelInto<ZOPExpress>(c)); },
         "zop.c.getDefaultExpress",
         {{"expressId", 78}, {"partnerId", 4}},
         {{"id", 78}},
         {{"id", 78}}},
        {"citiesWithBlock", [](M& m, Captured& c) { return m.citiesWithBlock(listInto<ZOPCity>(c)); },
         "zop.c.getCities", json::object(), json::array({{{"id", 1}, {"name", "杭州"}}}),
         json::array({{{"id", 1}, {"name", "杭州"}}})},
        {"citieWithCode",
         [](M& m, Captured& c) { return m.citieWithCode("0571", modelInto<ZOPCity>(c)); },
         "zop.c.getCityByCode",
         {{"code", "0571"}},
         {{"id", 1}, {"code", "0571"}},
         {{"id", 1}, {"code", "0571"}}},

        // Flash-sale shop and group buy.
        {"vuzTopCategoriesWithPreview",
         [](M& m, Captured& c) { return m.vuzTopCategoriesWithPreview(1, modelInto<ZOPFBICategory>(c)); },
         "zop.c.getVuzTopCategories",
         {{"preview", 1}},
         {{"categories", json::array()}},
         {{"categories", json::array()}}},
        {"categoryTeamWithCategoryId",
         [](M& m, Captured& c) {
             // Preview 0 next to noTeams 1 shows that a zero flag is sent as 0 and not dropped,
             // and that the two flags are not exchanged.
             return m.categoryTeamWithCategoryId(6, 0, 1, modelInto<ZOPFBICategoryDetail>(c));
         },
         "zop.g.getTopCategoryTeam",
         {{"categoryId", 6}, {"preview", 0}, {"noTeams", 1}},
         {{"count", 3}},
         {{"count", 3}}},
        {"getSecCategoryInfoWithCategoryId",
         [](M& m, Captured& c) { return m.getSecCategoryInfoWithCategoryId(6, jsonInto(c)); },
         "zop.g.getSecCategoryInfo",
         {{"categoryId", 6}},
         {{"name", "水果"}},
         {{"name", "水果"}},
         Result::data},
        {"topicWithId",
         [](M& m, Captured& c) { return m.topicWithId(5, jsonInto(c)); },
         "zop.g.getTopicTeamList",
         {{"topicId", 5}},
         {{"teams", json::array()}},
         {{"teams", json::array()}},
         Result::data},
        {"v130VuzWithPreview",
         [](M& m, Captured& c) { return m.v130VuzWithPreview(0, modelInto<ZOPFBICategory>(c)); },
         "zop.g.vuzListGoods",
         {{"preview", 0}, {"communityId", 31}, {"cityId", 7}},
         {{"categories", json::array()}},
         {{"categories", json::array()}}},
        {"getPresaleTeamsBlock",
         [](M& m, Captured& c) { return m.getPresaleTeamsBlock(listInto<ZOPTeam>(c)); },
         "zop.g.getPresaleTeams", json::object(), json::array({{{"id", 88}}}), json::array({{{"id", 88}}})},
        {"groupBuySetting",
         [](M& m, Captured& c) { return m.groupBuySetting(3, modelInto<ZOPGroupSetting>(c)); },
         "zop.g.getGroupBuySetting",
         {{"setting_id", 3}},
         {{"id", 3}, {"person_quantity", "5"}},
         {{"id", 3}, {"person_quantity", "5"}}},
        {"goupBuyDetail",
         [](M& m, Captured& c) { return m.goupBuyDetail("17", modelInto<ZOPGroupDetail>(c)); },
         "zop.g.getGroupBuyDetail",
         {{"id", "17"}},
         {{"id", 17}, {"setting_id", 3}},
         {{"id", 17}, {"setting_id", 3}}},
        {"goupPlaceOrder",
         [](M& m, Captured& c) {
             // The fourth argument, 0, is the payment choice and becomes "alipay". The group buy
             // id is a number here, whereas goupBuyDetail sends its id as the text "17"; the typed
             // comparison keeps the two apart. The device id and fingerprint are added by the
             // manager.
             return m.goupPlaceOrder(17, 3, 1, 0, 77, 1700000000, 1700003600, jsonInto(c));
         },
         "zop.g.placeOrder",
         {{"groupBuyId", 17},
          {"groupBuySettingId", 3},
          {"is_collection", 1},
          {"service", "alipay"},
          {"express_id", 77},
          {"expect_time", 1700000000},
          {"expect_end_time", 1700003600},
          {"udid", RecordingClient::kUdid},
          {"blackBox", "fingerprint-1"}},
         {{"order", {{"id", 95}}}},
         {{"data", {{"order", {{"id", 95}}}}}},
         Result::answer},
        {"getGroupBuyBannerWithType",
         [](M& m, Captured& c) { return m.getGroupBuyBannerWithType(2, modelInto<ZOPBanner>(c)); },
         "zop.g.getGroupBuyBanner",
         {{"type", 2}},
         {{"id", 9}},
         {{"id", 9}}},
    };
}

// GoogleTest makes a new fixture for each test, so the recorded calls start empty and index 0 is
// the call made by the row.
class ZOPNetAPIManagerTable : public ::testing::TestWithParam<Row> {
  protected:
    // Declared first, so it is constructed before the client and the manager and destroyed after
    // them.
    qvtest::Resident resident;
    // Must stand before the manager, whose initialiser asks it for the sources. It keeps each
    // request until a test answers it by its index.
    RecordingClient client;
    ZOPNetAPIManager manager{client.sources()};
    // The blocks refer to this object, and as the last member it is destroyed first. Answers
    // therefore have to be given inside the test body.
    Captured captured;
};

// Looks only at the request; no answer is given. Needs no difference between the kinds of result.
TEST_P(ZOPNetAPIManagerTable, SendsItsMethodAndBody) {
    const Row& row = GetParam();
    auto task = row.invoke(manager, captured);
    // Fatal, because the next lines index the first call. More than one request is a failure too.
    ASSERT_EQ(client.calls.size(), 1u);
    EXPECT_EQ(client.calls[0].api, row.api);
    // The helper returns a description of the difference, empty when there is none; comparing it
    // with "" puts that description into the failure message.
    EXPECT_EQ(apitest::typedDifference(row.body, client.calls[0].body), "");
    // Fatal, since the task is dereferenced next.
    ASSERT_NE(task, nullptr);
    EXPECT_NE(task->url().find(row.api), std::string::npos);
    // Making the request must not run the block by itself. The other tests rely on this when they
    // expect exactly one run after the answer.
    EXPECT_EQ(captured.calls, 0);
}

// The row's "data" goes in and its expected value must come out of the block, whichever conversion
// lies between them.
TEST_P(ZOPNetAPIManagerTable, ConvertsASuccessfulAnswer) {
    const Row& row = GetParam();
    row.invoke(manager, captured);
    // The client puts the data into a successful answer itself, which is why rows of kind answer
    // can expect "code" 200 although their data doesn't hold it.
    client.succeed(0, row.data);
    EXPECT_EQ(captured.calls, 1);
    EXPECT_FALSE(captured.error.has_value());
    // Fatal, because the result is dereferenced below.
    ASSERT_TRUE(captured.result.has_value());
    // Only the members named in the row are compared, so defaults that a model adds in toJSON()
    // don't matter. For {"id": 4} a partner may carry further members as long as its id is 4.
    EXPECT_EQ(apitest::subsetDifference(row.expected, *captured.result), "");
}

// A successful code with "data" of the wrong shape. The shape is swapped according to the row: the
// partners' array becomes {"list": [{"id": 4}, {"id": 9}]}, while an object, a null or a plain
// value becomes [1, 2].
TEST_P(ZOPNetAPIManagerTable, UnusableDataGivesNoResultAndNoError) {
    const Row& row = GetParam();
    row.invoke(manager, captured);
    // An array where an object is expected, an object where an array is, null where a value is.
    json unusable = row.data.is_array() ? json{{"list", row.data}} : json::array({1, 2});
    // The code stays 200, so the failed conversion is the only thing out of the ordinary, and the
    // block must be told of it by the absent result and not by an error.
    client.answer(0, {{"code", 200}, {"msg", "成功"}, {"data", unusable}});
    EXPECT_EQ(captured.calls, 1);
    EXPECT_FALSE(captured.error.has_value());
    switch (row.result) {
        case Result::model:
            // The dump runs only when the expectation fails, which is when there is a result;
            // dereferencing it in the message is therefore valid.
            EXPECT_FALSE(captured.result.has_value()) << captured.result->dump();
            break;
        case Result::answer:
            ASSERT_TRUE(captured.result.has_value());
            // The odd "data" must come through untouched inside the answer: nothing is converted
            // for these calls, so nothing can be rejected.
            EXPECT_EQ((*captured.result)["data"], unusable);
            break;
        case Result::data:
            // Unconverted "data" is handed over as it came, whatever it is.
            if (std::string(row.method) != "popUpNeedSignOrdeBlock") {
                ASSERT_TRUE(captured.result.has_value());
                EXPECT_EQ(*captured.result, unusable);
            } else {
                // This call looks for "ids" in "data". The array [1, 2] has no such member, so its
                // block gets a JSON null, which jsonInto records as none.
                EXPECT_FALSE(captured.result.has_value());
            }
            break;
        case Result::number:
            // The comparison with an optional also requires a value to be there: none would fail,
            // only a delivered 0 passes.
            EXPECT_EQ(captured.result, json(0));
            break;
        case Result::point:
            ASSERT_TRUE(captured.result.has_value());
            // The fallback is built from the place passed in, so its name survives although the
            // server's point could not be read.
            EXPECT_EQ((*captured.result)["name"], "翠苑一区");
            // The place's uid, "B0FFG1", is not carried over into the fallback: its "poi" is
            // empty, which sets it apart from a point that the server returned.
            EXPECT_EQ((*captured.result)["poi"], "");
            // Delivery counts as unsupported until the server has said otherwise.
            EXPECT_EQ((*captured.result)["support_delivery"], 0);
            break;
    }
}

// Here the answer has no "data" member at all, a case apart from one that holds null or the wrong
// kind.
TEST_P(ZOPNetAPIManagerTable, MissingDataGivesNoResultAndNoError) {
    const Row& row = GetParam();
    row.invoke(manager, captured);
    client.answer(0, {{"code", 200}, {"msg", "成功"}});
    EXPECT_EQ(captured.calls, 1);
    EXPECT_FALSE(captured.error.has_value());
    switch (row.result) {
        case Result::model:
        // Shares the check with the models: without "data" there is nothing to hand over, and the
        // null that the block gets is recorded as none. popUpNeedSignOrdeBlock needs no exception
        // here.
        case Result::data:
            EXPECT_FALSE(captured.result.has_value());
            break;
        case Result::answer:
            // Compared whole, so the manager may not add an empty "data" to the answer. The outer
            // parentheses keep the commas between the braces from being read as separate macro
            // arguments.
            EXPECT_EQ(captured.result, (json{{"code", 200}, {"msg", "成功"}}));
            break;
        case Result::number:
            // A counter reports 0 and not "none", as long as the call itself succeeded.
            EXPECT_EQ(captured.result, json(0));
            break;
        case Result::point:
            ASSERT_TRUE(captured.result.has_value());
            EXPECT_EQ((*captured.result)["name"], "翠苑一区");
            break;
    }
}

// The counterpart of the two tests above: once the client reports an error, none of the fallbacks
// may apply.
TEST_P(ZOPNetAPIManagerTable, PassesTheClientsErrorOnWithoutAResult) {
    const Row& row = GetParam();
    row.invoke(manager, captured);
    // Carries the row's usable "data" along with the refusal. A manager that converted it despite
    // the error would deliver a result and be caught below.
    json refused = {{"code", 301}, {"msg", "不行"}, {"data", row.data}};
    client.fail(0, ZOPError::server(301, refused));
    EXPECT_EQ(captured.calls, 1);
    ASSERT_TRUE(captured.error.has_value());
    EXPECT_EQ(captured.error->code(), 301);
    // The entire refused answer stays reachable through the error, including its message and
    // "data", not just the code.
    EXPECT_EQ(captured.error->userInfo(), refused);
    // Holds for every kind: no whole answer, no 0 from the counters, no point made from the picked
    // place.
    EXPECT_FALSE(captured.result.has_value());
    // A failure starts nothing else (no token login, no stored user).
    EXPECT_EQ(client.calls.size(), 1u);
}

// A case is told by its call's name: in the test's name, and where a failure says which case it was.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.method;
}

// Makes five tests for each row, each ending in the row's method name, such as
// SendsItsMethodAndBody/getTeamWithId. GoogleTest accepts only letters, digits and underscores
// there and wants each name once, so the method names in the table must be unique.
INSTANTIATE_TEST_SUITE_P(EveryCall, ZOPNetAPIManagerTable, ::testing::ValuesIn(rows()),
                         ::testing::PrintToStringParamName());

// Guards the table itself: a row that was dropped, or copied without changing its server method,
// would otherwise go unnoticed, as the parameterised tests just run over whatever is there.
TEST(ZOPNetAPIManagerCatalogue, CoversSeventyTwoCallsWithDistinctMethods) {
    auto all = rows();
    // Has to be raised by hand with each row added.
    EXPECT_EQ(all.size(), 71u);  // the coupon list has its own tests (three methods by action)
    std::set<std::string> apis;
    for (const Row& row : all) apis.insert(row.api);
    // The set keeps one of each method, so its size falls short as soon as two rows share one: 71
    // rows with one repeat would give 70. The comparison is case-sensitive.
    EXPECT_EQ(apis.size(), all.size());
}

}  // namespace
